// Models built from models, and the in-place reworks of a model's meshes.
// List bases stay 0 here, so no GL context is needed.
#include <gtest/gtest.h>

#include "grid_fixture.h"
#include "mesh_fixture.h"

#include "model/clipplane.h"
#include "model/derived.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "model/transform.h"
#include "common/casename.h"
#include "common/fnv.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using meshtest::Cell;
using meshtest::makeMesh;

namespace {

// Copies the corner numbers of all cells of one code, cell after cell, verticesPerCell(code)
// numbers per cell. A missing table gives an empty list, so a code that has no cells can be
// compared with {} directly.
std::vector<int> cornersOf(const MeshClass &m, int code)
{
    const int per = MeshClass::verticesPerCell(code);
    if (!m.cellVertices || !m.cellVertices[code])
        return {};
    return std::vector<int>(m.cellVertices[code], m.cellVertices[code] + m.cellCount[code] * per);
}

// Values come back cell by cell, cellFunctionCount of them per cell: with two cells and seven
// functions, entry 7 is the first function of cell 1. As in cornersOf, a missing table reads as an
// empty list.
std::vector<double> cellValues(const MeshClass &m, int code)
{
    if (!m.cellFunctions || !m.cellFunctions[code])
        return {};
    return std::vector<double>(m.cellFunctions[code], m.cellFunctions[code] + m.cellCount[code] * m.cellFunctionCount);
}

// Unlike the two helpers above this one does not look for missing arrays, so f must lie below
// vertexFunctionCount. Tests that index by a count from the mesh assert that count first, or ask
// for vertexFunctionCount - 1.
std::vector<double> vertexValues(const MeshClass &m, int f)
{
    return std::vector<double>(m.vertexFunctions[f], m.vertexFunctions[f] + m.CountOfVertices);
}

// Coordinates as plain vectors, which gtest can compare and print element by element.
std::vector<std::vector<double>> points(const MeshClass &m)
{
    std::vector<std::vector<double>> out;
    for (int v = 0; v < m.CountOfVertices; ++v)
        out.push_back({m.xyz[v].x, m.xyz[v].y, m.xyz[v].z});
    return out;
}

// A model that owns the given zones; it has no parent unless one is set.
std::unique_ptr<ModelClass> modelOf(std::vector<MeshClass *> meshes, std::vector<GridClass *> grids = {})
{
    auto m = std::make_unique<ModelClass>();
    // The zones arrive as raw pointers that the callers have released from their unique_ptr. From
    // here on the model is their owner, and nobody else may delete them.
    for (MeshClass *mesh : meshes)
        m->meshes.append(mesh);
    for (GridClass *grid : grids)
        m->grids.append(grid);
    return m;
}

// Takes charge of a model returned by one of the building methods. A null result becomes an empty
// pointer, which tests as false; EXPECT_FALSE(own(...)) therefore checks a refusal and still frees
// the model should one be built after all.
std::unique_ptr<ModelClass> own(ModelClass *m)
{
    return std::unique_ptr<ModelClass>(m);
}

}  // namespace

// ---- grids as meshes -----------------------------------------------------------

struct GridCase
{
    // Node counts along i, j and k. Nodes are numbered with i fastest, then j, then k: node = i +
    // I * (j + J * k), so in a 3x2x2 grid (0,0,1) is node 6.
    gridtest::Shape shape;
    // The one cell code the mesh is expected to fill: 108 for hexahedra, 4 for quadrilaterals.
    // Every other code must stay at zero cells.
    int code;
    std::vector<int> corners;  // node numbers
    std::vector<double> values;  // the cell function of each cell
};

class GridToMeshTest : public ::testing::TestWithParam<GridCase>
{
};

// Converts one grid and compares corners, cell values and the vertex function with the expected
// lists, then checks that the grid itself was left as it was.
TEST_P(GridToMeshTest, CellsCornersAndValues)
{
    const GridCase &c = GetParam();
    auto grid = gridtest::makeGrid(c.shape, true);
    // A base other than 0 makes a copied base visible: the mesh must start at 0 while the grid
    // keeps its 40. Two owners of the same list numbers would both claim the same lists.
    grid->displayListBase = 40;
    // An empty model is enough, because gridToMesh works on the grid it is handed and that grid
    // need not be among the model's own.
    ModelClass owner;
    std::unique_ptr<MeshClass> mesh(owner.gridToMesh(grid.get()));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->CountOfVertices, grid->CountOfVertices);
    EXPECT_EQ(cornersOf(*mesh, c.code), c.corners);
    EXPECT_EQ(cellValues(*mesh, c.code), c.values);
    // Cells filed under a wrong code would slip past the two comparisons above, which look at
    // c.code alone.
    for (int code = 0; code < MeshClass::codeCount; ++code)
        if (code != c.code) {
            EXPECT_EQ(mesh->cellCount[code], 0) << code;
        }
    // The vertex function comes along; the grid's lists stay the grid's.
    ASSERT_EQ(mesh->vertexFunctionCount, 1);
    // The fixture's vertex function has the node number as its value at the last node, so looking
    // there shows that the values were carried through to the end of the array.
    EXPECT_EQ(mesh->vertexFunctions[0][grid->CountOfVertices - 1], grid->CountOfVertices - 1);
    EXPECT_EQ(mesh->displayListBase, 0u);
    EXPECT_EQ(grid->displayListBase, 40u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GridToMeshTest,
    ::testing::Values(
        // One hexahedron: (0,0,1) (1,0,1) (1,0,0) (0,0,0) (0,1,1) (1,1,1) (1,1,0) (0,1,0).
        GridCase{{2, 2, 2}, 108, {4, 5, 1, 0, 6, 7, 3, 2}, {0}},
        // Two hexahedra along k: k is the inner loop, values by grid cell.
        GridCase{{2, 2, 3}, 108, {4, 5, 1, 0, 6, 7, 3, 2, 8, 9, 5, 4, 10, 11, 7, 6}, {0, 1}},
        // Two along i come in i order.
        GridCase{{3, 2, 2}, 108, {6, 7, 1, 0, 9, 10, 4, 3, 7, 8, 2, 1, 10, 11, 5, 4}, {0, 1}},
        // A sheet: two quadrilaterals carrying the sheet's two cell values.
        GridCase{{3, 2, 1}, 4, {0, 1, 4, 3, 1, 2, 5, 4}, {0, 1}},
        // A sheet standing in i-k: the second family.
        GridCase{{3, 1, 2}, 4, {0, 1, 4, 3, 1, 2, 5, 4}, {0, 1}},
        // A sheet in j-k: the third family, (i,j,k) (i,j,k+1) (i,j+1,k+1) (i,j+1,k).
        GridCase{{1, 3, 2}, 4, {0, 3, 4, 1, 1, 4, 5, 2}, {0, 1}},
        // A line of nodes has no faces.
        GridCase{{4, 1, 1}, 4, {}, {}}),
    [](const auto &info) {
        const auto &c = info.param;
        // Test names must be unique within a suite. The shape alone is enough here because no two
        // cases share one.
        return orvix::test::caseName("n", c.shape.I, "x", c.shape.J, "x", c.shape.K);
    });

