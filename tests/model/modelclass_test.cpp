// The model: switches fanned out to its zones, preparation over meshes and
// grids, ownership of zones, children, tree rows and display lists.

#include "model_fixtures.h"

#include "common/glcontext.h"
#include "model/viewsettings.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cmath>

using modeltest::addVertexFunctions;
using modeltest::sheetGrid;
using modeltest::squareMesh;
using modeltest::triangleMesh;

namespace {

// Each case gets a fresh model with one mesh and one grid, so both zone kinds are checked and no
// opacity carries over. With the switch off, 0.3 comes out as 1, yet -1 still comes out as 0: a
// negative opacity clamps to 0 whatever the switch says.
TEST(ModelClass, TransparencyClampsOpacityIntoEveryZone)
{
    struct {
        bool on;
        double opacity, expected;
    } cases[] = {{false, 0.3, 1}, {true, 1.7, 1}, {true, -0.2, 0}, {true, 0.4, 0.4}, {false, -1, 0}};
    for (const auto &c : cases) {
        ModelClass model;
        model.meshes.append(squareMesh(0, 0, 1));
        model.grids.append(sheetGrid(2, 2, 0, 0, 1));
        model.setTransparency(c.on, c.opacity);
        EXPECT_DOUBLE_EQ(model.viewState.opacity, c.expected) << c.on << " " << c.opacity;
        EXPECT_EQ(model.viewState.transparent, c.on);
        for (BasicClass *zone : model.allZones()) {
            EXPECT_DOUBLE_EQ(zone->viewState.opacity, c.expected);
            // The opacity reaches a zone twice, as a double in its view state and as the float
            // alpha of its face colour; the two have to agree.
            EXPECT_FLOAT_EQ(zone->frontColor.a, float(c.expected));
        }
    }
}

// The zones are appended before the switches are set, because the setters pass their value on to
// the zones present at the time of the call.
TEST(ModelClass, DisplaySwitchesReachEveryZone)
{
    ModelClass model;
    model.meshes.append(squareMesh(0, 0, 1));
    model.grids.append(sheetGrid(2, 2, 0, 0, 1));
    model.setShowPoints(true);
    model.setFaceMode(faceHidden);
    model.setShowColorLines(true);
    model.setMassSelect(true);
    for (BasicClass *zone : model.allZones()) {
        EXPECT_TRUE(zone->viewState.showPoints);
        EXPECT_EQ(zone->viewState.faceMode, int(faceHidden));
        EXPECT_TRUE(zone->viewState.showColorLines);
        EXPECT_TRUE(zone->massSelect);
    }
    EXPECT_EQ(model.faceMode(), int(faceHidden));

    // Grids rebuild their edges for the new mode; the slice mode keeps them.
    GridClass *grid = model.grids[0];
    model.setEdgeMode(edgeContour);
    EXPECT_EQ(grid->viewState.edgeMode, int(edgeContour));
    // The expected length comes from the grid's own counting method for the mode, so the check
    // ties the edge array to the mode and not to a fixed number.
    EXPECT_EQ(grid->edgeVertexCount, grid->countBoundEdgeVertices());
    model.setEdgeMode(edgeSurface);
    EXPECT_EQ(grid->edgeVertexCount, grid->countSurfEdgeVertices());
    // The order matters here: slice mode follows surface mode, so an untouched array still has the
    // surface count.
    model.setEdgeMode(edgeSlice);
    EXPECT_EQ(grid->edgeVertexCount, grid->countSurfEdgeVertices());
    model.setEdgeMode(edgeNone);
    EXPECT_EQ(grid->edgeVertexCount, 0);
}

TEST(ModelClass, SwitchVisibleHidesAndSignalsTwice)
{
    orvix::test::app();
    ModelClass model;
    QSignalSpy spy(&model, SIGNAL(changeVisible()));
    model.switchVisible();
    EXPECT_FALSE(model.visible);
    // One toggle emits the signal twice while setVisible emits it once, which gives the total of 3
    // below.
    EXPECT_EQ(spy.count(), 2);
    model.setVisible(true);
    EXPECT_TRUE(model.visible);
    EXPECT_EQ(spy.count(), 3);
}

TEST(ModelClass, NamesAndColoursFallBack)
{
    ModelClass model;
    // With neither a name nor a file name, the model's address in hexadecimal serves as its name.
    // A file name takes precedence over the address, and a set name over both.
    EXPECT_EQ(model.displayName(), QString::number(reinterpret_cast<quintptr>(&model), 16));
    model.fileName = "/data/a.surf";
    EXPECT_EQ(model.displayName(), "/data/a.surf");
    model.setName("liver");
    EXPECT_EQ(model.displayName(), "liver");

    QColor c;
    // A negative first component makes the whole colour fall back to opaque blue; the two 10s are
    // ignored, not mixed in.
    model.modelColor[0] = -1;
    model.modelColor[1] = model.modelColor[2] = 10;
    model.color(c);
    EXPECT_EQ(c, QColor(0, 0, 255, 255));
    model.meshes.append(squareMesh(0, 0, 1));
    model.setColor(51, 102, 255);
    model.color(c);
    EXPECT_EQ(c, QColor(51, 102, 255, 255));
    // Zones keep the colour in two forms: floats from 0 to 1, where 102 / 255 = 0.4, and the
    // original integers in zoneColor.
    EXPECT_FLOAT_EQ(model.meshes[0]->backColor.g, 0.4f);
    EXPECT_EQ(model.meshes[0]->zoneColor[2], 255);
}

TEST(ModelClass, TreeCountsAndReparenting)
{
    ModelClass root, a, b, a1, b1;
    for (auto [child, parent] : {std::pair{&a, &root}, {&b, &root}, {&a1, &a}, {&b1, &b}})
        child->setParentModel(parent);
    // Two children and two grandchildren; the root does not count itself.
    EXPECT_EQ(root.countDescendants(), 4);
    b1.setParentModel(&a);
    // Moving b1 appends it after a1 and also takes it out of b's list, so a model is never listed
    // under two parents.
    EXPECT_EQ(a.children, (QList<ModelClass *>{&a1, &b1}));
    EXPECT_TRUE(b.children.isEmpty());
    b1.setParentModel(&a);
    EXPECT_EQ(a.children.size(), 2) << "the same parent again changes nothing";
    // A model cannot go below itself: the tree would loop and be freed twice.
    a.setParentModel(&b1);
    a.setParentModel(&a);
    EXPECT_EQ(a.parentModel, &root);
    // Children are not owned by these stack objects; let them go quietly.
    root.children.clear();
    a.children.clear();
    b.children.clear();
}

TEST(ModelClass, ExtentsIncludePlacedChildren)
{
    ModelClass parent;
    // The child is on the heap because the parent deletes its children when it goes out of scope.
    ModelClass *child = new ModelClass();
    parent.maxZoneExtent = 2;
    child->maxZoneExtent = 3;
    child->transform->moveX(4);
    child->transform->scaleBy(2);
    child->setParentModel(&parent);
    // translation 8 (scaled with the placement) + 3 x 2
    EXPECT_FLOAT_EQ(parent.maxExtent(), 14);
    ModelClass empty;
    EXPECT_FLOAT_EQ(empty.clampedExtent(), 1);
}

// The zones are placed so that none of them spans the whole box: mesh 0 supplies the lowest z,
// mesh 1 the lowest y and highest x, and the grid the lowest x and the highest y and z. Leaving
// out any zone changes the result.
class ModelPrepare : public ::testing::Test
{
protected:
    ModelClass model;

