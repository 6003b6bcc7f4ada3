// Selection tools of meshes: frustum, cells from vertices, selected faces
// and triangles, border edges and growth by layers.

#include "mesh_fixture.h"
#include "common/casename.h"

#include <gtest/gtest.h>

using namespace meshtest;

namespace {

// ---- frustum -------------------------------------------------------------------

// A frustum whose near rectangle (z = 1) is [0, 1]^2 and whose far rectangle
// (z = -1) is [-1, 2]^2, in the stored layout: corners near/far in turn for
// the window corners (x0, y0), (x1, y0), (x1, y1), (x0, y1), each z, y, x.
std::vector<double> perspectiveFrustum()
{
    // The side faces slope: a cross-section at height z spans from -(1 - z) / 2 to 1 + (1 - z) / 2
    // in both x and y. At z = 0.5 that is [-0.25, 1.25], at z = -0.5 it is [-0.75, 1.75].
    const double nearRect[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const double farRect[4][2] = {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}};
    std::vector<double> f;
    for (int c = 0; c < 4; ++c) {
        // Near comes before far within a corner, so the eight corners give 24 doubles. Swapping
        // the pairs would turn the volume inside out for a reader of this layout.
        for (const auto &[rect, z] : {std::pair{nearRect, 1.0}, std::pair{farRect, -1.0}}) {
            f.push_back(z);
            f.push_back(rect[c][1]);
            f.push_back(rect[c][0]);
        }
    }
    return f;
}

TEST(MeshFrustum, VerticesInsideThePickingVolume)
{
    struct Row
    {
        _DREAL3 p;
        bool inside;
    };
    // The pairs of rows that differ only in the sign of z test the slope of the sides. At x = 1.5
    // the point is within the limit 1.75 at z = -0.5 but beyond 1.25 at z = 0.5; y = -0.6 does the
    // same against -0.75 and -0.25. The point at z = 1 and x = 0 shows that the boundary counts as
    // inside.
    const Row rows[] = {
        {{0.5, 0.5, 0}, true},
        {{1.5, 0.5, -0.5}, true},   // the far part is wider
        {{1.5, 0.5, 0.5}, false},   // but the near part is not
        {{0.5, -0.6, -0.5}, true},
        {{0.5, -0.6, 0.5}, false},
        {{0.5, 0.5, 1.5}, false},   // in front of the near plane
        {{0.5, 0.5, -1.5}, false},  // behind the far plane
        {{0, 0.5, 1}, true},        // on two sides at once
        {{-3, 0.5, 0}, false},
    };
    std::vector<_DREAL3> pts;
    for (const Row &r : rows)
        pts.push_back(r.p);
    auto mesh = makeMesh(pts, {});
    const std::vector<double> frustum = perspectiveFrustum();
    // The return value is the number of vertices inside, here 4, so the expectation is counted
    // from the table and follows it when rows are added.
    int expected = 0;
    for (const Row &r : rows)
        expected += r.inside;
    EXPECT_EQ(expected, mesh->selectVerticesInFrustum(frustum.data()));
    ASSERT_NE(nullptr, mesh->vertexSelection);
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].inside, mesh->vertexSelection[i] != 0) << i;
}

// ---- cells from vertices -------------------------------------------------------

// Four triangles: 0 wholly selected and visible, 1 partly selected, 2 not
// selected, 3 wholly selected but hidden.
std::unique_ptr<MeshClass> cellsFixture(bool massSelect, const std::vector<int> &preselected, bool withTable)
{
    // The eight points coincide because the selection rules look only at indices and flags, not at
    // positions.
    std::vector<_DREAL3> pts(8, _DREAL3{0, 0, 0});
    auto mesh = makeMesh(pts, {{3, {0, 1, 2}}, {3, {2, 3, 4}}, {3, {4, 5, 6}}, {3, {0, 7, 1}}});
    // Allocated with the C allocator, as one of the tests below releases this array with
    // std::free. One byte per vertex, zeroed, so vertices not listed are unselected.
    mesh->vertexSelection = static_cast<char *>(std::calloc(8, 1));
    for (int v : {0, 1, 2, 7})
        mesh->vertexSelection[v] = 1;
    // Triangle 3 is missing from the visible table, which is what hides it.
    mesh->visibleCells = byteTable(*mesh, {{3, {0, 1, 2}}});
    mesh->massSelect = massSelect;
    if (withTable)
        mesh->selectedCells = byteTable(*mesh, {{3, preselected}});
    return mesh;
}