// With sizeK raised to 3 the grid claims 2 * 2 * 3 = 12 nodes but holds 8, so walking it by its
// sizes would read past the node array. The conversion has to notice this and return null, as it
// does for a null grid.
TEST(GridToMesh, RefusesGridsWhoseShapeDoesNotFitTheNodes)
{
    auto grid = gridtest::makeGrid({2, 2, 2});
    grid->sizeK = 3;
    ModelClass owner;
    EXPECT_EQ(owner.gridToMesh(grid.get()), nullptr);
    EXPECT_EQ(owner.gridToMesh(nullptr), nullptr);
}

// The source holds a triangle mesh, a block and a sheet. The result has two meshes, in the order
// of the grids: one hexahedron from the block and two quadrilaterals from the sheet. The source's
// own triangle mesh must not come along, hence the zero count for code 3 at the end.
TEST(ConvertGridToMesh, KeepsOnlyTheConvertedGrids)
{
    auto source = modelOf({makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}}).release()},
                          {gridtest::makeGrid({2, 2, 2}).release(), gridtest::makeGrid({3, 2, 1}).release()});
    auto m = own(source->convertGridToMesh(0));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->meshes.size(), 2);
    EXPECT_TRUE(m->grids.isEmpty());
    EXPECT_EQ(m->meshes[0]->cellCount[108], 1);
    EXPECT_EQ(m->meshes[1]->cellCount[4], 2);
    EXPECT_EQ(m->meshes[0]->cellCount[3], 0);
}

// ---- the frame shared by the derived models -----------------------------------

TEST(DerivedFrame, ZonesTakeConsecutiveListBlocksMeshesFirst)
{
    auto source = modelOf({makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}}).release(),
                           makeMesh({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {{3, {0, 1, 2}}}).release()},
                          {gridtest::makeGrid({2, 2, 2}).release()});
    source->materials = {1, 2};
    source->zoneIds = {7};
    // The argument is the first display list number. The model and its first zone both start
    // there, and each zone takes a block of five: meshes at 100 and 105, then the grid at 110. A
    // different number of lists per zone would shift the later blocks.
    auto m = own(source->cloneFull(100));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->displayListBase, 100u);
    EXPECT_EQ(m->meshes[0]->displayListBase, 100u);
    EXPECT_EQ(m->meshes[1]->displayListBase, 105u);
    EXPECT_EQ(m->grids[0]->displayListBase, 110u);
    EXPECT_EQ(m->materials, QList<int>({1, 2}));
    EXPECT_EQ(m->zoneIds, QList<int>({7}));
    // Bases were assigned but no list made: the test deletes nothing in GL.
    for (BasicClass *zone : m->allZones())
        zone->displayListBase = 0;
    m->displayListBase = 0;
}

// Here the child borrows its parent's transform instead of having its own. A clone that copied the
// pointer and the flag would depend on the parent staying alive, so it has to get a separate
// object with the same matrix and a cleared flag.
TEST(DerivedFrame, CloneOfASharedTransformOwnsItsCopy)
{
    ModelClass parent;
    auto child = modelOf({makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}}).release()});
    // The child is created with a transform of its own, which would leak if the pointer were
    // simply overwritten.
    delete child->transform;
    child->transform = parent.transform;
    // The flag has to go with the borrowed pointer: the parent still owns the transform, and
    // without the flag both models would count as its owner.
    child->transformShared = true;
    // Moves the matrix away from its starting state. Element 12 holds the x translation in
    // OpenGL's column order, so comparing it later tells a copied transform from a freshly made
    // one.
    parent.transform->moveX(2);
    auto clone = own(child->cloneFull(0));
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->transformShared);
    EXPECT_NE(clone->transform, parent.transform);
    EXPECT_EQ(clone->transform->matrix[12], parent.transform->matrix[12]);
    EXPECT_NE(clone->clipPlane, child->clipPlane);
    // The clone's own transform goes with it (the sanitizer checks).
}

// Sets a few fields on a source and copies them to a fresh model. Names, ranges and view state
// must arrive, the ranges as arrays of their own, while the model colour must not.
TEST(DerivedFrame, SettingsCopyTakesFunctionListsAndRanges)
{
    ModelClass source;
    source.name = "part";
    source.vertexFunctionNames = QStringList{"p", "q"};
    // One float per name in vertexFunctionNames. The test compares entry 1, the last one, which
    // shows that the copy covers the full length of the list.
    source.vertexFunctionMin = static_cast<float *>(malloc(2 * sizeof(float)));
    source.vertexFunctionMax = static_cast<float *>(malloc(2 * sizeof(float)));
    source.vertexFunctionMin[1] = -3;
    source.vertexFunctionMax[1] = 4;
    source.viewState.faceMode = faceMaterial;
    source.modelColor[0] = 9;
    ModelClass target;
    source.copySettingsTo(&target);
    EXPECT_EQ(target.name, "part");
    EXPECT_EQ(target.vertexFunctionNames, source.vertexFunctionNames);
    ASSERT_TRUE(target.vertexFunctionMin);
    EXPECT_NE(target.vertexFunctionMin, source.vertexFunctionMin);
    EXPECT_EQ(target.vertexFunctionMin[1], -3);
    EXPECT_EQ(target.vertexFunctionMax[1], 4);
    // The source has no cell function ranges, so the target must be left with a null pointer and
    // not an empty allocation.
    EXPECT_EQ(target.cellFunctionMin, nullptr);
    EXPECT_EQ(target.viewState.faceMode, faceMaterial);
    // The colour is not part of the copied settings: the source's 9 stays behind and the target
    // keeps the -1 it was created with.
    EXPECT_EQ(target.modelColor[0], -1);
}

