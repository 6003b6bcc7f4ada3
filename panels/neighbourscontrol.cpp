/*
 * Selects cells in layers around a face, a vertex or a numbered cell, or sets the pick itself from
 * typed numbers. Apply, and a change of the layer settings while neighOnFly is on, lead to
 * ChangeViewOD, which runs the command of the checked radio button on the active model. The zone
 * and type slots keep the boxes within that model, fitting the zone first because the cell and
 * vertex limits depend on it. Limits are set with signals blocked, so correcting one box does not
 * start another box's slot. A typed zone number means a mesh if the model has meshes, otherwise a
 * grid.
 */
#include "panels/neighbourscontrol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "panels/celltypelabels.h"
#include "panels/dockform.h"
#include "view/glwidget.h"

using dockform::inGrid;

namespace {

// The first pair are values of the model's pickMode, the second of its pickZoneKind. Both pairs
// use 1 and 2, so the compiler will not notice if they are mixed up.
constexpr int pickPoint = 1;
constexpr int pickFace = 2;
constexpr int zoneMesh = 1;
constexpr int zoneGrid = 2;

template <typename W>
W *named(QWidget *parent, const char *name)
{
    W *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Puts a block of controls into a widget of its own, so that ChangeSelType can hide it with one
// call. The new grid is handed back through layout, replacing the caller's previous one.
QWidget *group(QWidget *parent, const char *name, QVBoxLayout *outer, QGridLayout *&layout)
{
    QWidget *w = named<QWidget>(parent, name);
    layout = new QGridLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(w);
    return w;
}

// Keeps the value when it fits; signals stay quiet so that a new limit
// starts no other slot.
void setLimit(QSpinBox *box, int maximum)
{
    const QSignalBlocker quiet(box);
    // A model without zones asks for -1, which is raised to the box's minimum. A value above the
    // new limit is lowered to it by Qt: 7 with a limit of 4 becomes 4.
    box->setMaximum(std::max(maximum, box->minimum()));
}

// Gives null for an index outside the list, so stored picks and box values can be passed without a
// check of their own; callers test the pointer instead.
template <typename T>
T *zoneAt(const QList<T *> &zones, int index)
{
    return index >= 0 && index < zones.size() ? zones.at(index) : nullptr;
}

// A missing mesh or a code outside the table counts as no cells, so the result also serves as a
// check before indexing by code.
int countOf(const MeshClass *mesh, int code)
{
    return mesh && code >= 0 && code < MeshClass::codeCount ? mesh->cellCount[code] : 0;
}

// A selection table of zeroed flags, one per cell of every code with cells.
char **zeroedSelection(const MeshClass *mesh)
{
    // Allocated with calloc because replaceSelection releases it with free; the two must stay a
    // pair. Codes without cells keep a null row, and a failed allocation leaves null too, so rows
    // are tested before they are written.
    char **table = static_cast<char **>(std::calloc(MeshClass::codeCount, sizeof(char *)));
    for (int c = 0; table && c < MeshClass::codeCount; ++c)
        if (mesh->cellCount[c] > 0)
            table[c] = static_cast<char *>(std::calloc(mesh->cellCount[c], 1));
    return table;
}

// Drops the mesh's old flags and leaves a table with nothing selected. The rows are freed before
// the table that holds their addresses, and null rows are harmless to free.
void replaceSelection(MeshClass *mesh)
{
    if (mesh->selectedCells)
        for (int c = 0; c < MeshClass::codeCount; ++c)
            std::free(mesh->selectedCells[c]);
    std::free(mesh->selectedCells);
    mesh->selectedCells = zeroedSelection(mesh);
}

// The highlighted faces and triangles are derived from the cell flags, so this must follow each
// change of the flags and precede redraw.
void showSelection(MeshClass *mesh)
{
    mesh->constructSelectedFaces();
    mesh->constructSelectedTriangles();
}

}  // namespace

void NeighboursControlUi::setupUi(QDockWidget *dock)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QStringLiteral("NeighboursControl"));
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    // Created without a parent; setWidget below hands it to the dock, which then owns it and
    // everything in it.
    dockWidgetContents = named<QWidget>(nullptr, "dockWidgetContents");
    QWidget *c = dockWidgetContents;
    verticalLayout = new QVBoxLayout(c);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    radioButton_grow = named<QRadioButton>(c, "radioButton_grow");
    radioButton_picked = named<QRadioButton>(c, "radioButton_picked");
    radioButton_numbered = named<QRadioButton>(c, "radioButton_numbered");
    radioButton_setPick = named<QRadioButton>(c, "radioButton_setPick");
    // Sharing one parent makes the four buttons exclusive, which ChangeViewOD relies on to run a
    // single command. Moving one into another widget would break that.
    for (QRadioButton *b : {radioButton_grow, radioButton_picked, radioButton_numbered, radioButton_setPick})
        verticalLayout->addWidget(b);
    radioButton_grow->setChecked(true);

    QGridLayout *g = nullptr;
    // group points g at the new grid, so the inGrid calls that follow fill this group until the
    // next group call.
    widget_numbered = group(c, "widget_numbered", verticalLayout, g);
    QWidget *n = widget_numbered;
    label_zone = inGrid<QLabel>(g, "label_zone", 0, 0);
    spinBox_zone = inGrid<QSpinBox>(g, "spinBox_zone", 0, 1, 3);
    label_type = inGrid<QLabel>(g, "label_type", 1, 0);
    comboBox_type = inGrid<QComboBox>(g, "comboBox_type", 1, 1, 3);
    // The cell number's label carries the count and the i, j, k boxes need
    // a row of their own: each label stands over its boxes, so a narrow panel
    // keeps them readable.
    label_cell = inGrid<QLabel>(g, "label_cell", 2, 0, 4);
    spinBox_cell = inGrid<QSpinBox>(g, "spinBox_cell", 3, 0, 4);
    label_ijk = inGrid<QLabel>(g, "label_ijk", 4, 0, 4);
    auto *ijk = new QHBoxLayout;
    g->addLayout(ijk, 5, 0, 1, 4);
    spinBox_i = named<QSpinBox>(n, "spinBox_i");
    spinBox_j = named<QSpinBox>(n, "spinBox_j");
    spinBox_k = named<QSpinBox>(n, "spinBox_k");
    for (QSpinBox *box : {spinBox_i, spinBox_j, spinBox_k})
        ijk->addWidget(box);

    widget_pick = group(c, "widget_pick", verticalLayout, g);
    label_pickZone = inGrid<QLabel>(g, "label_pickZone", 0, 0);
    spinBox_pickZone = inGrid<QSpinBox>(g, "spinBox_pickZone", 0, 1);
    label_pickVertex = inGrid<QLabel>(g, "label_pickVertex", 1, 0);
    spinBox_pickVertex = inGrid<QSpinBox>(g, "spinBox_pickVertex", 1, 1);

    widget_layer = group(c, "widget_layer", verticalLayout, g);
    label_layers = inGrid<QLabel>(g, "label_layers", 0, 0);
    spinBox_layers = inGrid<QSpinBox>(g, "spinBox_layers", 0, 1);
    // At least one layer, since growing by none would select nothing new.
    spinBox_layers->setRange(1, 100);
    checkBox_layer = inGrid<QCheckBox>(g, "checkBox_layer", 1, 0, 2);

    pushButton_apply = named<QPushButton>(c, "pushButton_apply");
    verticalLayout->addWidget(pushButton_apply);
    verticalLayout->addStretch();
    dock->setWidget(dockWidgetContents);

    retranslateUi(dock);
    QMetaObject::connectSlotsByName(dock);
}