    void SetUp() override
    {
        // Mesh 0 has vertex functions f0, f1; mesh 1 only f0; the grid has f0,
        // f1 and a cell function.  The model names two vertex functions.
        MeshClass *m0 = squareMesh(0, 0, 1);
        addVertexFunctions(m0, {{1, 2, 3, 4}, {-5, 0, 0, 5}});
        MeshClass *m1 = squareMesh(2, -3, 1, 1);
        addVertexFunctions(m1, {{0.5, 9, 9, 9}});
        GridClass *g = sheetGrid(3, 4, -1, 0, 1, 2);
        // Twelve values for the 3 x 4 nodes of the sheet, one per node.
        addVertexFunctions(g, {std::vector<double>(12, 6), std::vector<double>(12, 7)});
        g->cellFunctionCount = 1;
        g->cellFunctions = static_cast<double **>(calloc(1, sizeof(double *)));
        // The grid's single slot holds one value for each of its 2 x 3 cells. Meshes differ: their
        // cell function slots are indexed by cell type code.
        g->cellFunctions[0] = modeltest::copyOf(std::vector<double>{-1, 0, 1, 2, 3, 8});
        model.meshes = {m0, m1};
        model.grids = {g};
        model.vertexFunctionNames = QStringList{"f0", "f1"};
        model.cellFunctionNames = QStringList{"c0", "c1"};
        model.displayListBase = 40;
    }
};

TEST_F(ModelPrepare, RangesBoxListBasesAndSizesOverAllZones)
{
    ASSERT_EQ(model.prepareData(), 0);
    // Every zone takes five consecutive list numbers, meshes first and then grids: 40, 45, 50.
    EXPECT_EQ(model.meshes[0]->displayListBase, 40u);
    EXPECT_EQ(model.meshes[1]->displayListBase, 45u);
    EXPECT_EQ(model.grids[0]->displayListBase, 50u);
    // Both ends of f0 come from mesh 1 (0.5 and 9). The ends of f1 come from different zones, -5
    // from mesh 0 and 7 from the grid.
    EXPECT_FLOAT_EQ(model.vertexFunctionMin[0], 0.5f);
    EXPECT_FLOAT_EQ(model.vertexFunctionMax[0], 9);
    // f1 exists in mesh 0 and the grid only.
    EXPECT_FLOAT_EQ(model.vertexFunctionMin[1], -5);
    EXPECT_FLOAT_EQ(model.vertexFunctionMax[1], 7);
    EXPECT_FLOAT_EQ(model.cellFunctionMin[0], -1);
    EXPECT_FLOAT_EQ(model.cellFunctionMax[0], 8);
    // No zone has c1.
    EXPECT_FLOAT_EQ(model.cellFunctionMin[1], 0);
    // A function that no zone has ends with the range 0..0, so no starting value of the search for
    // extremes is left in it.
    EXPECT_FLOAT_EQ(model.cellFunctionMax[1], 0);
    const float lo[3] = {-1, -3, 0}, hi[3] = {3, 3, 2};
    for (int a = 0; a < 3; ++a) {
        EXPECT_FLOAT_EQ(model.bboxMin[a], lo[a]);
        EXPECT_FLOAT_EQ(model.bboxMax[a], hi[a]);
        EXPECT_FLOAT_EQ(model.center[a], (lo[a] + hi[a]) / 2);
    }
    // Preparation also moves the clip plane to the centre of the box: x = (-1 + 3) / 2 and z = (0
    // + 2) / 2.
    EXPECT_DOUBLE_EQ(model.clipPlane->point.x, 1);
    EXPECT_DOUBLE_EQ(model.clipPlane->point.z, 1);
    EXPECT_EQ(model.maxI, 3);
    EXPECT_EQ(model.maxJ, 4);
    EXPECT_EQ(model.maxK, 1);
    EXPECT_GT(model.maxZoneExtent, 0);
}

TEST_F(ModelPrepare, ModelWithoutListBaseHandsOutNone)
{
    // Zero means that no base was given. The zones must then stay at 0 and not be numbered 0, 5,
    // 10.
    model.displayListBase = 0;
    ASSERT_EQ(model.prepareData(), 0);
    for (BasicClass *zone : model.allZones())
        EXPECT_EQ(zone->displayListBase, 0u);
}

TEST_F(ModelPrepare, FailuresOfTheZonesAreReported)
{
    // Entry 4 is the second corner of the second triangle. The square has only vertices 0 to 3, so
    // preparation must stop with the zone's error.
    model.meshes[1]->cellVertices[3][4] = 99;  // past the vertex array
    EXPECT_EQ(model.prepareData(), 1);
    ModelClass empty;
    // A model without zones has a code of its own, distinct from the 1 of a bad mesh.
    EXPECT_EQ(empty.prepareData(), 7);
}

TEST(ModelClass, OnlyChosenZonesBuildLists)
{
    orvix::test::gl();
    struct {
        QList<int> zoneIds;
        // An empty choice means all zones, while a choice that matches no zone builds nothing.
        bool first, second;
    } cases[] = {{{}, true, true}, {{8}, false, true}, {{7, 8}, true, true}, {{3}, false, false}};
    for (const auto &c : cases) {
        // The model lives for one case only: its destructor deletes its lists, so glIsList cannot
        // see those of the previous case.
        ModelClass model;
        model.meshes = {squareMesh(0, 0, 1), squareMesh(2, 0, 1)};
        model.meshes[0]->zoneId = 7;
        model.meshes[1]->zoneId = 8;
        model.displayListBase = 300;
        ASSERT_EQ(model.prepareData(), 0);
        // The choice is set after preparation, so both meshes have their list bases (300 and 305)
        // and only the building is filtered.
        model.zoneIds = c.zoneIds;
        model.buildDisplayLists();
        EXPECT_EQ(glIsList(300 + 2) == GL_TRUE, c.first);
        EXPECT_EQ(glIsList(305 + 2) == GL_TRUE, c.second);
    }
    // A model of one zone shows it whatever the choice.
    ModelClass single;
    single.meshes = {squareMesh(0, 0, 1)};
    single.zoneIds = {42};
    EXPECT_TRUE(single.zoneTakesPart(single.meshes[0]));
}

TEST(ModelClass, DeletingAModelLeavesOtherModelsLists)
{
    orvix::test::gl();
    ModelClass *owner = new ModelClass();
    owner->meshes = {squareMesh(0, 0, 1)};
    // The base is as low as it can be, so the list checked is number 3. A zone with base 0 that
    // deleted its five lists would cover 0 to 4 and take it along.
    owner->displayListBase = 1;
    ASSERT_EQ(owner->prepareData(), 0);
    owner->buildDisplayLists();
    ASSERT_TRUE(glIsList(1 + 2));
    // Never given a base: neither it nor its zones may delete from list 0 on.
    ModelClass *unplaced = new ModelClass();
    unplaced->meshes = {squareMesh(0, 0, 1), squareMesh(1, 0, 1)};
    ASSERT_EQ(unplaced->prepareData(), 0);
    delete unplaced;
    EXPECT_TRUE(glIsList(1 + 2));
    delete owner;
    EXPECT_FALSE(glIsList(1 + 2));
}

TEST(ModelClass, OwnsZonesChildrenAndTreeRows)
{
    orvix::test::app();
    QTreeWidget tree;
    tree.setColumnCount(2);
    ModelClass *parent = new ModelClass();
    parent->meshes = {squareMesh(0, 0, 1)};
    parent->grids = {sheetGrid(2, 2, 0, 0, 1)};
    parent->treeItem = new QTreeWidgetItem(&tree);
    parent->colorLabel = new QLabel();
    tree.setItemWidget(parent->treeItem, 1, parent->colorLabel);
    for (int n = 0; n < 2; ++n) {
        // Children that share the parent's placement, with rows of their own
        // below the parent's row.
        ModelClass *child = new ModelClass();
        // The constructor has already made a transform; it must be freed before the pointer is
        // replaced, or it leaks.
        delete child->transform;
        child->transform = parent->transform;
        // Marks the transform as the parent's. Without the flag, the parent and both children
        // would each free the same object.
        child->transformShared = true;
        // Qt deletes the child items along with a tree item, so the children's rows could be freed
        // both through the parent's row and by their own models.
        child->treeItem = new QTreeWidgetItem(parent->treeItem);
        child->colorLabel = new QLabel();
        tree.setItemWidget(child->treeItem, 1, child->colorLabel);
        child->setParentModel(parent);
        ModelClass *grandchild = new ModelClass();
        grandchild->setParentModel(child);
    }
    delete parent;  // the sanitizer build catches double frees and leaks here
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    // Delivers events still queued after the deletion while the tree exists, so that a late use of
    // a freed row or label happens inside the test.
    QCoreApplication::processEvents();
}

TEST(ModelClass, MaterialsOfChosenMeshesSortedOnce)
{
    ModelClass model;
    MeshClass *a = squareMesh(0, 0, 1);
    a->cellMaterials = static_cast<int **>(calloc(cellTypeCount, sizeof(int *)));
    // One material per triangle, in descending order, so the expected list also shows the sorting.
    a->cellMaterials[3] = modeltest::copyOf(std::vector<int>{5, 2});
    model.meshes = {a, squareMesh(1, 0, 1)};
    // The mesh without materials gets material 0; mesh a keeps 2 and 5.
    model.fillMissingMaterials();
    EXPECT_EQ(model.materials, (QList<int>{0, 2, 5}));
    ASSERT_NE(model.meshes[1]->cellMaterials, nullptr);
    EXPECT_EQ(model.meshes[1]->cellMaterials[3][1], 0);
}

TEST(ModelClass, ClearSelectionResetsEveryPickField)
{
    ModelClass model;
    model.meshes = {squareMesh(0, 0, 1)};
    // Every field starts at 1, because -1 stands for no selection and a field that was missed
    // would otherwise go unnoticed.
    model.pickZoneKind = model.pickZone = model.pickElement = model.pickMode = 1;
    model.secondZoneKind = model.secondZone = model.secondElement = model.secondMode = 1;
    model.clearSelection();
    for (int v : {model.pickZoneKind, model.pickZone, model.pickElement, model.pickMode,
                  model.secondZoneKind, model.secondZone, model.secondElement, model.secondMode})
        EXPECT_EQ(v, -1);
}

TEST(ModelClass, ApplyColorsSetsTheModelLevelColours)
{
    ModelClass model;
    model.meshes = {squareMesh(0, 0, 1)};
    ViewSettings settings;
    ColorSettings &colors = settings.colors;
    colors.axis = "#FF0000";
    colors.selection = "#00FF00";
    colors.clipPlane = "#0000FF";
    colors.frontFaces = "#FFFFFF";
    colors.backFaces = "#FFFFFF";
    colors.boundaryEdges = colors.isolines = colors.points = colors.edges = "#000000";
    // The colour strings carry no alpha, so the plane's transparency has to survive the change of
    // its colour.
    model.clipPlaneColor.a = 0.5f;
    model.applyColors(&colors);
    EXPECT_FLOAT_EQ(model.axisColor.r, 1);
    EXPECT_FLOAT_EQ(model.selectionColor.g, 1);
    EXPECT_FLOAT_EQ(model.selectionColor.r, 0);
    EXPECT_FLOAT_EQ(model.clipPlaneColor.b, 1);
    EXPECT_FLOAT_EQ(model.clipPlaneColor.a, 0.5f) << "alpha is kept";
    EXPECT_FLOAT_EQ(model.meshes[0]->frontColor.r, 1);

    // Surface files keep the face colours their zones were given.
    ModelClass surface;
    surface.meshes = {squareMesh(0, 0, 1)};
    // The file name decides whether the face colours are skipped; model colours such as the axis
    // colour are still applied.
    surface.fileName = "/data/liver.surf";
    const ColorRGBA front = surface.meshes[0]->frontColor;
    surface.applyColors(&colors);
    EXPECT_FLOAT_EQ(surface.meshes[0]->frontColor.r, front.r);
    EXPECT_FLOAT_EQ(surface.meshes[0]->frontColor.b, front.b);
    EXPECT_FLOAT_EQ(surface.axisColor.r, 1);
}

}  // namespace

