/*
 * Turns the current vertex function of a model into isosurface models. A new count, or Return in
 * the list edit, runs ChangeView, which picks the source models and passes them to
 * ChangeViewInModel; that method takes its values from isoValues, has the model build the surfaces
 * and appends the result to the view's model list. The steps share that list, its current entry
 * and the view's nextListBase, so they have to run one after another. The mode box only swaps the
 * visible edit and builds nothing.
 */
#include "panels/isocontrol.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

#include "model/modelclass.h"
#include "panels/busymessage.h"
#include "panels/dockform.h"
#include "view/glwidget.h"

using dockform::place;

namespace {

// The ends of the range are left out: from 0 to 10 with n = 4 the step is 2 and the values are 2,
// 4, 6 and 8. A constant function gives n equal values.
std::vector<float> uniformValues(double min, double max, int n)
{
    const double d = std::fabs(max - min);
    std::vector<float> values;
    values.reserve(std::size_t(n));
    // The product with the double d comes first, so the division is not done in integers.
    for (int i = 0; i < n; ++i)
        values.push_back(float(min + d * (i + 1) / (n + 1)));
    return values;
}

std::vector<float> listedValues(const QString &text)
{
    std::vector<float> values;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        values.push_back(float(part.toDouble()));
    return values;
}

}  // namespace

void IsoControlUi::setupUi(QDockWidget *dock)
{
    dockWidgetContents = dockform::fixedPanel(dock, "IsoControl", 160, 100);
    checkBox_uniformity = place<QCheckBox>(dockWidgetContents, "checkBox_uniformity", 10, 0, 141, 22);
    checkBox_uniformity->setChecked(true);
    // The two labels, shown one at a time in the same place, reach the
    // panel's right edge and are as tall as a line: the English count label
    // alone needs more than 131 pixels in the fonts of a plain X display.
    label_count = place<QLabel>(dockWidgetContents, "label_count", 10, 25, 150, 16);
    label_count2 = place<QLabel>(dockWidgetContents, "label_count2", 10, 25, 150, 16);
    spinBox_count = place<QSpinBox>(dockWidgetContents, "spinBox_count", 10, 45, 140, 22);
    spinBox_count->setMinimum(1);
    spinBox_count->setValue(3);
    // Lies in the same place as the spin box; ChangeIsoMode keeps just one of the two visible.
    lineEdit_count = place<QLineEdit>(dockWidgetContents, "lineEdit_count", 10, 45, 139, 22);
    lineEdit_count->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    lineEdit_count->setMouseTracking(false);
    lineEdit_count->setAcceptDrops(false);
    lineEdit_count->setInputMethodHints(Qt::ImhDigitsOnly);
    lineEdit_count->setReadOnly(false);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void IsoControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("IsoControl", "Isosurfaces control"));
    checkBox_uniformity->setText(QCoreApplication::translate("IsoControl", "Uniformity"));
    label_count->setText(QCoreApplication::translate("IsoControl", "Count of intersections:"));
    label_count2->setText(QCoreApplication::translate("IsoControl", "Intersection values:"));
}

IsoControl::IsoControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new IsoControlUi)
{
    ui->setupUi(this);
    initFields();
    // Connected after the form is filled, so the initial check mark and count of 3 start no build.
    connect(ui->checkBox_uniformity, &QCheckBox::toggled, this, &IsoControl::ChangeIsoMode);
    connect(ui->spinBox_count, QOverload<int>::of(&QSpinBox::valueChanged), this, &IsoControl::ChangeView);
    connect(ui->lineEdit_count, &QLineEdit::returnPressed, this, &IsoControl::ChangeView);
    // No toggled signal has reached the panel yet, so the list edit and its label must be hidden
    // by hand here.
    ChangeIsoMode();
    show();
}

IsoControl::~IsoControl()
{
    delete ui;
}

void IsoControl::initFields()
{
    const ModelClass *m = glWidget->models.current();
    if (glWidget->models.count() > 0 && m && m->vertexFunctionNames.isEmpty()) {
        ui->spinBox_count->setEnabled(false);
        ui->lineEdit_count->setEnabled(false);
    }
}

void IsoControl::ChangeIsoMode()
{
    const bool uniform = ui->checkBox_uniformity->isChecked();
    ui->lineEdit_count->setVisible(!uniform);
    ui->label_count2->setVisible(!uniform);
    ui->spinBox_count->setVisible(uniform);
    ui->label_count->setVisible(uniform);
}

std::vector<float> IsoControl::isoValues(const ModelClass *model) const
{
    if (!model || model->vertexFunctionNames.isEmpty())
        return {};
    if (ui->checkBox_uniformity->checkState() == Qt::Unchecked)
        return listedValues(ui->lineEdit_count->text());
    float lo = 0, hi = 0;
    // Without a known range there is nothing to divide, and the empty result makes the caller skip
    // this model.
    if (!model->functionRange(funcVertex, model->currentFunction, lo, hi))
        return {};
    return uniformValues(lo, hi, std::max(1, ui->spinBox_count->value()));
}

// Returns the new model, which is then also the current one, or null with nothing appended when
// there are no values or the build fails.
ModelClass *IsoControl::ChangeViewInModel(ModelClass *model)
{
    std::vector<float> values = isoValues(model);
    if (values.empty())
        return nullptr;
    ModelListClass &models = glWidget->models;
    if (ModelClass *active = models.current())
        active->clearSelection();
    // The GL context has to be current before display list work for the new model starts.
    glWidget->makeCurrent();
    ModelClass *result = nullptr;
    const int code =
        model->createIsosurfaces(values.data(), int(values.size()), result, model, glWidget->nextListBase);
    if (code < 0 || !result)
        return nullptr;
    const ViewSettings &s = glWidget->settings;
    result->drawAllPoints = s.drawAllPoints;
    result->shadeType = s.shade_type;
    result->funcIsolines = s.func_isolines;
    models.append(result, model);
    glWidget->applyColors();
    // Moves the base past the numbers of this result, five per zone: 3 zones advance it by 15, so
    // the next model's lists do not overwrite these.
    glWidget->nextListBase += 5 * result->zoneCount();
    models.setCurrentModel(result);
    return result;
}

void IsoControl::ChangeView()
{
    const BusyMessage busy(glWidget, tr("Building model..."));
    ModelListClass &models = glWidget->models;
    // A lone entry is the scene itself, which has no surfaces to cut, so the view is only
    // repainted.
    if (models.count() < 2) {
        glWidget->repaint();
        return;
    }
    // Only the models there before: the surfaces appended on the way are
    // results, not sources.
    const int before = models.count();
    ModelClass *active = models.current();
    active->clearSelection();
    ModelClass *last = nullptr;
    if (models.currentIndex > 0) {
        last = ChangeViewInModel(active);
    } else {
        for (int i = 1; i < before; ++i)
            last = ChangeViewInModel(models.at(i));
        // Each successful build made its result current, so the scene is selected again once the
        // loop ends.
        models.setCurrentModel(models.scene());
    }
    // last holds only the final outcome of the loop. If two sources succeed and the third has no
    // functions, last is null but the list has grown by 2, so no warning appears.
    if (!last && models.count() == before) {
        QMessageBox::warning(this, tr("Warning"), tr("There is no points"), QMessageBox::Ok);
        return;
    }
    glWidget->refreshActions();
    qDebug() << "IsoControl::ChangeView";
    glWidget->repaint();
}