void NeighboursControlUi::retranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(QCoreApplication::translate("NeighboursControl", "Neighbours"));
    radioButton_grow->setText(QCoreApplication::translate("NeighboursControl", "Grow selection"));
    radioButton_picked->setText(QCoreApplication::translate("NeighboursControl", "Around picked vertex"));
    radioButton_numbered->setText(QCoreApplication::translate("NeighboursControl", "Around numbered cell"));
    radioButton_setPick->setText(QCoreApplication::translate("NeighboursControl", "Set pick"));
    label_zone->setText(QCoreApplication::translate("NeighboursControl", "Zone"));
    label_type->setText(QCoreApplication::translate("NeighboursControl", "Type"));
    // The number is a placeholder until fitMeshCell or ChangeItemType puts in the cell count of
    // the chosen type.
    label_cell->setText(QCoreApplication::translate("NeighboursControl", "Cell num (%1)").arg(0));
    label_ijk->setText(QCoreApplication::translate("NeighboursControl", "Cell"));
    label_pickZone->setText(QCoreApplication::translate("NeighboursControl", "Zone"));
    label_pickVertex->setText(QCoreApplication::translate("NeighboursControl", "Vertex"));
    label_layers->setText(QCoreApplication::translate("NeighboursControl", "Layers"));
    checkBox_layer->setText(QCoreApplication::translate("NeighboursControl", "Outer layer only"));
    pushButton_apply->setText(QCoreApplication::translate("NeighboursControl", "Apply"));
    // Sized while every group is still shown, so no mode cuts a text.
    dockform::fitToContents(dock, 170, 330);
}