// A clone is placed beside its source: same parent, listed among that parent's children, and with
// no children of its own. Models made by modelFromSelection are attached differently, as the
// selection tests show.
TEST(DerivedFrame, SiblingsGoUnderTheSourcesParent)
{
    ModelClass parent;
    auto source = modelOf({makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}}).release()});
    source->setParentModel(&parent);
    auto clone = own(source->cloneFull(0));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->parentModel, &parent);
    EXPECT_TRUE(parent.children.contains(clone.get()));
    EXPECT_TRUE(clone->children.isEmpty());
    // The parent would delete its children; here the test owns them.
    parent.children.clear();
}

// Each builder answers null when it has nothing to work on. For convertGridToMesh a model with
// meshes but without grids counts as nothing too, since only grids feed its result.
TEST(DerivedFrame, NothingIsBuiltFromAModelWithoutZones)
{
    ModelClass empty;
    EXPECT_FALSE(own(empty.cloneFull(5)));
    EXPECT_FALSE(own(empty.createSurface(5)));
    EXPECT_FALSE(own(empty.makeTopologyMergeVertices(5)));
    EXPECT_FALSE(own(empty.modelFromSelection(5, true)));
    auto meshOnly = modelOf({makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}}).release()});
    EXPECT_FALSE(own(meshOnly->convertGridToMesh(5)));
}

// ---- boundary surface and topology ------------------------------------------------

TEST(SurfaceModel, HexahedronGivesSixQuadrilateralsWithoutFunctions)
{
    auto hex = makeMesh(meshtest::blockPoints(1, 1, 1), meshtest::blockHexahedra(1, 1, 1));
    // One value for each of the eight corners of the block, so the source really has a function
    // that the surface can drop.
    meshtest::setVertexFunctions(*hex, {std::vector<double>(8, 1.0)});
    auto source = modelOf({hex.release()});
    source->vertexFunctionNames = QStringList{"t"};
    // The source is set to colour its faces by the vertex function. The surface carries no
    // functions, so its kind and face mode must fall back to funcNone and faceNormal; otherwise it
    // would ask for values that do not exist.
    source->functionKind = funcVertex;
    source->viewState.faceMode = faceFunction;
    // The surface is built from prepared data, and 0 means that the preparation succeeded. ASSERT
    // stops the test here, because the later checks would say nothing about createSurface.
    ASSERT_EQ(source->prepareData(), 0);
    auto m = own(source->createSurface(0));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->meshes.size(), 1);
    EXPECT_EQ(m->meshes[0]->cellCount[4], 6);
    EXPECT_EQ(m->meshes[0]->cellCount[108], 0);
    EXPECT_TRUE(m->vertexFunctionNames.isEmpty());
    EXPECT_EQ(m->functionKind, funcNone);
    EXPECT_EQ(m->viewState.faceMode, faceNormal);
    EXPECT_GT(m->meshes[0]->triangleVertexCount, 0);  // ready to be drawn
}

TEST(SurfaceModel, TopologyTurnsACollapsedHexahedronIntoATetrahedron)
{
    // Corners 0-3 one point and 6, 7 another: a tetrahedron 0, 4, 5, 6.
    auto collapsed = makeMesh({{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}},
                              {{108, {0, 0, 0, 0, 1, 2, 3, 3}}});
    auto source = modelOf({collapsed.release()});
    auto m = own(source->makeTopologyMergeVertices(0));
    ASSERT_TRUE(m);
    // The eight corners 0 0 0 0 1 2 3 3 name four different vertices, so the cell moves from code
    // 108 to code 101 with corners 0 1 2 3. The count below shows that the hexahedron was replaced
    // and not merely joined by a tetrahedron.
    EXPECT_EQ(cornersOf(*m->meshes[0], 101), std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(m->meshes[0]->cellCount[108], 0);
}

// ---- selected and visible cells --------------------------------------------------------

namespace {

// The mesh comes without selection, visibility or material tables and without functions. Tests
// that need one of these add it themselves, and others rely on its absence.
std::unique_ptr<ModelClass> stripModel()
{
    // Three triangles in a row.
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}},
                         {{3, {0, 1, 2}}, {3, {1, 3, 2}}, {3, {1, 4, 3}}});
    return modelOf({mesh.release()});
}

}  // namespace

// Triangle 2 has corners 1, 4, 3. The vertices it uses keep their ascending order, 1, 3, 4, and
// are renumbered 0, 1, 2, so its corners become 0, 2, 1. The old vertex and cell numbers are
// appended as the last vertex and cell function, which lets a result be traced back to the source.
TEST(SelectionModel, SelectedCellsWithTheirOldNumbers)
{
    auto source = stripModel();
    // byteTable builds one byte per cell and marks the listed ones: here triangle 2 of code 3.
    source->meshes[0]->selectedCells = meshtest::byteTable(*source->meshes[0], {{3, {2}}});
    auto m = own(source->modelFromSelection(0, false));
    ASSERT_TRUE(m);
    const MeshClass &mesh = *m->meshes[0];
    EXPECT_EQ(cornersOf(mesh, 3), std::vector<int>({0, 2, 1}));
    EXPECT_EQ(vertexValues(mesh, mesh.vertexFunctionCount - 1), std::vector<double>({1, 3, 4}));
    EXPECT_EQ(cellValues(mesh, 3), std::vector<double>({2}));
    EXPECT_EQ(m->vertexFunctionNames.last(), "OldVrtIndx");
    EXPECT_EQ(m->cellFunctionNames.last(), "OldCllIndx");
    // The new model points at its source as parent, yet the source does not list it as a child.
    EXPECT_EQ(m->parentModel, source.get());
    EXPECT_FALSE(source->children.contains(m.get()));
    // Undone by hand, since the link was never entered in the source's children.
    m->parentModel = nullptr;
}

// The second argument chooses the table: false reads selectedCells, true reads visibleCells. A
// null table has opposite meanings in the two cases, no cell for the selection and every cell for
// the visibility.
TEST(SelectionModel, MissingTablesMeanNothingSelectedAndEverythingVisible)
{
    auto source = stripModel();
    EXPECT_FALSE(own(source->modelFromSelection(0, false)));
    auto visible = own(source->modelFromSelection(0, true));
    ASSERT_TRUE(visible);
    EXPECT_EQ(visible->meshes[0]->cellCount[3], 3);
    visible->parentModel = nullptr;
}

