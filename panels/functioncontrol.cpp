#include "panels/functioncontrol.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>
#include <cstdlib>

#include "app/orvix.h"
#include "model/basicclass.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "panels/busymessage.h"
#include "panels/colorsizecontrol.h"
#include "panels/dockform.h"
#include "view/glwidget.h"

using dockform::inGrid;

namespace {

QString shown(double value)
{
    return QString::number(value, 'g', 6);
}

bool hasBothKinds(const BasicClass *zone)
{
    return zone && zone->cellFunctionCount != 0 && zone->vertexFunctionCount != 0;
}

// Every cell of the mesh counts as visible again: no table means all shown.
void showAllCells(MeshClass *mesh)
{
    if (!mesh->visibleCells)
        return;
    for (int code = 0; code < MeshClass::codeCount; ++code)
        std::free(mesh->visibleCells[code]);
    std::free(mesh->visibleCells);
    mesh->visibleCells = nullptr;
}

// The filter compares in single precision.  The float nearest to a typed
// bound may lie inside it and drop the values equal to the typed decimal;
// the float on its far side keeps them.
float floatAtOrBelow(double value)
{
    const float f = float(value);
    return double(f) > value ? std::nextafter(f, -HUGE_VALF) : f;
}

float floatAtOrAbove(double value)
{
    const float f = float(value);
    return double(f) < value ? std::nextafter(f, HUGE_VALF) : f;
}

}  // namespace

// The rows of a 160 x 175 panel (the function list across the panel, the
// rest inset by 10 pixels) in a grid, so that the panel grows where a text
// needs more room in the font in use instead of cutting it.
void FunctionControlUi::setupUi(QDockWidget *dock)
{
    dockWidgetContents = dockform::fixedPanel(dock, "FunctionControl", 160, 175);
    QGridLayout *grid = dockform::gridOn(dockWidgetContents, 0, 2);
    comboBox = inGrid<QComboBox>(grid, "comboBox", 0, 0, 4);
    // Across the whole panel as in the fixed form: in a grid that takes a
    // policy that may grow (a Maximum one would keep it at its entries' width).
    comboBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    grid->setColumnMinimumWidth(0, 8);
    grid->setColumnMinimumWidth(3, 5);
    checkBox_inCells = inGrid<QCheckBox>(grid, "checkBox_inCells", 1, 1, 2);
    label = inGrid<QLabel>(grid, "label", 2, 1);
    lineEdit_min = inGrid<QLineEdit>(grid, "lineEdit_min", 2, 2);
    lineEdit_min->setEnabled(false);
    label_2 = inGrid<QLabel>(grid, "label_2", 3, 1);
    lineEdit_max = inGrid<QLineEdit>(grid, "lineEdit_max", 3, 2);
    lineEdit_max->setEnabled(false);
    checkBox_all = inGrid<QCheckBox>(grid, "checkBox_all", 4, 1, 2);
    checkBox_all->setChecked(true);
    pushButton = inGrid<QPushButton>(grid, "pushButton", 5, 1, 2);
    grid->setAlignment(pushButton, Qt::AlignHCenter);
    grid->setRowStretch(6, 1);
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void FunctionControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("FunctionControl", "Functions"));
    checkBox_inCells->setText(QCoreApplication::translate("FunctionControl", "Functions in faces"));
    label->setText(QCoreApplication::translate("FunctionControl", "MIN:"));
    label_2->setText(QCoreApplication::translate("FunctionControl", "MAX:"));
    checkBox_all->setText(QCoreApplication::translate("FunctionControl", "All"));
    pushButton->setText(QCoreApplication::translate("FunctionControl", "Apply"));
    dockform::fitToContents(dock, 160, 175);
}

FunctionControl::FunctionControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new FunctionControlUi)
{
    ui->setupUi(this);
    initCheckBox();
    initFields();
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FunctionControl::ChangeView);
    connect(ui->checkBox_inCells, &QCheckBox::clicked, this, &FunctionControl::ChangeFunc);
    connect(&glWidget->models, &ModelListClass::updateList, this, &FunctionControl::followActiveModel);
    initialize();
    show();
}

FunctionControl::~FunctionControl()
{
    delete ui;
}

