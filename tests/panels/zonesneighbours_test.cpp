// The neighbour panel: cells around a picked or numbered cell or vertex, and
// the pick set from numbers.
#include "panels/zones_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <set>

#include "panels/neighbourscontrol.h"

using namespace orvix::test;

namespace {

// n triangles in a strip: triangle 2i is (a_i, a_i+1, b_i) and 2i+1 is
// (a_i+1, b_i+1, b_i), with a_i = 2i at y = 0 and b_i = 2i+1 at y = 1.
MeshClass *strip(int n, double dx = 0)
{
    std::vector<_DREAL3> points;
    // Callers pass an even n, as two triangles fill one gap between columns. For n = 6 there are 4
    // columns and points 0 to 7, and the last triangle is (6, 7, 5).
    const int columns = n / 2 + 1;
    for (int i = 0; i < columns; ++i) {
        points.push_back({dx + i, 0, 0});
        points.push_back({dx + i, 1, 0});
    }
    CellBlock cells = {3, {}};
    for (int t = 0; t < n; ++t) {
        const int i = t / 2;
        // Points alternate between the two rows, so column i owns 2i and 2i + 1. Triangle 0 is (0,
        // 2, 1), triangle 1 is (2, 3, 1) and triangle 2 is (2, 4, 3).
        const int a = 2 * i, b = 2 * i + 1, a1 = 2 * i + 2, b1 = 2 * i + 3;
        if (t % 2 == 0)
            cells.vertices.insert(cells.vertices.end(), {a, a1, b});
        else
            cells.vertices.insert(cells.vertices.end(), {a1, b1, b});
    }
    return meshOf(points, {cells});
}

// Collects the numbers of the selected cells of one code. Cells are numbered within their code, so
// a mesh of mixed types needs one call for each.
std::set<int> selected(const MeshClass *mesh, int code = 3)
{
    std::set<int> out;
    for (int c = 0; c < mesh->cellCount[code]; ++c)
        if (mesh->isSelected(code, c))
            out.insert(c);
    return out;
}

// Turns a cell into the number of its first display triangle, which is what a face pick stores.
// triangleCells holds a pair for each triangle, the code and then the cell; -1 means the cell is
// not drawn.
int displayTriangleOf(const MeshClass *mesh, int code, int cell)
{
    for (int t = 0; t < mesh->triangleVertexCount / 3; ++t)
        if (mesh->triangleCells[2 * t] == code && mesh->triangleCells[2 * t + 1] == cell)
            return t;
    return -1;
}

class NeighboursPanel : public ZonePanelsFixture
{
protected:
    // Opens the panel in numbered mode with its values filled in but does not apply them; a test
    // does that itself.
    NeighboursControl *numbered(int cell, int layers = 1)
    {
        auto *p = panel<NeighboursControl>();
        p->ui->radioButton_numbered->setChecked(true);
        p->ui->spinBox_cell->setValue(cell);
        {
            // The layer box is silenced only inside these braces, so that preparing it cannot
            // start a selection. Later changes by a test signal as usual.
            const QSignalBlocker quiet(p->ui->spinBox_layers);
            p->ui->spinBox_layers->setValue(layers);
        }
        return p;
    }
};

// The button is held as a pointer to member, so the table names it without depending on one panel
// object.
struct ModeCase {
    QRadioButton *NeighboursControlUi::*button;
    bool numbered, pick, layer;
};

TEST_F(NeighboursPanel, EachModeShowsItsControls)
{
    add(modelOf({strip(6)}));
    auto *p = panel<NeighboursControl>();
    const ModeCase cases[] = {{&NeighboursControlUi::radioButton_numbered, true, false, true},
                              {&NeighboursControlUi::radioButton_setPick, false, true, false},
                              {&NeighboursControlUi::radioButton_grow, false, false, true},
                              {&NeighboursControlUi::radioButton_picked, false, false, true}};
    for (const ModeCase &c : cases) {
        (p->ui->*c.button)->setChecked(true);
        // isHidden tells what was asked of the widget itself, whereas isVisible would also be
        // false whenever the window around it is not shown.
        EXPECT_EQ(!p->ui->widget_numbered->isHidden(), c.numbered) << (p->ui->*c.button)->objectName().toStdString();
        EXPECT_EQ(!p->ui->widget_pick->isHidden(), c.pick) << (p->ui->*c.button)->objectName().toStdString();
        EXPECT_EQ(!p->ui->widget_layer->isHidden(), c.layer) << (p->ui->*c.button)->objectName().toStdString();
    }
}

TEST_F(NeighboursPanel, ChangesActAtOnceOnlyWhenAskedTo)
{
    const bool onFly[] = {false, true};
    for (bool on : onFly) {
        ModelClass *m = add(modelOf({strip(6)}));
        view()->settings.neighOnFly = on;
        auto *p = numbered(0);
        // The box already holds 1, so this call emits no signal; the steps to 2 and back to 1 do.
        // With the setting off, those two changes must leave the mesh unselected.
        p->ui->spinBox_layers->setValue(1);
        p->ui->spinBox_layers->setValue(1 + 1);
        p->ui->spinBox_layers->setValue(1);
        EXPECT_EQ(selected(m->meshes.at(0)).empty(), !on) << on;
    }
}

TEST_F(NeighboursPanel, ANumberedCellSelectsItsNeighbours)
{
    ModelClass *m = add(modelOf({strip(6)}));
    // One layer is the cell itself, the second its neighbours.
    auto *p = numbered(0, 2);
    p->ui->pushButton_apply->click();
    // One shared point makes a neighbour: triangle 0 (0, 2, 1) meets 1 (2, 3, 1) in an edge and 2
    // (2, 4, 3) in point 2 alone. Triangle 3 (4, 5, 3) shares nothing with it.
    EXPECT_EQ(selected(m->meshes.at(0)), std::set<int>({0, 1, 2}));
    EXPECT_TRUE(m->massSelect);
    EXPECT_GT(m->meshes.at(0)->selectedVertexCount, 0);
}

TEST_F(NeighboursPanel, TheTypeListOffersTheMeshCellsWithTheirCounts)
{
    add(modelOf({meshOf(cubeAndStrip(), {stripTriangles(), oneHexahedron()})}));
    auto *p = panel<NeighboursControl>();
    QComboBox *types = p->ui->comboBox_type;
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "3");
    EXPECT_EQ(types->itemText(1), p->typeNames[2]);
    EXPECT_EQ(p->ui->label_cell->text(), "Cell num (4)");
    // The label gives the count and the box the last number: four triangles are cells 0 to 3.
    EXPECT_EQ(p->ui->spinBox_cell->maximum(), 3);
    // The last triangle is chosen so that changing to the single hexahedron has to bring the
    // number back from 3 to 0.
    p->ui->spinBox_cell->setValue(3);