TEST(SelectionModel, HiddenCellsStayOutAndMissingEntriesShow)
{
    auto source = stripModel();
    MeshClass *mesh = source->meshes[0];
    // The quadrilateral is added before byteTable runs, so that the table is laid out for a mesh
    // that already has it.
    mesh->cellCount[4] = 1;
    mesh->cellVertices[4] = static_cast<int *>(malloc(4 * sizeof(int)));
    const int quad[4] = {0, 1, 3, 2};
    memcpy(mesh->cellVertices[4], quad, sizeof quad);
    // Triangle 1 hidden; the table has no entry for the quadrilateral.
    mesh->visibleCells = meshtest::byteTable(*mesh, {{3, {0, 2}}});
    // Removes the entry for code 4 alone. The table as a whole still exists, so this is a
    // different case from a null visibleCells, and cells without an entry must count as visible.
    free(mesh->visibleCells[4]);
    mesh->visibleCells[4] = nullptr;
    auto m = own(source->modelFromSelection(0, true));
    ASSERT_TRUE(m);
    // The old cell numbers 0 and 2 prove that triangle 1 was the one left out, which a count of
    // two would not.
    EXPECT_EQ(cellValues(*m->meshes[0], 3), std::vector<double>({0, 2}));
    EXPECT_EQ(m->meshes[0]->cellCount[4], 1);
    m->parentModel = nullptr;
}

// A table that is present but all zero must end like a missing one: no model at all, not a model
// with empty meshes.
TEST(SelectionModel, EmptySelectionBuildsNothing)
{
    auto source = stripModel();
    source->meshes[0]->selectedCells = meshtest::byteTable(*source->meshes[0], {});
    EXPECT_FALSE(own(source->modelFromSelection(0, false)));
}

// ---- cell functions on the corners --------------------------------------------------

namespace {

// Two triangles sharing an edge, one vertex function, seven cell functions.
MeshClass *cornerMesh(double shift)
{
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{3, {0, 1, 2}}, {3, {1, 3, 2}}});
    meshtest::setVertexFunctions(*mesh, {{10, 11, 12, 13}});
    // The first six values of a triangle are two functions at its three corners, interleaved: 1,
    // 3, 5 belong to the first function and 2, 4, 6 to the second. The seventh, 70 or 80, is an
    // ordinary cell value that must survive. The shift changes one value per triangle, which tells
    // two meshes apart.
    meshtest::setCellFunctions(*mesh, 3,
                               {{1 + shift, 2, 3, 4, 5, 6, 70}, {7 + shift, 8, 9, 10, 11, 12, 80}});
    return mesh.release();
}

std::unique_ptr<ModelClass> cornerModel(std::vector<MeshClass *> meshes)
{
    auto m = modelOf(meshes);
    m->vertexFunctionNames = QStringList{"v"};
    m->cellFunctionNames = QStringList{"a", "b", "c", "d", "e", "f", "g"};
    // The model starts out showing cell function 4, which is gone after the conversion. The kind
    // and the number must therefore both be reset, to funcVertex and 0.
    m->functionKind = funcCell;
    m->currentFunction = 4;
    return m;
}

}  // namespace

// Two meshes are converted in one call. Corner values can differ between triangles that meet at a
// vertex, so shared vertices have to be split: two triangles on four vertices end with six.
TEST(CornerFunctions, EveryTriangleGetsThreeVerticesOfItsOwn)
{
    auto m = cornerModel({cornerMesh(0), cornerMesh(100)});
    ASSERT_TRUE(m->cellFuncsToVertFuncs());
    for (int z = 0; z < 2; ++z) {
        const MeshClass &mesh = *m->meshes[z];
        const double s = z * 100;
        EXPECT_EQ(mesh.CountOfVertices, 6);
        EXPECT_EQ(cornersOf(mesh, 3), std::vector<int>({0, 1, 2, 3, 4, 5}));  // from 0 in each mesh
        ASSERT_EQ(mesh.vertexFunctionCount, 3);
        // The existing vertex function is repeated corner by corner: the old corners 0 1 2 and 1 3
        // 2 give 10 11 12 and 11 13 12.
        EXPECT_EQ(vertexValues(mesh, 0), std::vector<double>({10, 11, 12, 11, 13, 12}));
        EXPECT_EQ(vertexValues(mesh, 1), std::vector<double>({1 + s, 3, 5, 7 + s, 9, 11}));
        EXPECT_EQ(vertexValues(mesh, 2), std::vector<double>({2, 4, 6, 8, 10, 12}));
        // New vertex 4 is the second corner of the second triangle, the former vertex 3 at (1, 1,
        // 0). Coordinates have to follow the same repetition as the values.
        EXPECT_EQ(points(mesh)[4], std::vector<double>({1, 1, 0}));
        EXPECT_EQ(mesh.cellFunctionCount, 1);
        EXPECT_EQ(cellValues(mesh, 3), std::vector<double>({70, 80}));
        EXPECT_EQ(mesh.vertexFunctionFlags[2], 0);
    }
    EXPECT_EQ(m->vertexFunctionNames, QStringList({"v", "CellFunc0", "CellFunc1"}));
    EXPECT_EQ(m->cellFunctionNames, QStringList({"g"}));
    EXPECT_EQ(m->functionKind, funcVertex);
    EXPECT_EQ(m->currentFunction, 0);
    // The rebuilt arrays must still agree with each other well enough for the model to be prepared
    // again.
    EXPECT_EQ(m->prepareData(), 0);
}

// Six is the smallest count that can be converted. Nothing is left over, so the cell functions go
// entirely: count 0, null table and no names. The mesh had no vertex function, so the two new ones
// are all it has.
TEST(CornerFunctions, SixFunctionsLeaveNoCellFunctions)
{
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}});
    meshtest::setCellFunctions(*mesh, 3, {{1, 2, 3, 4, 5, 6}});
    auto m = modelOf({mesh.release()});
    m->cellFunctionNames = QStringList{"a", "b", "c", "d", "e", "f"};
    ASSERT_TRUE(m->cellFuncsToVertFuncs());
    EXPECT_EQ(m->meshes[0]->cellFunctionCount, 0);
    EXPECT_EQ(m->meshes[0]->cellFunctions, nullptr);
    EXPECT_EQ(m->meshes[0]->vertexFunctionCount, 2);
    EXPECT_TRUE(m->cellFunctionNames.isEmpty());
}

struct RefusedCorners
{
    const char *what;
    // Damages a model that could otherwise be converted. A plain function pointer will do because
    // the lambdas capture nothing.
    void (*spoil)(ModelClass &);
};

class CornerRefusalTest : public ::testing::TestWithParam<RefusedCorners>
{
};