NeighboursControl::NeighboursControl(QWidget *mainWindow, GLWidget *view)
    : QDockWidget(mainWindow, Qt::WindowFlags()), glWidget(view), ui(new NeighboursControlUi)
{
    // Filled before ChangeZoneNum first runs: the type list is written with these names and
    // currentCode turns the chosen one back into a code through the same table.
    typeNames[celltypes::slotPyramid] = tr("Pyramids");
    typeNames[celltypes::slotPrism] = tr("Prisms");
    typeNames[celltypes::slotHexahedron] = tr("Hexahedrons");
    typeNames[celltypes::slotTetrahedron] = tr("Tetrahedrons");
    ui->setupUi(this);
    // A switch of mode toggles two buttons, the one released and the one pressed, so the slot runs
    // twice; it only reads the present state, so that does no harm.
    for (QRadioButton *b : {ui->radioButton_grow, ui->radioButton_picked, ui->radioButton_numbered,
                            ui->radioButton_setPick})
        connect(b, &QRadioButton::toggled, this, &NeighboursControl::ChangeSelType);
    connect(ui->pushButton_apply, &QPushButton::clicked, this, &NeighboursControl::ChangeViewOD);
    connect(ui->spinBox_layers, QOverload<int>::of(&QSpinBox::valueChanged), this, &NeighboursControl::ChangeViewOF);
    connect(ui->checkBox_layer, &QCheckBox::toggled, this, &NeighboursControl::ChangeViewOF);
    connect(ui->spinBox_zone, QOverload<int>::of(&QSpinBox::valueChanged), this, &NeighboursControl::ChangeZoneNum);
    connect(ui->comboBox_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NeighboursControl::ChangeItemType);
    connect(ui->spinBox_pickZone, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &NeighboursControl::ChangeZoneVertNum);
    // The form was filled before the connections were made, so these slots are called once by hand
    // to bring visibility and limits in line with the active model.
    ChangeSelType();
    ChangeZoneNum();
    ChangeZoneVertNum();
    show();
}

NeighboursControl::~NeighboursControl()
{
    delete ui;
}

void NeighboursControl::ChangeSelType()
{
    const bool numbered = ui->radioButton_numbered->isChecked();
    const bool pick = !numbered && ui->radioButton_setPick->isChecked();
    ui->widget_numbered->setVisible(numbered);
    ui->widget_pick->setVisible(pick);
    // Setting a pick involves no layers, so their controls go away in that mode only.
    ui->widget_layer->setVisible(!pick);
}

void NeighboursControl::ChangeViewOF()
{
    if (glWidget->settings.neighOnFly)
        ChangeViewOD();
}

// Rebuilds the lists before painting; without that the view would go on showing the previous
// selection. The context is made current first because the lists are GL objects.
void NeighboursControl::redraw(ModelClass *m)
{
    glWidget->makeCurrent();
    m->buildDisplayLists();
    glWidget->repaint();
}