    types->setCurrentIndex(1);
    EXPECT_EQ(p->ui->label_cell->text(), "Cell num (1)");
    EXPECT_EQ(p->ui->spinBox_cell->maximum(), 0);
    EXPECT_EQ(p->ui->spinBox_cell->value(), 0);
    // One mesh: nothing to choose between.
    EXPECT_TRUE(p->ui->spinBox_zone->isHidden());
    EXPECT_TRUE(p->ui->label_pickZone->isHidden());
}

TEST_F(NeighboursPanel, AnotherZoneKeepsTheChosenTypeWhenItHasIt)
{
    MeshClass *first = meshOf(cubeAndStrip(), {stripTriangles(), oneHexahedron()});
    MeshClass *second = strip(6, 10);
    std::vector<_DREAL3> ring;
    std::vector<int> hundred;
    for (int v = 0; v < 100; ++v) {
        ring.push_back({std::cos(v * 0.0628), std::sin(v * 0.0628), 5});
        hundred.push_back(v);
    }
    MeshClass *third = meshOf(ring, {{100, hundred}});
    // Mesh 2 has the same types with the blocks given the other way round, so the choice must be
    // kept by type and not by block order.
    ModelClass *m = add(modelOf({first, second, meshOf(cubeAndStrip(), {oneHexahedron(), stripTriangles()}), third}));
    auto *p = panel<NeighboursControl>();
    EXPECT_FALSE(p->ui->spinBox_zone->isHidden());
    p->ui->comboBox_type->setCurrentIndex(1);

    p->ui->spinBox_zone->setValue(2);
    EXPECT_EQ(p->ui->comboBox_type->currentText(), p->typeNames[2]);
    EXPECT_EQ(p->ui->label_cell->text(), "Cell num (1)");

    // The strip has no hexahedra, so the chosen type cannot be kept and the panel falls back to
    // the triangles, with the cell number at 0.
    p->ui->spinBox_zone->setValue(1);
    EXPECT_EQ(p->ui->comboBox_type->currentText(), "3");
    EXPECT_EQ(p->ui->label_cell->text(), "Cell num (6)");
    EXPECT_EQ(p->ui->spinBox_cell->value(), 0);

    // A mesh with nothing listable: no type, no cell, and applying selects
    // nothing.
    p->ui->spinBox_zone->setValue(3);
    EXPECT_EQ(p->ui->comboBox_type->count(), 0);
    EXPECT_EQ(p->ui->label_cell->text(), "Cell num (0)");
    p->ui->radioButton_numbered->setChecked(true);
    p->ChangeViewOD();
    // The selection is read under code 100, the one type this mesh really has, to show that
    // applying with an empty type list did not reach it.
    EXPECT_TRUE(selected(m->meshes.at(3), 100).empty());
}