// The result counts the cells that satisfy the vertex rule, whether or not they are visible or
// change state. With the all-vertices rule, cells 0 and 3 match and the result is 2, even where
// visibleOnly leaves just cell 0 selected.
TEST(MeshCellsFromVertices, RuleVisibilityAccumulationAndDeselection)
{
    struct Row
    {
        // With all set, each vertex of a cell must be selected; otherwise one is enough, which
        // also brings in cell 1 through vertex 2. The flag mass makes the call change the existing
        // selection instead of replacing it.
        bool all, visibleOnly, mass, deselect;
        std::vector<int> selected;
        int result;
    };
    // Also given to the replacing rows, where this earlier selection has to vanish: cell 2 appears
    // in none of their results.
    const std::vector<int> before = {1, 2, 3};
    const Row rows[] = {
        // Replacing: the deselect flag plays no part.
        {true, false, false, false, {0, 3}, 2},
        {true, true, false, false, {0}, 2},
        {false, false, false, false, {0, 1, 3}, 3},
        {false, true, false, false, {0, 1}, 3},
        {false, true, false, true, {0, 1}, 3},
        // Accumulating onto cells 1, 2, 3.
        {true, false, true, false, {0, 1, 2, 3}, 2},
        {false, true, true, false, {0, 1, 2, 3}, 3},
        {true, false, true, true, {1, 2}, 2},
        {true, true, true, true, {1, 2, 3}, 2},  // the hidden cell keeps its state
        {false, false, true, true, {2}, 3},
        {false, true, true, true, {2, 3}, 3},
    };
    // A new mesh for each row, since the call uses up the vertex selection and alters the cell
    // table.
    for (const Row &r : rows) {
        auto mesh = cellsFixture(r.mass, before, true);
        EXPECT_EQ(r.result, mesh->selectCellsByVertices(r.all, r.visibleOnly, r.deselect));
        EXPECT_EQ(r.selected, setCells(mesh->selectedCells, *mesh, 3))
            << "all " << r.all << " visible " << r.visibleOnly << " mass " << r.mass << " deselect " << r.deselect;
        // The vertex selection is dropped by the call, so a second call needs a new one.
        EXPECT_EQ(nullptr, mesh->vertexSelection);
    }
}

TEST(MeshCellsFromVertices, AccumulatingWithoutATableStartsOne)
{
    auto mesh = cellsFixture(true, {}, false);
    // Cell 3 matches through its vertices and is counted, giving 3, but stays unselected because
    // it is hidden.
    EXPECT_EQ(3, mesh->selectCellsByVertices(false, true, false));
    EXPECT_EQ((std::vector<int>{0, 1}), setCells(mesh->selectedCells, *mesh, 3));
}

TEST(MeshCellsFromVertices, NoVertexSelectionSelectsNothing)
{
    auto mesh = cellsFixture(false, {}, false);
    // The array must be released before the pointer is cleared, or it would leak.
    std::free(mesh->vertexSelection);
    mesh->vertexSelection = nullptr;
    EXPECT_EQ(0, mesh->selectCellsByVertices(false, false, false));
    EXPECT_TRUE(setCells(mesh->selectedCells, *mesh, 3).empty());
}

// ---- selected faces and triangles ------------------------------------------------

const std::vector<_DREAL3> tetraPoints = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};