void NeighboursControl::growPicked(ModelClass *m, int layers, bool ringOnly)
{
    // A face pick on a mesh starts a fresh selection from the picked cell;
    // a pick the mesh no longer holds starts nothing.
    MeshClass *picked = m->pickZoneKind == zoneMesh ? zoneAt(m->meshes, m->pickZone) : nullptr;
    // massSelect off means there is no running selection to extend. The pick is tested against the
    // number of triangles, three vertices each, before it is used as an index.
    if (!m->massSelect && m->pickMode == pickFace && picked && picked->triangleCells && m->pickElement >= 0 &&
        m->pickElement < picked->triangleVertexCount / 3) {
        // triangleCells holds a pair for each triangle, the cell's type code and its number within
        // that type: triangle 4 has them at entries 8 and 9.
        const int code = picked->triangleCells[2 * m->pickElement];
        const int cell = picked->triangleCells[2 * m->pickElement + 1];
        // countOf gives 0 for a code outside the table, so this one test covers both the code and
        // the cell number.
        if (cell >= 0 && cell < countOf(picked, code)) {
            replaceSelection(picked);
            if (picked->selectedCells && picked->selectedCells[code])
                picked->selectedCells[code][cell] = 1;
            // Marks the selection as running, so that the next Apply extends it instead of
            // starting over from the pick.
            m->setMassSelect(true);
        }
    }
    // The growth runs over all meshes, not just the picked one, because each may hold selected
    // cells of its own.
    for (MeshClass *mesh : m->meshes) {
        mesh->growSelection(layers, ringOnly);
        showSelection(mesh);
    }
    // Grids take only the layer count; the outer layer box has no effect on them.
    if (!m->grids.isEmpty())
        m->selectGridNeighbours(layers);
    redraw(m);
}

void NeighboursControl::aroundPickedVertex(ModelClass *m, int layers, bool ringOnly)
{
    // A face pick is ignored here, because its pickElement is a triangle number and would be
    // misread as a vertex.
    if (m->pickMode != pickPoint)
        return;
    if (m->pickZoneKind == zoneMesh) {
        MeshClass *mesh = zoneAt(m->meshes, m->pickZone);
        if (!mesh)
            return;
        mesh->selectVertexNeighbours(m->pickElement, layers, ringOnly);
        showSelection(mesh);
        redraw(m);
    } else if (m->pickZoneKind == zoneGrid) {
        GridClass *grid = zoneAt(m->grids, m->pickZone);
        if (!grid)
            return;
        // As in growPicked, a grid is given no ring option, so all layers are asked for.
        grid->selectVertexNeighbours(m->pickElement, layers);
        redraw(m);
    }
}

void NeighboursControl::aroundNumberedCell(ModelClass *m, int layers, bool ringOnly)
{
    const int zone = ui->spinBox_zone->value();
    // Grids are addressed by i, j and k, meshes by type and number, and the zone number counts
    // meshes as soon as the model has one.
    if (m->meshes.isEmpty()) {
        if (GridClass *grid = zoneAt(m->grids, zone))
            grid->selectCellNeighbours(ui->spinBox_i->value(), ui->spinBox_j->value(), ui->spinBox_k->value(),
                                       layers);
    } else {
        // Read from the type list, which ChangeZoneNum keeps in step with the chosen mesh.
        const int code = currentCode();
        m->setMassSelect(true);
        if (MeshClass *mesh = zoneAt(m->meshes, zone)) {
            const int count = mesh->selectCellNeighbours(code, ui->spinBox_cell->value(), layers, ringOnly);
            qDebug() << "sel prim count" << count;
            showSelection(mesh);
        }
    }
    // Runs even when the zone number matched nothing; the view is then simply drawn again.
    redraw(m);
}