ModelClass *FunctionControl::activeModel() const
{
    return glWidget->models.currentIndex > 0 ? glWidget->models.current() : nullptr;
}

void FunctionControl::initCheckBox()
{
    const ModelClass *m = glWidget->models.current();
    const BasicClass *mesh = m && !m->meshes.isEmpty() ? m->meshes.first() : nullptr;
    const BasicClass *grid = m && !m->grids.isEmpty() ? m->grids.first() : nullptr;
    if (activeModel() && (hasBothKinds(mesh) || hasBothKinds(grid))) {
        ui->checkBox_inCells->setEnabled(true);
        if (m->functionKind == funcCell)
            ui->checkBox_inCells->setChecked(true);
        return;
    }
    ui->checkBox_inCells->setEnabled(false);
    const BasicClass *first = mesh ? mesh : grid;
    if (!first)
        ui->checkBox_inCells->setChecked(false);
    else if (first->cellFunctionCount != 0)
        ui->checkBox_inCells->setChecked(true);
}

void FunctionControl::initFields()
{
    ModelClass *m = activeModel();
    if (!m)
        return;
    // Filling the combo would otherwise select entry 0 on the way and run
    // ChangeView for it, losing the chosen function and rebuilding the
    // model's display data once per step.
    const QSignalBlocker blocker(ui->comboBox);
    listedModel = m;
    ui->comboBox->clear();
    const QStringList &names = m->functionKind == funcCell ? m->cellFunctionNames : m->vertexFunctionNames;
    ui->comboBox->addItems(names);
    const bool valid = m->currentFunction >= 0 && m->currentFunction < names.size();
    ui->comboBox->setCurrentIndex(valid ? m->currentFunction : 0);
}

// The combo's index is taken as the active model's function, so the entries
// must be that model's: another model's list could point past its functions.
// While the scene is active the entries stay; no command acts then.
void FunctionControl::followActiveModel()
{
    const ModelClass *m = activeModel();
    if (!m || m == listedModel)
        return;
    initCheckBox();
    initFields();
    initialize();
}

void FunctionControl::initialize()
{
    const ModelClass *m = activeModel();
    float lo = 0, hi = 0;
    if (!m || m->functionKind == funcNone || !m->functionRange(m->functionKind, m->currentFunction, lo, hi))
        return;
    ui->lineEdit_max->setText(shown(double(hi)));
    ui->lineEdit_min->setText(shown(double(lo)));
}

void FunctionControl::ChangeView()
{
    ModelClass *m = activeModel();
    if (!m || ui->comboBox->currentIndex() < 0)
        return;
    m->currentFunction = ui->comboBox->currentIndex();
    initialize();
    m->rebuildColoring = true;
    // The slice panel would hand its slices over here; no command creates
    // it, so the slices are simply cleared.
    m->sliceI = m->sliceJ = m->sliceK = -1;
    glWidget->makeCurrent();
    m->buildDisplayLists();
    Orvix *w = glWidget->mainWindow;
    if (w && w->ui.actionViewColorLines && w->ui.actionViewColorLines->isChecked() && w->ui.colorSizeControl)
        w->ui.colorSizeControl->ChangeView();
    else
        glWidget->repaint();
    glWidget->repaintGradient();
}

void FunctionControl::ChangeFunc()
{
    ModelClass *m = activeModel();
    if (m && ui->checkBox_inCells->isChecked())
        m->functionKind = funcCell;
    else if (m && ui->checkBox_inCells->isEnabled())
        m->functionKind = funcVertex;
    initFields();
    ChangeView();
}

void FunctionControl::on_checkBox_all_toggled(bool checked)
{
    ui->lineEdit_max->setEnabled(!checked);
    ui->lineEdit_min->setEnabled(!checked);
}

void FunctionControl::on_lineEdit_min_returnPressed()
{
    on_pushButton_clicked();
}

void FunctionControl::on_lineEdit_max_returnPressed()
{
    on_pushButton_clicked();
}

void FunctionControl::on_pushButton_clicked()
{
    ModelClass *m = activeModel();
    // The scene has no functions to filter by.
    if (!m) {
        glWidget->repaint();
        return;
    }
    m->clearSelection();
    float lo = 0, hi = 0;
    m->functionRange(m->functionKind, m->currentFunction, lo, hi);
    if (ui->checkBox_all->isChecked())
        applyAll(m, lo, hi);
    else
        applyTyped(m, lo, hi);
}

