/*
 * Copies three factors and a projection choice from the form into the current model and has the
 * view reproject. A change in a spin box or radio button runs ChangeView, which writes all the
 * values again and renames the boxes if the projection mode has flipped. The constructor calls it
 * once after connecting the signals. The check box has its own slot, which stores one flag and
 * only redraws.
 */
#include "panels/stereo3dcontrol.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "model/modelclass.h"
#include "panels/dockform.h"
#include "view/glwidget.h"

using dockform::place;

namespace {

// The range is symmetric about zero and the start value is 1.0, so limit must be at least 1. With
// limit 5.0 and step 0.05, going from the start value to the maximum takes 80 steps.
QDoubleSpinBox *factorBox(QWidget *parent, const char *name, double limit, double step)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaximumWidth(50);
    box->setRange(-limit, limit);
    box->setSingleStep(step);
    box->setValue(1.0);
    return box;
}

}  // namespace

void Stereo3DControlUi::setupUi(QDockWidget *dock)
{
    dock->setWindowModality(Qt::NonModal);
    dock->setEnabled(true);
    dock->setAcceptDrops(false);
    dockWidgetContents = dockform::fixedPanel(dock, "Stereo3DControl", 160, 180);
    layoutWidget = place<QWidget>(dockWidgetContents, "layoutWidget", 4, 10, 151, 91);
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    label_eye_x = new QLabel(layoutWidget);
    label_eye_x->setObjectName(QStringLiteral("label_eye_x"));
    set_eye_x = factorBox(layoutWidget, "set_eye_x", 5.0, 0.05);
    label_eye_z = new QLabel(layoutWidget);
    label_eye_z->setObjectName(QStringLiteral("label_eye_z"));
    set_eye_z = factorBox(layoutWidget, "set_eye_z", 50.0, 0.1);
    set_eye_z->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    label_focus_z = new QLabel(layoutWidget);
    label_focus_z->setObjectName(QStringLiteral("label_focus_z"));
    set_focus_z = factorBox(layoutWidget, "set_focus_z", 50.0, 0.1);
    gridLayout->addWidget(label_eye_x, 0, 0);
    gridLayout->addWidget(set_eye_x, 0, 1);
    gridLayout->addWidget(label_eye_z, 1, 0);
    gridLayout->addWidget(set_eye_z, 1, 1);
    gridLayout->addWidget(label_focus_z, 2, 0);
    gridLayout->addWidget(set_focus_z, 2, 1);

    rb_frustrum = place<QRadioButton>(dockWidgetContents, "rb_frustrum", 10, 103, 121, 17);
    rb_ortho = place<QRadioButton>(dockWidgetContents, "rb_ortho", 10, 120, 121, 17);
    // Ortho is the starting mode and agrees with the captions set in retranslateUi. The two radio
    // buttons exclude each other because they share a parent.
    rb_ortho->setChecked(true);
    checkBox_invertChanel = place<QCheckBox>(dockWidgetContents, "checkBox_invertChanel", 10, 138, 131, 17);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    // Finds on_checkBox_invertChanel_toggled through the check box's object name. ChangeView does
    // not follow that naming pattern, so the constructor connects it explicitly.
    QMetaObject::connectSlotsByName(dock);
}

void Stereo3DControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("Stereo3DControl", "Stereo 3D settings"));
    label_eye_x->setText(QCoreApplication::translate("Stereo3DControl", "Eye X-diff"));
    label_eye_z->setText(QCoreApplication::translate("Stereo3DControl", "Eye Z"));
    label_focus_z->setText(QCoreApplication::translate("Stereo3DControl", "Focus Z"));
    rb_frustrum->setText(QCoreApplication::translate("Stereo3DControl", "frustrum"));
    rb_ortho->setText(QCoreApplication::translate("Stereo3DControl", "ortho"));
    checkBox_invertChanel->setText(QCoreApplication::translate("Stereo3DControl", "Invert R vs L"));
}

Stereo3DControl::Stereo3DControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new Stereo3DControlUi)
{
    ui->setupUi(this);
    // valueChanged is overloaded in Qt 5, so the double version has to be picked by type.
    const auto changed = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    for (QDoubleSpinBox *box : {ui->set_eye_x, ui->set_eye_z, ui->set_focus_z})
        connect(box, changed, this, &Stereo3DControl::ChangeView);
    // Switching modes toggles both buttons, one on and one off, so ChangeView runs twice. The
    // second run finds the mode already stored and leaves the captions alone.
    for (QRadioButton *button : {ui->rb_frustrum, ui->rb_ortho})
        connect(button, &QRadioButton::toggled, this, &Stereo3DControl::ChangeView);
    // The model takes the form's factors: a reopened panel starts afresh.
    ChangeView();
    show();
}

Stereo3DControl::~Stereo3DControl()
{
    // Frees only the struct of pointers; the widgets are deleted by Qt through their parents.
    delete ui;
}

// Only the captions change: ranges and values carry over, so 1.0 entered as "Eye Z" becomes a
// "Focus" of 1.0.
void Stereo3DControl::nameFactors(bool orthographic)
{
    // The same three boxes are eye offsets in ortho and distance factors of
    // the frustum otherwise.
    ui->label_eye_x->setText(orthographic ? tr("Eye X-diff") : tr("Near"));
    ui->label_eye_z->setText(orthographic ? tr("Eye Z") : tr("Focus"));
    ui->label_focus_z->setText(orthographic ? tr("Focus Z") : tr("Far"));
}

void Stereo3DControl::ChangeView()
{
    ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    m->stereoParams[0] = ui->set_eye_x->value();
    m->stereoParams[1] = ui->set_eye_z->value();
    m->stereoParams[2] = ui->set_focus_z->value();
    const bool ortho = ui->rb_ortho->isChecked();
    // Compared with the model's flag before that flag is overwritten; storing it first would make
    // the test fail every time and the captions would never change.
    if (ortho != m->orthographic) {
        nameFactors(ortho);
        m->orthographic = ortho;
    }
    glWidget->reproject();
}

void Stereo3DControl::on_checkBox_invertChanel_toggled(bool checked)
{
    ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    m->swapEyes = checked;
    // The factors and the projection mode are unchanged here, so a redraw is requested instead of
    // reproject.
    glWidget->updateGL();
}