// The node counts of a grid, followed by the last cell number expected on each axis.
struct GridShape {
    int i, j, k;
    int lastI, lastJ, lastK;
};

TEST_F(NeighboursPanel, GridCellNumbersStayInsideTheGrid)
{
    add(modelOf({}, {latticeOf(10, 10, 10)}));
    auto *p = panel<NeighboursControl>();
    // n nodes make n - 1 cells, so the last cell is n - 2: 5 nodes give 3 and 2 nodes give 0. An
    // axis of one node is flat and also stops at 0, not at -1.
    const GridShape shapes[] = {{5, 3, 2, 3, 1, 0}, {4, 4, 1, 2, 2, 0}, {2, 2, 2, 0, 0, 0}};
    for (const GridShape &s : shapes) {
        // In the first round 8 is the last cell of the grid with 10 nodes a side. Later rounds
        // start from whatever the limits of the previous shape allow.
        p->ui->spinBox_i->setValue(8);
        p->ui->spinBox_j->setValue(8);
        p->ui->spinBox_k->setValue(8);
        add(modelOf({}, {latticeOf(s.i, s.j, s.k)}));
        p->ChangeZoneNum();
        EXPECT_EQ(p->ui->spinBox_i->maximum(), s.lastI) << s.i << s.j << s.k;
        EXPECT_EQ(p->ui->spinBox_j->maximum(), s.lastJ) << s.i << s.j << s.k;
        EXPECT_EQ(p->ui->spinBox_k->maximum(), s.lastK) << s.i << s.j << s.k;
        EXPECT_EQ(p->ui->spinBox_i->value(), s.lastI);
        EXPECT_EQ(p->ui->spinBox_k->value(), s.lastK);
        EXPECT_TRUE(p->ui->spinBox_zone->isHidden());
    }
    add(modelOf({}, {latticeOf(3, 3, 3), latticeOf(3, 3, 3, 4)}));
    p->ChangeZoneNum();
    EXPECT_FALSE(p->ui->spinBox_zone->isHidden());
    EXPECT_FALSE(p->ui->label_zone->isHidden());
}

TEST_F(NeighboursPanel, ANumberedGridCellSelectsABox)
{
    ModelClass *m = add(modelOf({}, {latticeOf(4, 4, 4)}));
    auto *p = numbered(0);
    p->ui->spinBox_i->setValue(1);
    p->ChangeViewOD();
    // The selection on a grid is checked through the vertices drawn for it, as the helper for
    // selected cells reads meshes.
    EXPECT_GT(m->grids.at(0)->selectedVertexCount, 0);
}

struct PickCase {
    int zone, vertex;
    int pickZone, pickElement;
};

// The spin boxes were fitted to an earlier model; the pick must still name
// a vertex of the active one.
TEST_F(NeighboursPanel, SetPickKeepsThePickInsideTheModel)
{
    add(modelOf({strip(6), strip(6, 5)}));
    auto *p = panel<NeighboursControl>();
    p->ui->radioButton_setPick->setChecked(true);
    // Mesh 1 and vertex 7 are the last of this model, as a strip of 6 has 8 points. Neither exists
    // in the models that follow.
    p->ui->spinBox_pickZone->setValue(1);
    p->ui->spinBox_pickVertex->setValue(7);
    EXPECT_EQ(p->ui->spinBox_pickVertex->maximum(), 7);

    ModelClass *small = add(modelOf({squareOf(QString(), 0)}));
    // The panel is not fitted to the new model first, so the command itself has to bring mesh 1,
    // vertex 7 down to mesh 0, vertex 3.
    p->ChangeViewOD();
    EXPECT_EQ(small->pickZoneKind, 1);
    EXPECT_EQ(small->pickZone, 0);
    EXPECT_EQ(small->pickMode, 1);
    EXPECT_EQ(small->pickElement, 3);

    ModelClass *grids = add(modelOf({}, {latticeOf(2, 2, 1)}));
    p->ChangeViewOD();
    // The same numbers now have to land on a grid, kind 2 instead of 1, whose 2 x 2 x 1 nodes
    // again end at 3.
    EXPECT_EQ(grids->pickZoneKind, 2);
    EXPECT_EQ(grids->pickZone, 0);
    EXPECT_EQ(grids->pickElement, 3);
}