TEST(MeshSelectedFaces, SharedFaceOnceAndPolygonsAfterSolids)
{
    // The two tetrahedra share face 0, 1, 2, so together they have 4 + 4 - 1 = 7 distinct
    // triangles. The triangle 1, 3, 4 is a face of neither, so it adds one of its own.
    auto mesh = makeMesh(tetraPoints, {{101, {0, 1, 2, 3}}, {101, {0, 2, 1, 4}}, {3, {1, 3, 4}}, {4, {0, 1, 3, 4}}});
    struct Row
    {
        std::map<int, std::vector<int>> selected;
        // The vertex count is that of the drawn triangles: three for a triangle and six for a
        // quadrilateral split in two. The third row gives 5 * 3 + 1 * 6 = 21.
        int triangles, quads, vertices;
    };
    const Row rows[] = {
        {{{101, {0, 1}}}, 7, 0, 21},
        {{{101, {0}}}, 4, 0, 12},
        {{{101, {1}}, {3, {0}}, {4, {0}}}, 5, 1, 21},
        {{}, 0, 0, 0},
    };
    for (const Row &r : rows) {
        // One mesh serves these rows, so the earlier table is released first, and the rebuilt
        // counts must not include anything from the previous row.
        freeByteTable(mesh->selectedCells);
        mesh->selectedCells = byteTable(*mesh, r.selected);
        ASSERT_EQ(0, mesh->constructSelectedFaces());
        ASSERT_EQ(0, mesh->constructSelectedTriangles());
        EXPECT_EQ(r.triangles, mesh->selectedFaceCount[3]);
        EXPECT_EQ(r.quads, mesh->selectedFaceCount[4]);
        EXPECT_EQ(r.vertices, mesh->selectedVertexCount);
        // An empty selection leaves a null array, not an allocated one of length zero.
        EXPECT_EQ(r.vertices == 0, mesh->selectedVertices == nullptr);
    }
    // The selected triangle polygon is the last triangle, with its own normal.
    freeByteTable(mesh->selectedCells);
    mesh->selectedCells = byteTable(*mesh, {{101, {1}}, {3, {0}}});
    ASSERT_EQ(0, mesh->constructSelectedFaces());
    ASSERT_EQ(0, mesh->constructSelectedTriangles());
    // Three indices per triangle: skipping the four faces of the tetrahedron leads to the fifth
    // triangle.
    const int *last = mesh->selectedFaces[3] + 3 * 4;
    EXPECT_EQ((std::vector<int>{1, 3, 4}), std::vector<int>(last, last + 3));
    // Nine floats per triangle, one x, y, z normal for each of its three vertices. The normal is
    // scaled to unit length, so -2 is expected as -1.
    const float *n = mesh->selectedNormals + 9 * 4;
    // (3 - 1) x (4 - 1) = (-1, 0, 1) x (-1, 0, -1) = (0, -2, 0).
    EXPECT_FLOAT_EQ(0.0f, n[0]);
    EXPECT_FLOAT_EQ(-1.0f, n[1]);
    EXPECT_FLOAT_EQ(0.0f, n[2]);
    EXPECT_EQ(1.0f, mesh->selectedVertices[9 * 4]);  // x of vertex 1
}

TEST(MeshSelectedFaces, WithoutSelectionNothingRemains)
{
    auto mesh = makeMesh(tetraPoints, {{101, {0, 1, 2, 3}}});
    mesh->selectedCells = byteTable(*mesh, {{101, {0}}});
    ASSERT_EQ(0, mesh->constructSelectedFaces());
    ASSERT_EQ(0, mesh->constructSelectedTriangles());
    ASSERT_EQ(12, mesh->selectedVertexCount);
    // The arrays built above still exist here. Rebuilding with no selection has to succeed and
    // clear them, or the old highlight would remain.
    mesh->clearSelection();
    EXPECT_EQ(0, mesh->constructSelectedFaces());
    EXPECT_EQ(0, mesh->constructSelectedTriangles());
    EXPECT_EQ(0, mesh->selectedFaceCount[3]);
    EXPECT_EQ(nullptr, mesh->selectedFaces[3]);
    EXPECT_EQ(0, mesh->selectedVertexCount);
}

// ---- border edges ---------------------------------------------------------------

std::set<std::pair<unsigned, unsigned>> borderSet(const MeshClass &m)
{
    // The set hides the order of the edges and any duplicates, but not the order within an edge.
    // The expected pairs therefore have the lower index first, as in 2, 4 for the quadrilateral's
    // side from 4 to 2.
    std::set<std::pair<unsigned, unsigned>> out;
    for (int i = 0; i + 1 < m.borderEdgeIndexCount; i += 2)
        out.insert({m.borderEdges[i], m.borderEdges[i + 1]});
    return out;
}

// Edges 1-2 and 2-3 each belong to two polygons and drop out, which leaves six. Edge 4-5 is also
// an edge of the tetrahedron but remains a border, since solids are not counted.
TEST(MeshBorderEdges, EdgesUsedByOnePolygon)
{
    // Two triangles sharing 1-2, a quad 2, 3, 5, 4 beside them, and a
    // tetrahedron, which takes no part.
    std::vector<_DREAL3> pts(8, _DREAL3{0, 0, 0});
    auto mesh = makeMesh(pts, {{3, {0, 1, 2}, 1}, {3, {2, 1, 3}, 1}, {4, {2, 3, 5, 4}, 2}, {101, {4, 5, 6, 7}, 1}},
                         true);
    int vertices = -1;
    EXPECT_EQ(6, mesh->constructBorderEdges(vertices, false));
    EXPECT_EQ(-1, vertices);  // only the counting mode writes it
    const std::set<std::pair<unsigned, unsigned>> all = {{0, 1}, {0, 2}, {1, 3}, {3, 5}, {4, 5}, {2, 4}};
    EXPECT_EQ(all, borderSet(*mesh));
    // Two indices per edge. Checked apart from the set, which would not reveal an edge stored
    // twice.
    EXPECT_EQ(12, mesh->borderEdgeIndexCount);

    // Counting leaves the shown edges alone.
    EXPECT_EQ(6, mesh->constructBorderEdges(vertices, true));
    // The six border edges touch six distinct vertices, 0 to 5.
    EXPECT_EQ(6, vertices);
    EXPECT_EQ(all, borderSet(*mesh));

    struct Row
    {
        int material;
        std::set<std::pair<unsigned, unsigned>> edges;
    };
    // Only polygons of the given material are considered, so edge 2-3 becomes a border on both
    // sides of the change from material 1 to 2. Edge 1-2 stays inner to material 1. An unused
    // material gives no edges and a null array, even though the row before left one.
    const Row rows[] = {
        {1, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}},
        {2, {{2, 3}, {3, 5}, {4, 5}, {2, 4}}},
        {7, {}},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(int(r.edges.size()), mesh->constructBorderMaterialEdges(r.material));
        EXPECT_EQ(r.edges, borderSet(*mesh)) << r.material;
        EXPECT_EQ(r.edges.empty(), mesh->borderEdges == nullptr);
    }
}