void NeighboursControl::setPickFromNumbers(ModelClass *m)
{
    // The numbers are kept inside the model: a pick past a zone or its
    // vertices would be read by every later drawing and command.
    const bool onGrids = m->meshes.isEmpty();
    const int zones = onGrids ? m->grids.size() : m->meshes.size();
    // Besides having nothing to pick, an empty list would give clamp an upper bound of -1 below
    // its lower bound 0, which clamp does not allow.
    if (zones == 0)
        return;
    const int zone = std::clamp(ui->spinBox_pickZone->value(), 0, zones - 1);
    // The cast gives both branches a common type; pointers to the two zone classes do not convert
    // to each other.
    const BasicClass *z = onGrids ? static_cast<const BasicClass *>(m->grids.at(zone)) : m->meshes.at(zone);
    // Leaves before any pick field is written, so the earlier pick stays whole. It also keeps the
    // clamp of the vertex number valid.
    if (z->CountOfVertices <= 0)
        return;
    m->pickZoneKind = onGrids ? zoneGrid : zoneMesh;
    m->pickZone = zone;
    m->pickMode = pickPoint;
    // Numbers past the end land on the last vertex: 12 typed for a zone of 8 vertices picks vertex
    // 7.
    m->pickElement = std::clamp(ui->spinBox_pickVertex->value(), 0, z->CountOfVertices - 1);
    // Only the pick has changed and no cell flags, so the display lists need no rebuilding.
    glWidget->repaint();
}

// Reads the model and the boxes afresh at each call, so it may be started by the button or by
// ChangeViewOF alike.
void NeighboursControl::ChangeViewOD()
{
    ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    const int layers = ui->spinBox_layers->value();
    const bool ringOnly = ui->checkBox_layer->isChecked();
    if (ui->radioButton_grow->isChecked())
        growPicked(m, layers, ringOnly);
    if (ui->radioButton_picked->isChecked())
        aroundPickedVertex(m, layers, ringOnly);
    if (ui->radioButton_numbered->isChecked())
        aroundNumberedCell(m, layers, ringOnly);
    if (ui->radioButton_setPick->isChecked())
        setPickFromNumbers(m);
}

// Goes by the text and not by the row, because the list holds only types the mesh has: the same
// row can mean different types in two zones.
int NeighboursControl::currentCode() const
{
    return celltypes::entryCode(ui->comboBox_type->currentText(), typeNames);
}

MeshClass *NeighboursControl::numberedMesh(const ModelClass *m) const
{
    return zoneAt(m->meshes, ui->spinBox_zone->value());
}

// Both zone boxes count the same zones, so they get the same limit. With 3 zones the last number
// is 2.
void NeighboursControl::fitZoneRange(const ModelClass *m)
{
    const int zones = m->meshes.isEmpty() ? m->grids.size() : m->meshes.size();
    setLimit(ui->spinBox_zone, zones - 1);
    setLimit(ui->spinBox_pickZone, zones - 1);
}

void NeighboursControl::ChangeZoneVertNum()
{
    const ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    // Must come before the zone is read, since it may lower the box's value without a signal.
    fitZoneRange(m);
    const int p = ui->spinBox_pickZone->value();
    const BasicClass *zone = m->meshes.isEmpty() ? static_cast<const BasicClass *>(zoneAt(m->grids, p))
                                                 : zoneAt(m->meshes, p);
    // Vertices count from 0, so 8 of them give a limit of 7; without a zone the limit is 0.
    setLimit(ui->spinBox_pickVertex, zone ? zone->CountOfVertices - 1 : 0);
}

// Covers the zone box and label of both the numbered and the pick group, so a model with a single
// zone does not ask for its number. The casts give the list one element type.
void NeighboursControl::showZoneControls(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->spinBox_zone), static_cast<QWidget *>(ui->label_zone),
                       static_cast<QWidget *>(ui->spinBox_pickZone), static_cast<QWidget *>(ui->label_pickZone)})
        w->setVisible(on);
}

void NeighboursControl::fitGridCell(ModelClass *m, int zone)
{
    const GridClass *grid = zoneAt(m->grids, zone);
    if (!grid)
        return;
    // A grid one node thick still has one layer of cells, number 0.
    const int last[3] = {std::max(grid->sizeI - 2, 0), std::max(grid->sizeJ - 2, 0),
                         std::max(grid->sizeK - 2, 0)};
    QSpinBox *const boxes[3] = {ui->spinBox_i, ui->spinBox_j, ui->spinBox_k};
    for (int a = 0; a < 3; ++a) {
        const QSignalBlocker quiet(boxes[a]);
        if (boxes[a]->value() > last[a])
            boxes[a]->setValue(last[a]);
        boxes[a]->setMaximum(last[a]);
    }
    showZoneControls(m->grids.size() != 1);
}