// A refusal must come before the first change, or the model would be left half converted. Each
// case breaks one condition, and the model must afterwards look as it did when the call was made.
TEST_P(CornerRefusalTest, NothingChanges)
{
    auto m = cornerModel({cornerMesh(0)});
    GetParam().spoil(*m);
    // Taken after the damage and not before, because some cases alter the very things compared:
    // one removes two names, another removes the mesh.
    const int vertices = m->meshes.isEmpty() ? 0 : m->meshes[0]->CountOfVertices;
    const QStringList names = m->cellFunctionNames;
    EXPECT_FALSE(m->cellFuncsToVertFuncs());
    if (!m->meshes.isEmpty()) {
        EXPECT_EQ(m->meshes[0]->CountOfVertices, vertices);
    }
    EXPECT_EQ(m->cellFunctionNames, names);
    EXPECT_EQ(m->vertexFunctionNames, QStringList({"v"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CornerRefusalTest,
    ::testing::Values(
        RefusedCorners{"five names", [](ModelClass &m) { m.cellFunctionNames.removeLast(), m.cellFunctionNames.removeLast(); }},
        RefusedCorners{"five values", [](ModelClass &m) { m.meshes[0]->cellFunctionCount = 5; }},
        RefusedCorners{"a quadrilateral too",
                       [](ModelClass &m) {
                           // The triangles are still fine here. A single cell of another code is
                           // enough for a refusal, since the six values describe three corners.
                           MeshClass *mesh = m.meshes[0];
                           mesh->cellCount[4] = 1;
                           mesh->cellVertices[4] = static_cast<int *>(calloc(4, sizeof(int)));
                       }},
        RefusedCorners{"a second mesh without functions",
                       [](ModelClass &m) {
                           // The first mesh could be converted and the second, which has no
                           // functions, cannot. Checking and converting mesh by mesh would already
                           // have changed the first one, so all meshes have to be checked
                           // beforehand.
                           m.meshes.append(makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}}).release());
                       }},
        RefusedCorners{"no mesh", [](ModelClass &m) { qDeleteAll(m.meshes), m.meshes.clear(); }}),
    orvix::test::NameBy<&RefusedCorners::what>());

// ---- splice ---------------------------------------------------------------------------

struct DigitsCase
{
    double eps;
    int digits;
};

class SpliceDigitsTest : public ::testing::TestWithParam<DigitsCase>
{
};

// The tolerance becomes a number of decimals: how often eps is multiplied by ten until it reaches
// 1. 0.0003 needs four steps (0.003, 0.03, 0.3, 3) and 0.25 needs one. A value of 1 or more needs
// none, the count stops at 17, and zero, negative or NaN input gives -1.
TEST_P(SpliceDigitsTest, MultiplicationsByTenToReachOne)
{
    EXPECT_EQ(derived::spliceDigits(GetParam().eps), GetParam().digits) << GetParam().eps;
}

INSTANTIATE_TEST_SUITE_P(Values, SpliceDigitsTest,
                         ::testing::Values(DigitsCase{0.1, 1}, DigitsCase{0.01, 2}, DigitsCase{0.001, 3},
                                           DigitsCase{0.0003, 4}, DigitsCase{5, 0}, DigitsCase{1, 0},
                                           DigitsCase{0.25, 1}, DigitsCase{1e-30, 17}, DigitsCase{0, -1},
                                           DigitsCase{-0.5, -1},
                                           DigitsCase{std::numeric_limits<double>::quiet_NaN(), -1}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("eps", c.eps);
    });

struct KeyCase
{
    _DREAL3 a, b;
    int digits;
    // Whether the two points are expected to fall on the same key, and so to merge.
    bool same;
};

class SpliceKeyTest : public ::testing::TestWithParam<KeyCase>
{
};

// Points merge when their coordinates round to the same decimals, not when their distance is below
// a limit. With three decimals -0.0004 and 0.0004 meet at 0.000, while 0.0004 and 0.0006 would
// part into 0.000 and 0.001.
TEST_P(SpliceKeyTest, AbsoluteTolerance)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(derived::spliceKey(c.a, c.digits) == derived::spliceKey(c.b, c.digits), c.same)
        << derived::spliceKey(c.a, c.digits) << " / " << derived::spliceKey(c.b, c.digits);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SpliceKeyTest,
    ::testing::Values(KeyCase{{1000.2, 0, 0}, {1000.4, 0, 0}, 3, false},  // large values keep their decimals
                      KeyCase{{1000.2, 0, 0}, {1000.2004, 0, 0}, 3, true},
                      KeyCase{{-0.0, 0, 0}, {0, 0, 0}, 3, true},            // the two zeros meet
                      KeyCase{{-0.0004, 0, 0}, {0.0004, 0, 0}, 3, true},
                      KeyCase{{0, -0.0, 0}, {0, 0, 0}, 0, true},
                      KeyCase{{-0.6, 0, 0}, {0, 0, 0}, 0, false},
                      KeyCase{{1, 11, 0}, {11, 1, 0}, 0, false},            // parts cannot run together
                      KeyCase{{0.1234, 5, 6}, {0.1231, 5, 6}, 3, true},
                      KeyCase{{0.1234, 5, 6}, {0.1234, 5, 6.001}, 3, false}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.a.x, c.a.y, c.a.z, "and", c.b.x, c.b.y, c.b.z, "digits", c.digits);
    });