TEST(MeshBorderEdges, TwoTrianglesAndMeshesWithoutMaterials)
{
    std::vector<_DREAL3> pts(4, _DREAL3{0, 0, 0});
    // The diagonal 0-2 is shared, so four edges and four vertices remain. The mesh is made without
    // materials, so asking for material 0 finds nothing.
    auto mesh = makeMesh(pts, {{3, {0, 1, 2}}, {3, {0, 2, 3}}});
    int vertices = 0;
    EXPECT_EQ(4, mesh->constructBorderEdges(vertices, true));
    EXPECT_EQ(4, vertices);
    EXPECT_EQ(nullptr, mesh->borderEdges);
    EXPECT_EQ(0, mesh->constructBorderMaterialEdges(0));
    EXPECT_EQ(nullptr, mesh->borderEdges);

    auto empty = makeMesh(pts, {});
    // A value other than zero shows that a mesh without polygons sets the count to zero, even with
    // counting mode off.
    vertices = 9;
    EXPECT_EQ(0, empty->constructBorderEdges(vertices, false));
    EXPECT_EQ(0, vertices);
}

// ---- growth by layers -----------------------------------------------------------

// A strip of six triangles; triangle i uses vertices i, i + 1, i + 2, so two
// triangles touch when their numbers differ by at most 2.
std::unique_ptr<MeshClass> strip()
{
    // The points zigzag between y = 0 and y = 1, with x growing by one every second vertex. The
    // vertex order of the triangles alternates to match, so that they face the same way.
    std::vector<_DREAL3> pts;
    for (int i = 0; i < 8; ++i)
        pts.push_back({double(i / 2), double(i % 2), 0});
    return makeMesh(pts, {{3, {0, 2, 1}}, {3, {1, 2, 3}}, {3, {2, 4, 3}}, {3, {3, 4, 5}}, {3, {4, 6, 5}},
                          {3, {5, 6, 7}}});
}

enum class Grow { Selection, Vertex, Cell };

// Without ringOnly the result is the sum of the counts after each layer, so cells found early are
// counted again: growing triangle 0 by two layers gives 3 + 5 = 8 for five selected cells. With
// ringOnly, only the last layer is selected and counted.
struct GrowthCase
{
    Grow variant;
    int layers;
    bool ringOnly;
    int result;
    std::vector<int> selected;
};

class MeshGrowth : public ::testing::TestWithParam<GrowthCase>
{
};

TEST_P(MeshGrowth, LayersAndRings)
{
    const GrowthCase &c = GetParam();
    auto mesh = strip();
    int result = -1;
    // The first layer differs between the variants. Growing a selection already adds neighbours,
    // while around a vertex it is the cells that use it, and around a cell it is the cell alone.
    switch (c.variant) {
    case Grow::Selection:
        // Starts from triangle 0.
        mesh->selectedCells = byteTable(*mesh, {{3, {0}}});
        result = mesh->growSelection(c.layers, c.ringOnly);
        break;
    case Grow::Vertex:
        result = mesh->selectVertexNeighbours(0, c.layers, c.ringOnly);
        break;
    case Grow::Cell:
        result = mesh->selectCellNeighbours(3, 2, c.layers, c.ringOnly);
        break;
    }
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.selected, setCells(mesh->selectedCells, *mesh, 3));
    // Vertex flags used while growing must not be left behind as a user's selection.
    EXPECT_EQ(nullptr, mesh->vertexSelection);
}