void FunctionControl::boundRange(float lo, float hi, double &min, double &max)
{
    min = ui->lineEdit_min->text().toDouble();
    max = ui->lineEdit_max->text().toDouble();
    if (min > hi)
        min = lo;
    if (max < lo)
        max = hi;
    if (max < min)
        std::swap(min, max);
    if (max > hi)
        max = hi;
    if (min < lo)
        min = lo;
    ui->lineEdit_min->setText(shown(min));
    ui->lineEdit_max->setText(shown(max));
}

bool FunctionControl::filter(ModelClass *m, double min, double max, ModelClass *&result)
{
    result = nullptr;
    // The model keeps its ranges in single precision, rounded to the nearest
    // float either way from the values; bounds at the range ends are opened
    // by one float step so that the extreme cells stay in.
    float lo = 0, hi = 0;
    m->functionRange(m->functionKind, m->currentFunction, lo, hi);
    const float below = min <= double(lo) ? std::nextafter(lo, -HUGE_VALF) : floatAtOrBelow(min);
    const float above = max >= double(hi) ? std::nextafter(hi, HUGE_VALF) : floatAtOrAbove(max);
    glWidget->makeCurrent();
    const int code = m->setFuncIntersect(above, below, ui->comboBox->currentIndex(), result, m,
                                         glWidget->nextListBase, &glWidget->colorScale);
    if (code == 0 && result)
        return true;
    // Running out of memory also leaves nothing to show; it must not pass
    // for a filter that worked.
    if (code != 0)
        dropResult(m, result);
    result = nullptr;
    const QString text = code > 0 ? tr("Error: there is no memory.") : tr("There is no points");
    QMessageBox::warning(this, tr("Warning"), text, QMessageBox::Ok);
    return false;
}

void FunctionControl::applyAll(ModelClass *m, float lo, float hi)
{
    for (MeshClass *mesh : m->meshes)
        showAllCells(mesh);
    initialize();
    qDebug() << "2not construct new model";
    {
        const BusyMessage busy(glWidget, tr("Building model..."));
        // The exact range: read back from the six-digit texts it could
        // leave out the cells at either end.
        ModelClass *result = nullptr;
        if (!filter(m, double(lo), double(hi), result))
            return;
        // Nothing is added for "All": a derived model holding every cell
        // would only stand in for its source.
        dropResult(m, result);
        qDebug() << "not construct new model";
        ChangeView();
    }
    glWidget->repaint();
}

void FunctionControl::applyTyped(ModelClass *m, float lo, float hi)
{
    double min = 0, max = 0;
    boundRange(lo, hi, min, max);
    {
        const BusyMessage busy(glWidget, tr("Building model..."));
        ModelClass *result = nullptr;
        if (!filter(m, min, max, result))
            return;
        if (result != m)
            adoptResult(m, result);
    }
    glWidget->repaint();
}

// A grid filter's new model joins the list below its source.
void FunctionControl::adoptResult(ModelClass *m, ModelClass *result)
{
    const ViewSettings &s = glWidget->settings;
    result->drawAllPoints = s.drawAllPoints;
    result->shadeType = s.shade_type;
    result->funcIsolines = s.func_isolines;
    result->rebuildColoring = true;
    result->sliceI = result->sliceJ = result->sliceK = -1;
    result->buildDisplayLists();
    ModelListClass &list = glWidget->models;
    list.append(result, m);
    glWidget->applyColors();
    list.setCurrent(list.count() - 1);
    Orvix *w = glWidget->mainWindow;
    if (w && !w->ui.objectsControl)
        w->addObjectsControl();
    glWidget->nextListBase += 5 * list.current()->zoneCount();
    glWidget->repaint();
}

// A derived model that is not kept: it leaves its source's children and
// takes its display lists (never handed out to anyone else) with it.
void FunctionControl::dropResult(ModelClass *m, ModelClass *result)
{
    if (!result || result == m || glWidget->models.indexOf(result) >= 0)
        return;
    if (result->parentModel)
        result->parentModel->children.removeAll(result);
    glWidget->makeCurrent();
    delete result;
}
