/*
 * Shows a point's three coordinates as text and passes them to the view on a button click or on
 * Return in a field. setPoint records both the exact floats and the text it displays, and typed
 * compares a field with that record to choose between the float and the parsed text. The Return
 * slots all go through on_pushButton_clicked, so changePointAttr is called from one place.
 */
#include "panels/pointcontrol.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "panels/dockform.h"
#include "view/glwidget.h"

using dockform::place;

namespace {

QLabel *axisLabel(QWidget *parent, const char *name, int y)
{
    QLabel *label = place<QLabel>(parent, name, 5, y, 16, 16);
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

void PointControlUi::setupUi(QDockWidget *dock)
{
    dockWidgetContents = dockform::fixedPanel(dock, "PointControl", 160, 110);
    label = axisLabel(dockWidgetContents, "label", 0);
    lnEd_X = place<QLineEdit>(dockWidgetContents, "lnEd_X", 20, 0, 131, 20);
    label_2 = axisLabel(dockWidgetContents, "label_2", 20);
    lnEd_Y = place<QLineEdit>(dockWidgetContents, "lnEd_Y", 20, 20, 131, 20);
    label_3 = axisLabel(dockWidgetContents, "label_3", 40);
    lnEd_Z = place<QLineEdit>(dockWidgetContents, "lnEd_Z", 20, 40, 131, 20);
    pushButton = place<QPushButton>(dockWidgetContents, "pushButton", 40, 60, 75, 23);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    // Links the on_..._clicked and on_..._returnPressed slots by object name, so the children must
    // exist by now. Renaming an object or its slot alone breaks the link without a build error.
    QMetaObject::connectSlotsByName(dock);
}

void PointControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("PointControl", "Point control"));
    label->setText(QCoreApplication::translate("PointControl", "X:"));
    label_2->setText(QCoreApplication::translate("PointControl", "Y:"));
    label_3->setText(QCoreApplication::translate("PointControl", "Z:"));
    pushButton->setText(QCoreApplication::translate("PointControl", "Save"));
}

PointControl::PointControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new PointControlUi)
{
    ui->setupUi(this);
    show();
}

PointControl::~PointControl()
{
    delete ui;
}

void PointControl::setPoint(float x, float y, float z)
{
    const float values[3] = {x, y, z};
    QLineEdit *edits[3] = {ui->lnEd_X, ui->lnEd_Y, ui->lnEd_Z};
    for (int a = 0; a < 3; ++a) {
        given[a] = values[a];
        // Six significant digits: 1234.5678 is shown as 1234.57, while given keeps the float
        // itself.
        shownText[a] = QString::number(double(values[a]), 'g', 6);
        edits[a]->setText(shownText[a]);
    }
}

double PointControl::typed(int axis, const QLineEdit *edit) const
{
    // The view keeps a coordinate it recognises as the one it handed over,
    // so an unedited field must not come back rounded to six digits.
    if (edit->text() == shownText[axis])
        return double(given[axis]);
    return edit->text().toDouble();
}

void PointControl::on_pushButton_clicked()
{
    glWidget->changePointAttr(typed(0, ui->lnEd_X), typed(1, ui->lnEd_Y), typed(2, ui->lnEd_Z));
}

void PointControl::on_lnEd_X_returnPressed()
{
    on_pushButton_clicked();
}

void PointControl::on_lnEd_Y_returnPressed()
{
    on_pushButton_clicked();
}

void PointControl::on_lnEd_Z_returnPressed()
{
    on_pushButton_clicked();
}