INSTANTIATE_TEST_SUITE_P(
    Strip, MeshGrowth,
    ::testing::Values(
        // From triangle 0: each layer adds the triangles sharing a vertex.
        GrowthCase{Grow::Selection, 1, false, 3, {0, 1, 2}},
        GrowthCase{Grow::Selection, 2, false, 3 + 5, {0, 1, 2, 3, 4}},
        GrowthCase{Grow::Selection, 3, false, 3 + 5 + 6, {0, 1, 2, 3, 4, 5}},
        GrowthCase{Grow::Selection, 1, true, 2, {1, 2}},
        GrowthCase{Grow::Selection, 2, true, 2, {3, 4}},
        GrowthCase{Grow::Selection, 3, true, 1, {5}},
        // Around vertex 0.
        GrowthCase{Grow::Vertex, 1, false, 1, {0}},
        GrowthCase{Grow::Vertex, 2, false, 1 + 3, {0, 1, 2}},
        GrowthCase{Grow::Vertex, 3, false, 1 + 3 + 5, {0, 1, 2, 3, 4}},
        GrowthCase{Grow::Vertex, 1, true, 1, {0}},
        GrowthCase{Grow::Vertex, 2, true, 2, {1, 2}},
        GrowthCase{Grow::Vertex, 3, true, 2, {3, 4}},
        // Around triangle 2; it counts once for itself and again when grown.
        GrowthCase{Grow::Cell, 1, false, 1, {2}},
        GrowthCase{Grow::Cell, 2, false, 1 + 5, {0, 1, 2, 3, 4}},
        GrowthCase{Grow::Cell, 3, false, 1 + 5 + 6, {0, 1, 2, 3, 4, 5}},
        GrowthCase{Grow::Cell, 1, true, 1, {2}},
        GrowthCase{Grow::Cell, 2, true, 4, {0, 1, 3, 4}},
        GrowthCase{Grow::Cell, 3, true, 1, {5}}),
    [](const auto &info) {
        // GoogleTest needs unique names within a suite, so the name combines the variant, the
        // layer count and the ring flag, which together tell the cases apart.
        const auto &c = info.param;
        return orvix::test::caseName(c.variant == Grow::Selection ? "selection" : c.variant == Grow::Vertex ? "vertex" : "cell", "layers", c.layers, orvix::test::flag(c.ringOnly, "ring"));
    });

TEST(MeshGrowthInput, OutOfRangeStartsChangeNothing)
{
    struct Row
    {
        const char *what;
        // A plain function pointer is enough because the lambdas below capture nothing; the mesh
        // is passed in.
        int (*call)(MeshClass &);
    };
    // The strip has triangles 0 to 5 and vertices 0 to 7, so 6 and 8 are the first indices past
    // the end.
    const Row rows[] = {
        {"cell past the end", [](MeshClass &m) { return m.selectCellNeighbours(3, 6, 2, false); }},
        {"negative cell", [](MeshClass &m) { return m.selectCellNeighbours(3, -1, 2, false); }},
        {"code of points", [](MeshClass &m) { return m.selectCellNeighbours(1, 0, 2, false); }},
        {"code out of range", [](MeshClass &m) { return m.selectCellNeighbours(110, 0, 2, false); }},
        {"code without cells", [](MeshClass &m) { return m.selectCellNeighbours(4, 0, 2, false); }},
        {"no layers", [](MeshClass &m) { return m.selectCellNeighbours(3, 0, 0, false); }},
        {"vertex past the end", [](MeshClass &m) { return m.selectVertexNeighbours(8, 2, false); }},
        {"negative vertex", [](MeshClass &m) { return m.selectVertexNeighbours(-3, 2, true); }},
        {"vertex, no layers", [](MeshClass &m) { return m.selectVertexNeighbours(0, -1, false); }},
        {"growth, no layers", [](MeshClass &m) { return m.growSelection(0, false); }},
    };
    for (const Row &r : rows) {
        auto mesh = strip();
        // Triangle 4 is selected beforehand, so a call that cleared or replaced the table would be
        // noticed, not just one that added cells.
        mesh->selectedCells = byteTable(*mesh, {{3, {4}}});
        EXPECT_EQ(0, r.call(*mesh)) << r.what;
        EXPECT_EQ(std::vector<int>{4}, setCells(mesh->selectedCells, *mesh, 3)) << r.what;
    }
    auto mesh = strip();
    EXPECT_EQ(0, mesh->growSelection(2, false));  // nothing selected to grow from
    // Growing from nothing must not create an empty table either.
    EXPECT_EQ(nullptr, mesh->selectedCells);
}

}  // namespace