TEST_F(NeighboursPanel, SetPickTakesNumbersThatFit)
{
    ModelClass *m = add(modelOf({strip(6), strip(4, 5)}));
    auto *p = panel<NeighboursControl>();
    p->ui->radioButton_setPick->setChecked(true);
    // A strip of 4 has 6 points, so vertex 7 of mesh 1 becomes 5. The middle row shows that 7 is
    // kept where the mesh has it.
    const PickCase cases[] = {{1, 5, 1, 5}, {0, 7, 0, 7}, {1, 7, 1, 5}};
    for (const PickCase &c : cases) {
        // The zone goes in before the vertex, because the vertex number is counted within that
        // zone.
        p->ui->spinBox_pickZone->setValue(c.zone);
        p->ui->spinBox_pickVertex->setValue(c.vertex);
        p->ChangeViewOD();
        EXPECT_EQ(m->pickZone, c.pickZone) << c.zone << c.vertex;
        EXPECT_EQ(m->pickElement, c.pickElement) << c.zone << c.vertex;
    }
}

TEST_F(NeighboursPanel, GrowingStartsFromThePickedFace)
{
    ModelClass *m = add(modelOf({strip(6)}));
    MeshClass *mesh = m->meshes.at(0);
    auto *p = panel<NeighboursControl>();
    m->pickMode = 2;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    // A face pick holds the number of a display triangle, not of a cell, so cell 0 is looked up
    // among the triangles drawn.
    m->pickElement = displayTriangleOf(mesh, 3, 0);
    ASSERT_GE(m->pickElement, 0);
    p->ChangeViewOD();
    EXPECT_EQ(selected(mesh), std::set<int>({0, 1, 2}));
    EXPECT_TRUE(m->massSelect);
    // The second step grows what is selected now.
    p->ChangeViewOD();
    // Triangles 0 to 2 cover points 0 to 4. Triangles 3 (4, 5, 3) and 4 (4, 6, 5) touch them; 5
    // (6, 7, 5) does not and stays out.
    EXPECT_EQ(selected(mesh), std::set<int>({0, 1, 2, 3, 4}));
}

struct StalePick {
    int mode, kind, zone, element;
};

// Picks left over from a model that has since shrunk select nothing.
TEST_F(NeighboursPanel, StalePicksSelectNothing)
{
    // In order: a triangle far past the end, a mesh number too high for a face and then for a
    // vertex, a vertex past the 8 points, and a grid in a model that has none.
    const StalePick picks[] = {{2, 1, 0, 999}, {2, 1, 4, 0}, {1, 1, 3, 0}, {1, 1, 0, 50}, {1, 2, 0, 0}};
    QRadioButton *NeighboursControlUi::*const modes[] = {&NeighboursControlUi::radioButton_grow,
                                                          &NeighboursControlUi::radioButton_picked};
    for (const StalePick &s : picks) {
        ModelClass *m = add(modelOf({strip(6)}));
        auto *p = panel<NeighboursControl>();
        m->pickMode = s.mode;
        m->pickZoneKind = s.kind;
        m->pickZone = s.zone;
        m->pickElement = s.element;
        (p->ui->*modes[s.mode - 1])->click();
        p->ChangeViewOD();
        EXPECT_TRUE(selected(m->meshes.at(0)).empty()) << s.mode << s.kind << s.zone << s.element;
        // The flag is checked too, since a model marked as having a selection while no cell is
        // selected would contradict itself.
        EXPECT_FALSE(m->massSelect);
    }
}

TEST_F(NeighboursPanel, APickedVertexSelectsTheCellsAroundIt)
{
    ModelClass *m = add(modelOf({strip(6)}, {latticeOf(3, 3, 3, 6)}));
    auto *p = panel<NeighboursControl>();
    p->ui->radioButton_picked->setChecked(true);
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    m->pickElement = 2;  // a_1: triangles 0, 1 and 2
    p->ChangeViewOD();
    EXPECT_EQ(selected(m->meshes.at(0)), std::set<int>({0, 1, 2}));

    // The zone number stays 0 but now means grid 0, because the kind decides which list it
    // indexes.
    m->pickZoneKind = 2;
    // Nodes are counted along i, then j, then k, so the middle of 3 x 3 x 3 is 1 + 3 + 9 = 13.
    m->pickElement = 13;  // the middle node
    p->ChangeViewOD();
    EXPECT_GT(m->grids.at(0)->selectedVertexCount, 0);
}

}  // namespace