namespace {

// What printf writes, with -0 as 0 and the decimal mark a point whatever the
// locale: the meaning of the splice key.
std::string printed(double v, int digits)
{
    // Large enough for the longest text: the largest double has 309 digits before the point, to
    // which a sign, the point, 17 decimals and the closing zero are added.
    char text[400];
    snprintf(text, sizeof text, "%.*f", digits, v);
    std::string s = text;
    std::replace(s.begin(), s.end(), ',', '.');
    // Drops the sign when nothing but zeros and the point follow, so -0.0004 with three decimals
    // becomes 0.000. The text of a negative infinity contains letters and keeps its sign.
    if (s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos)
        s.erase(0, 1);
    return s;
}

// A count of units of the last decimal written out in fixed point.
std::string spelled(long long units, int digits)
{
    std::string s = std::to_string(units < 0 ? -units : units);
    // Pads with zeros until one digit is left in front of the point: 5 units at three decimals
    // become 0005 and then 0.005.
    if (int(s.size()) <= digits)
        s.insert(0, size_t(digits + 1) - s.size(), '0');
    if (digits > 0)
        s.insert(s.size() - size_t(digits), ".");
    return units < 0 ? "-" + s : s;
}

// True when the digits of the printed text, read as one integer, exceed the
// largest 64-bit count.
bool beyond64Bits(const std::string &text)
{
    std::string digits;
    for (char c : text)
        if (isdigit(static_cast<unsigned char>(c)))
            digits += c;
    // For a text of zeros find_first_not_of returns npos; the minimum turns that into the full
    // length, so the string ends up empty and counts as small.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    const std::string largest = std::to_string(std::numeric_limits<long long>::max());
    // Without leading zeros a longer number is the larger one, and numbers of equal length order
    // like their text. The limit has 19 digits: 10 written with 17 decimals also has 19 and fits,
    // 100 has 20 and does not.
    return digits.size() != largest.size() ? digits.size() > largest.size() : digits > largest;
}

// Gathers zeros of both signs, halves, subnormal numbers, values around 64 bits, infinities and
// NaN, and adds computed values near rounding limits and at many scales.
std::vector<double> keyValues()
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.0625, 0.05, 0.15, 1000.2,
                                  5e-324, -1e-310, 2.2250738585072014e-308, 1e22, 9007199254740993.0,
                                  9.2233720368547758e18, 18446744073709549568.0, 0x1p64, -0x1p64, 1e300,
                                  -1.7976931348623157e308, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    // Exact ties at every number of decimals: k + 1/2 units of the last one.
    for (int d = 0; d <= 17; ++d)
        for (int k : {0, 1, 2, 3, 7, 12344})
            values.push_back((k + 0.5) / std::pow(10.0, d));
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    uint64_t seed = 99;
    auto next = [&seed] { return seed = seed * 6364136223846793005ull + 1442695040888963407ull; };
    for (int i = 0; i < 3000; ++i) {
        // Mantissas at every scale from far below a unit to beyond 64 bits.
        const uint64_t r = next();
        // The shift leaves 53 bits, which a double holds exactly. The exponent added is at most
        // 19, so the largest values come close to 2 to the power 72, beyond what a 64-bit count
        // can hold.
        values.push_back(std::ldexp(double(r >> 11), int(next() % 140) - 120) * (r & 1 ? -1 : 1));
    }
    return values;
}

}  // namespace

TEST(SpliceKey, NumericKeyIsExactlyThePrintedText)
{
    // Two vertices merge when their keys are equal, so the numbers must
    // spell the printed text exactly, rounding of ties included, and give up
    // only where the text has no 64-bit count.
    const std::vector<double> values = keyValues();
    for (int digits = 0; digits <= 17; ++digits)
        for (double v : values) {
            const std::string text = printed(v, digits);
            long long units = 0;
            // fixedUnits gives the coordinate as a count of units of the last decimal, or returns
            // false. Both outcomes are checked: a count must spell the printed text, and a refusal
            // is accepted only for a non-finite value or a text too large for the count.
            if (derived::fixedUnits(v, digits, &units)) {
                ASSERT_EQ(spelled(units, digits), text) << v << " " << digits;
            } else {
                ASSERT_TRUE(!std::isfinite(v) || beyond64Bits(text)) << v << " " << digits << " " << text;
            }
        }
    // The text key itself is the printed text of each coordinate.
    for (size_t i = 0; i + 2 < values.size(); i += 3)
        for (int digits : {0, 3, 17}) {
            // Three neighbouring values form one point, which mixes ordinary, huge and non-finite
            // coordinates in one key. The bar between the parts keeps 1, 11 and 11, 1 from giving
            // the same text.
            const _DREAL3 p{values[i], values[i + 1], values[i + 2]};
            ASSERT_EQ(derived::spliceKey(p, digits), printed(p.x, digits) + "|" + printed(p.y, digits) + "|"
                                                         + printed(p.z, digits));
        }
}

namespace {

// Two triangles over a shared edge whose two vertices are listed twice.
std::unique_ptr<ModelClass> seamModel()
{
    // Vertices 3 and 4 repeat the positions of 1 and 2, so the triangles meet in space but share
    // no vertex number.
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                         {{3, {0, 1, 2}}, {3, {3, 5, 4}}});
    // Every vertex has its own number as function value, and the attributes below hold their own
    // index. After a splice the values tell which old vertex each new one came from.
    meshtest::setVertexFunctions(*mesh, {{0, 1, 2, 3, 4, 5}});
    mesh->attributeCount = 2;
    mesh->vertexAttributes = static_cast<float *>(malloc(12 * sizeof(float)));
    for (int i = 0; i < 12; ++i)
        mesh->vertexAttributes[i] = float(i);
    mesh->vertexSelection = static_cast<char *>(calloc(6, 1));
    // Marks the last vertex, which moves from 5 to 3 when the two doubles disappear; the mark has
    // to move with it.
    mesh->vertexSelection[5] = 1;
    mesh->borderEdges = static_cast<unsigned *>(calloc(2, sizeof(unsigned)));
    mesh->borderEdges[1] = 5;
    mesh->borderEdgeIndexCount = 2;
    auto m = modelOf({mesh.release()});
    m->pickMode = 1;
    m->pickZoneKind = 1;
    m->pickZone = 0;
    m->pickElement = 5;
    return m;
}

}  // namespace