namespace {

TEST(ModelClass, PlaneCutColoursByTheRangeOfTheShownKind)
{
    orvix::test::gl();
    // Cell values 10 and 20 against vertex values 0..1: coloured with the
    // wrong range the texture coordinates would leave 0..1.
    ModelClass model;
    MeshClass *mesh = squareMesh(0, 0, 1);
    addVertexFunctions(mesh, {{0, 0.25, 0.5, 1}});
    mesh->cellFunctionCount = 1;
    // Mesh cell functions have a slot per cell type code, and slot 3 holds the values of the two
    // triangles.
    mesh->cellFunctions = static_cast<double **>(calloc(cellTypeCount, sizeof(double *)));
    mesh->cellFunctions[3] = modeltest::copyOf(std::vector<double>{10, 20});
    model.meshes = {mesh};
    model.vertexFunctionNames = QStringList{"v"};
    model.cellFunctionNames = QStringList{"c"};
    ASSERT_EQ(model.prepareData(), 0);
    model.functionKind = funcCell;
    model.setFaceMode(faceFunction);
    // The plane lies at x = -10, well outside the unit square, so the cut removes nothing and both
    // triangles keep their six vertices.
    const double point[3] = {-10, 0, 0}, normal[3] = {1, 0, 0};
    model.clipByPlane(point, normal, true, false);
    ASSERT_NE(mesh->texCoords, nullptr);
    ASSERT_EQ(mesh->triangleVertexCount, 6);
    // The start values lie far outside the expected coordinates, so the first vertex replaces
    // both.
    float lo = 1e9f, hi = -1e9f;
    for (int v = 0; v < 6; ++v) {
        lo = std::min(lo, mesh->texCoords[v]);
        hi = std::max(hi, mesh->texCoords[v]);
    }
    // Over the cell range 10..20 the two cells map to (10 - 10) / 10 = 0 and (20 - 10) / 10 = 1;
    // over the vertex range they would give 10 and 20.
    EXPECT_FLOAT_EQ(lo, 0);
    EXPECT_FLOAT_EQ(hi, 1);
}

}  // namespace