// Refits the type list and cell box to another mesh. The user's type is kept if the mesh has cells
// of it; otherwise the first listed type and cell 0 are taken.
void NeighboursControl::fitMeshCell(MeshClass *mesh)
{
    // Read first, because clearing the list below would lose the chosen type.
    const int previous = currentCode();
    bool present[MeshClass::codeCount] = {};
    for (int c = 0; c < MeshClass::codeCount; ++c)
        present[c] = mesh->cellCount[c] > 0;
    const QStringList entries = celltypes::entries(present, typeNames);
    {
        // Clearing and filling move the current row, and each move would otherwise run
        // ChangeItemType on a list that is still being built.
        const QSignalBlocker quiet(ui->comboBox_type);
        ui->comboBox_type->clear();
        ui->comboBox_type->addItems(entries);
    }
    QSpinBox *cell = ui->spinBox_cell;
    const QSignalBlocker quiet(cell);
    // The number of cells of the old type in the new mesh; 0 means the type is gone, and the
    // search below is skipped.
    const int kept = countOf(mesh, previous);
    int row = -1;
    for (int r = 0; kept > 0 && r < entries.size(); ++r)
        if (celltypes::entryCode(entries.at(r), typeNames) == previous)
            row = r;
    if (row >= 0) {
        // The type chosen before is still there: keep it and its cell.
        {
            const QSignalBlocker quietType(ui->comboBox_type);
            ui->comboBox_type->setCurrentIndex(row);
        }
        // The cell number survives where it can: cell 40 stays in a mesh with 60 such cells and
        // becomes 24 in one with 25.
        if (cell->value() >= kept)
            cell->setValue(kept - 1);
        cell->setMaximum(kept - 1);
        ui->label_cell->setText(tr("Cell num (%1)").arg(kept));
        return;
    }
    // A mesh without listed cells leaves the type list empty and cell 0.
    const int count = countOf(mesh, celltypes::firstListedCode(present));
    ui->comboBox_type->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    cell->setMaximum(std::max(count - 1, 0));
    cell->setValue(0);
    ui->label_cell->setText(tr("Cell num (%1)").arg(count));
}

void NeighboursControl::ChangeZoneNum()
{
    ModelClass *m = glWidget->models.current();
    if (!m)
        return;
    // Before the zone is read, for the same reason as in ChangeZoneVertNum: the box may be lowered
    // without a signal.
    fitZoneRange(m);
    const int zone = ui->spinBox_zone->value();
    if (m->meshes.isEmpty()) {
        // A grid has no cell types, so only the i, j and k boxes need new limits; fitGridCell also
        // sets the zone controls' visibility.
        fitGridCell(m, zone);
        return;
    }
    if (MeshClass *mesh = numberedMesh(m))
        fitMeshCell(mesh);
    showZoneControls(m->meshes.size() != 1);
}

void NeighboursControl::ChangeItemType()
{
    ModelClass *m = glWidget->models.current();
    // The type list belongs to meshes; a model of grids alone has nothing to fit here.
    if (!m || m->meshes.isEmpty())
        return;
    const int n = countOf(numberedMesh(m), currentCode());
    QSpinBox *cell = ui->spinBox_cell;
    const QSignalBlocker quiet(cell);
    // Another type numbers its cells separately, so a number that does not fit starts again at 0
    // instead of moving to the last cell as in fitMeshCell.
    if (cell->value() >= n)
        cell->setValue(0);
    // With no cells of the type the limit is held at 0 rather than -1, and the label shows the
    // count of 0.
    cell->setMaximum(std::max(n - 1, 0));
    ui->label_cell->setText(tr("Cell num (%1)").arg(n));
}