// Old vertices 3 and 4 join 1 and 2, and 5 becomes 3, so the second triangle turns from 3 5 4 into
// 1 3 2. The first vertex at a position supplies the data that is kept: attributes 10 and 11 of
// old vertex 5 follow directly after those of vertex 2.
TEST(Splice, SharedEdgeVerticesMergeInFirstAppearanceOrder)
{
    auto m = seamModel();
    ASSERT_TRUE(m->splice(0.001));
    const MeshClass &mesh = *m->meshes[0];
    EXPECT_EQ(points(mesh), (std::vector<std::vector<double>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    EXPECT_EQ(cornersOf(mesh, 3), std::vector<int>({0, 1, 2, 1, 3, 2}));
    // What is stored per vertex follows its vertex.
    EXPECT_EQ(vertexValues(mesh, 0), std::vector<double>({0, 1, 2, 5}));
    ASSERT_EQ(mesh.attributeCount, 2);
    EXPECT_EQ(std::vector<float>(mesh.vertexAttributes, mesh.vertexAttributes + 8),
              std::vector<float>({0, 1, 2, 3, 4, 5, 10, 11}));
    EXPECT_EQ(std::vector<char>(mesh.vertexSelection, mesh.vertexSelection + 4), std::vector<char>({0, 0, 0, 1}));
    // Border edges and the pick name old vertex numbers.
    EXPECT_EQ(mesh.borderEdges, nullptr);
    // The count must drop to 0 together with the array, or a reader would trust a length without
    // data behind it.
    EXPECT_EQ(mesh.borderEdgeIndexCount, 0);
    EXPECT_EQ(m->pickElement, -1);
    EXPECT_EQ(m->pickMode, -1);
    EXPECT_EQ(m->prepareData(), 0);
}

// The doubles are moved apart by 0.01, ten times the tolerance. The call still returns true, so
// true means that the tolerance was accepted, not that something merged.
TEST(Splice, NothingCloseLeavesTheMeshAsItWas)
{
    auto m = seamModel();
    m->meshes[0]->xyz[3].x = 1.01;
    m->meshes[0]->xyz[4].y = 0.99;
    const _DREAL3 *before = m->meshes[0]->xyz;
    ASSERT_TRUE(m->splice(0.001));
    // The same pointer shows that the coordinate array was not even replaced. With vertex numbers
    // unchanged the border edges and the pick still hold, and they must be kept.
    EXPECT_EQ(m->meshes[0]->xyz, before);
    EXPECT_EQ(m->meshes[0]->CountOfVertices, 6);
    EXPECT_EQ(cornersOf(*m->meshes[0], 3), std::vector<int>({0, 1, 2, 3, 5, 4}));
    EXPECT_EQ(m->pickElement, 5);
    EXPECT_NE(m->meshes[0]->borderEdges, nullptr);
}

TEST(Splice, UnitEdgesNearAThousandDoNotCollapse)
{
    // A strip of unit squares far from the origin, spliced at a quarter of
    // the edge as the command proposes.
    std::vector<_DREAL3> pts;
    std::vector<Cell> cells;
    for (int i = 0; i < 10; ++i) {
        pts.push_back({1000.0 + i, 1000.0, 1000.0});
        pts.push_back({1000.0 + i, 1001.0, 1000.0});
    }
    // Corners run around the square: lower left, lower right, upper right, upper left. Even
    // numbers are the lower row and odd ones the upper.
    for (int i = 0; i < 9; ++i)
        cells.push_back({4, {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1}});
    auto m = modelOf({makeMesh(pts, cells).release()});
    // 0.25 gives one decimal, and 1000.0 and 1001.0 differ there. A key with a fixed number of
    // significant digits would lose that difference far from the origin and collapse the strip.
    ASSERT_TRUE(m->splice(0.25));
    EXPECT_EQ(m->meshes[0]->CountOfVertices, 20);
}

// Vertices 1 and 2 both round to 1.000 and merge, which leaves the first triangle with corners 0 1
// 1. It stays in place, so the number of cells and their order do not change.
TEST(Splice, DegenerateCellsAreKept)
{
    auto m = modelOf({makeMesh({{0, 0, 0}, {1, 0, 0}, {1.0001, 0, 0}, {0, 1, 0}},
                               {{3, {0, 1, 2}}, {3, {0, 2, 3}}})
                          .release()});
    ASSERT_TRUE(m->splice(0.001));
    EXPECT_EQ(m->meshes[0]->CountOfVertices, 3);
    EXPECT_EQ(cornersOf(*m->meshes[0], 3), std::vector<int>({0, 1, 1, 0, 1, 2}));
}

// NaN is tried as well because every ordered comparison with it is false, so a check for eps <= 0
// alone would let it through. A refused call leaves vertices and pick untouched.
TEST(Splice, ToleranceOfZeroOrLessIsRefused)
{
    for (double eps : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        auto m = seamModel();
        EXPECT_FALSE(m->splice(eps)) << eps;
        EXPECT_EQ(m->meshes[0]->CountOfVertices, 6);
        EXPECT_EQ(m->pickElement, 5);
    }
}

namespace {

using orvix::test::fnv1a;

// FNV-1a over every array a splice rewrites or reorders.
uint64_t spliceHash(const MeshClass &m)
{
    // Each step continues from the previous hash, so the order of the arrays is part of the result
    // and must not change while recorded values depend on it.
    uint64_t h = fnv1a(orvix::test::fnvOffsetBasis, &m.CountOfVertices, sizeof m.CountOfVertices);
    // Hashing raw bytes is stricter than comparing keys: 0.0 and -0.0 share a key but differ in
    // their bytes, so the hash also shows which of the merged vertices was kept.
    h = fnv1a(h, m.xyz, sizeof(_DREAL3) * size_t(m.CountOfVertices));
    for (int c = 0; c < MeshClass::codeCount; ++c)
        if (m.cellVertices[c])
            h = fnv1a(h, m.cellVertices[c], sizeof(int) * size_t(m.cellCount[c] * MeshClass::verticesPerCell(c)));
    for (int f = 0; f < m.vertexFunctionCount; ++f)
        h = fnv1a(h, m.vertexFunctions[f], sizeof(double) * size_t(m.CountOfVertices));
    h = fnv1a(h, m.vertexAttributes, sizeof(float) * size_t(m.CountOfVertices * m.attributeCount));
    return fnv1a(h, m.vertexSelection, size_t(m.CountOfVertices));
}

// About three thousand corners of triangles, quadrilaterals and tetrahedra,
// each with corners of its own, over points that repeat with offsets just
// either side of where each decimal rounds, on both sides of zero, and a few
// far or non-finite coordinates.
std::unique_ptr<MeshClass> spliceSoup()
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // Several offsets sit close to half a unit of some decimal: 0.00049 stays below 0.0005 and
    // -0.00051 goes past it, so they round differently at three decimals.
    const double offsets[] = {0, 0.00049, -0.00051, 0.0049, 0.049, -0.26, 0.5, 2.5};
    std::vector<_DREAL3> base;
    // Forty points on a coarse lattice, with x from -1.5 to 1.5. Every third one has a z of -0.0,
    // so that zeros of both signs take part.
    for (int i = 0; i < 40; ++i)
        base.push_back({(i % 7 - 3) * 0.5, (i / 7 - 2) * 1.25, i % 3 == 0 ? -0.0 : 0.001 * i});
    base.insert(base.end(), {{1e20, 0, 0}, {-1e300, 1e-310, 0}, {inf, 0, 0}, {nan, 1, 1}, {-nan, 1, 1},
                             {9.2e15, -9.3e15, 0.0005}, {-inf, 0, 0}});
    std::vector<_DREAL3> pts;
    uint32_t seed = 7;
    for (int round = 0; round < 10; ++round)
        for (size_t b = 0; b < base.size(); ++b)
            for (double o : offsets) {
                // Unsigned arithmetic wraps around at 32 bits by definition, so the sequence is
                // the same on every platform.
                seed = seed * 1664525u + 1013904223u;
                // Picks one of the next five base points, which makes positions recur in an
                // irregular order. The modulo wraps the index at the end of the list.
                _DREAL3 p = base[(b + seed % 5) % base.size()];
                (seed >> 16) % 3 == 0 ? p.x += o : (seed >> 16) % 3 == 1 ? p.y -= o : p.z += o;
                pts.push_back(p);
            }
    std::vector<Cell> cells;
    // The codes take turns and use 3 + 4 + 4 corners per round. With 3760 points this ends two
    // points short of another tetrahedron, so the last two vertices belong to no cell and the
    // splice must cope with that.
    const int corners[] = {3, 4, 101};
    for (int v = 0, k = 0;; ++k) {
        const int code = corners[k % 3], per = MeshClass::verticesPerCell(code);
        if (v + per > int(pts.size()))
            break;
        Cell cell{code, {}};
        for (int c = 0; c < per; ++c)
            cell.vertices.push_back(v++);
        cells.push_back(cell);
    }
    auto mesh = makeMesh(pts, cells);
    std::vector<double> f0, f1;
    // The first function is the old vertex number and the second its sine. Both move with their
    // vertex, so keeping another member of a merged group changes the hash.
    for (size_t v = 0; v < pts.size(); ++v)
        f0.push_back(double(v)), f1.push_back(std::sin(double(v)));
    meshtest::setVertexFunctions(*mesh, {f0, f1});
    mesh->attributeCount = 3;
    mesh->vertexAttributes = static_cast<float *>(malloc(3 * pts.size() * sizeof(float)));
    mesh->vertexSelection = static_cast<char *>(malloc(pts.size()));
    for (size_t v = 0; v < pts.size(); ++v) {
        for (int a = 0; a < 3; ++a)
            mesh->vertexAttributes[3 * v + a] = float(v * 3 + a);
        mesh->vertexSelection[v] = char(v % 5 == 0);
    }
    return mesh;
}

struct PinnedSplice
{
    // Tolerance, the number of vertices left and the hash of the result. The count gives a
    // readable hint when the hash differs.
    double eps;
    int vertices;
    uint64_t hash;
};

}  // namespace

TEST(Splice, ResultOfAMixedSoupStaysAsItWas)
{
    // Recorded from the splice as it keyed vertices with printf; the key may
    // be computed any other way as long as exactly the same vertices merge.
    const PinnedSplice pinned[] = {
        {0.001, 802, 0x7c01f6a5ad80656bull}, {0.25, 403, 0xc313a4f09f4881c4ull},
        {5, 140, 0xb30443a87e7bcd24ull},     {1e-9, 945, 0xfcefd77eba372376ull},
        {1e-30, 945, 0xfcefd77eba372376ull},
    };
    for (const PinnedSplice &p : pinned) {
        // A new soup for each tolerance, because splice works in place and a second call would
        // start from merged vertices.
        auto m = modelOf({spliceSoup().release()});
        // 47 base points times 8 offsets times 10 rounds. If the generator is changed, this stops
        // the test before the hashes are compared with results of other input.
        ASSERT_EQ(m->meshes[0]->CountOfVertices, 3760);
        ASSERT_TRUE(m->splice(p.eps));
        const MeshClass &mesh = *m->meshes[0];
        EXPECT_EQ(mesh.CountOfVertices, p.vertices) << p.eps;
        EXPECT_EQ(spliceHash(mesh), p.hash) << p.eps;
    }
}

// ---- materials -------------------------------------------------------------------------------

struct MaterialCase
{
    // Mode 1 changes all cells of the old material, mode 2 those of them that are selected, and
    // mode 3 every selected cell whatever its material. Mode 4 changes nothing.
    int mode, oldMaterial, newMaterial;
    bool withSelection;
    std::vector<int> expected;
};

class ChangeMaterialTest : public ::testing::TestWithParam<MaterialCase>
{
};

// Cell 2 is selected but has material 2, cell 3 is selected with material 1, so modes 2 and 3 give
// different results: mode 2 changes cell 3 alone, mode 3 changes both.
TEST_P(ChangeMaterialTest, CellsThatTakeTheNewMaterial)
{
    const MaterialCase &c = GetParam();
    // Four triangles of materials 1, 1, 2, 1; the last two selected.
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                         {{3, {0, 1, 2}, 1}, {3, {0, 1, 2}, 1}, {3, {0, 1, 2}, 2}, {3, {0, 1, 2}, 1}}, true);
    if (c.withSelection)
        mesh->selectedCells = meshtest::byteTable(*mesh, {{3, {2, 3}}});
    auto m = modelOf({mesh.release()});
    m->changeMaterial(c.mode, c.oldMaterial, c.newMaterial);
    const int *mats = m->meshes[0]->cellMaterials[3];
    EXPECT_EQ(std::vector<int>(mats, mats + 4), c.expected);
    // Holds in every case, including those where no cell changed: the call asks for new colouring
    // without looking at the outcome.
    EXPECT_TRUE(m->rebuildColoring);
}

INSTANTIATE_TEST_SUITE_P(Modes, ChangeMaterialTest,
                         ::testing::Values(MaterialCase{1, 1, 5, true, {5, 5, 2, 5}},
                                           MaterialCase{2, 1, 5, true, {1, 1, 2, 5}},
                                           MaterialCase{3, 0, 5, true, {1, 1, 5, 5}},
                                           MaterialCase{4, 1, 5, true, {1, 1, 2, 1}},
                                           // Without a selection table the selection modes do nothing.
                                           MaterialCase{2, 1, 5, false, {1, 1, 2, 1}},
                                           MaterialCase{3, 0, 5, false, {1, 1, 2, 1}},
                                           MaterialCase{1, 1, 5, false, {5, 5, 2, 5}}),
    [](const auto &info) {
        const auto &c = info.param;
        // The flag belongs in the name because modes 1, 2 and 3 appear both with and without a
        // selection table, and equal test names are not allowed.
        return orvix::test::caseName("mode", c.mode, "from", c.oldMaterial, "to", c.newMaterial, orvix::test::flag(!c.withSelection, "noSelection"));
    });

TEST(ChangeMaterial, MeshWithoutMaterialsIsLeftAlone)
{
    auto m = stripModel();
    // A selected cell is present, so the missing material table is the one reason for nothing to
    // happen. Neither call may create that table on the way.
    m->meshes[0]->selectedCells = meshtest::byteTable(*m->meshes[0], {{3, {0}}});
    m->setSelectionMaterial(3);
    m->replaceMaterial(0, 3);
    EXPECT_EQ(m->meshes[0]->cellMaterials, nullptr);
}
