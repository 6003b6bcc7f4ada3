// Slices of the structured zone and the way back from a display triangle to
// its cell: for the surface and every slice combination each triangle must
// lie on a face of the cell the pick names, and the cell-coloured texture
// coordinates must be that cell's value.

#include "grid_fixture.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace gridtest;

namespace {

// Checks slice building, picking and colouring by working out the expected answer from the node
// coordinates and comparing it with the grid's arrays. The parameterised tests run over the shapes
// of the fixture and, for each, over combinations of absent, first, middle and last planes, with a
// fresh grid per combination. Order matters: triangles are built first, and the slice indices used
// for building are passed again to the pick and the slice texture coordinates, because a triangle
// number means nothing without them. The plain tests at the end pin single cases: last planes,
// indices out of range, missing functions and equal range ends.
struct Slices
{
    // Node plane indices, not cell layers; a negative value means no slice in that direction.
    int i, j, k;
};

// -1, the first, a middle and the last node plane of each direction (a
// one-node direction has only plane 0).
std::vector<int> sliceChoices(int n)
{
    // For n = 5 this gives -1, 0, 2, 4; for n = 2 the middle and last planes are both 1, and for n
    // = 1 three entries are 0. Such repeats must go, or the same combination would be tested
    // again, and unique only drops neighbours, hence the sort.
    std::vector<int> c = {-1, 0, n / 2, n - 1};
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
    return c;
}

std::vector<Slices> allSliceCombinations(const Shape &s)
{
    // The 3x4x5 grid has four choices in each direction, so 64 combinations; the 2x2x2 grid has
    // 27. The first is always -1, -1, -1, which the triangle tests take as the whole surface.
    std::vector<Slices> out;
    for (int i : sliceChoices(s.I))
        for (int j : sliceChoices(s.J))
            for (int k : sliceChoices(s.K))
                out.push_back({i, j, k});
    return out;
}

// Looks only at the sign: an index past the last plane still counts as a slice here, although the
// grid treats it as absent.
bool noSlice(const Slices &c) { return c.i < 0 && c.j < 0 && c.k < 0; }

// Builds the triangles of the surface or of the slices; false when there are
// none to build.
bool buildTriangles(GridClass &g, const Slices &c)
{
    // Both builders return 0 on success. The callers skip a combination on any other result, so a
    // builder that wrongly refuses a shape would not fail those tests.
    const int result = noSlice(c) ? g.constructTriangles() : g.intersectIJK(c.i, c.j, c.k);
    return result == 0;
}

// The centroid of triangle t in node-index space.
std::array<double, 3> centroid(const GridClass &g, int t)
{
    // Dividing by the node spacing 1, 10, 100 turns coordinates into indices: corners at y = 20,
    // 20, 30 average to 2.333. Half of a unit quad has its centroid a third of a cell away from
    // the nearest sides, so within the plane of the quad only one cell can contain it.
    std::array<double, 3> m = {0, 0, 0};
    const double scale[3] = {1, 10, 100};
    for (int v = 0; v < 3; ++v)
        for (int x = 0; x < 3; ++x)
            m[x] += g.triangleVertices[9 * t + 3 * v + x] / scale[x] / 3;
    return m;
}

// The point lies in the node box of cell (i, j, k) and on one of its faces.
::testing::AssertionResult onFaceOfCell(const Shape &s, const std::array<double, 3> &p, int i, int j, int k)
{
    const int n[3] = {s.I, s.J, s.K};
    const int cell[3] = {i, j, k};
    bool onFace = false;
    for (int a = 0; a < 3; ++a) {
        // A direction with one node still has one layer, index 0.
        const int cells = std::max(n[a] - 1, 1);
        if (cell[a] < 0 || cell[a] >= cells)
            return ::testing::AssertionFailure() << "cell index " << cell[a] << " outside 0.." << cells - 1;
        // With one node lo and hi are both 0, so any point of a sheet is on a face in that
        // direction. The tolerance only absorbs the rounding of the thirds.
        const double lo = cell[a], hi = std::min(cell[a] + 1, n[a] - 1);
        if (p[a] < lo - 1e-6 || p[a] > hi + 1e-6)
            return ::testing::AssertionFailure()
                   << "centroid " << p[0] << "," << p[1] << "," << p[2] << " outside cell " << i << "," << j
                   << "," << k;
        onFace = onFace || std::abs(p[a] - lo) < 1e-6 || std::abs(p[a] - hi) < 1e-6;
    }
    if (!onFace)
        return ::testing::AssertionFailure() << "centroid inside cell " << i << "," << j << "," << k;
    return ::testing::AssertionSuccess();
}

class GridPick : public ::testing::TestWithParam<Shape>
{
protected:
    // A member, so that poisoning is on before a test body builds its first array and off again
    // when the test ends, even after a failed ASSERT.
    Poison poison;
};

std::string sliceName(const Slices &c)
{
    // Gives for example "slices -1 0 2", which names the failing combination in the trace.
    return QString("slices %1 %2 %3").arg(c.i).arg(c.j).arg(c.k).toStdString();
}

}  // namespace

TEST_P(GridPick, everyTriangleLiesOnTheCellItPicks)
{
    const Shape s = GetParam();
    for (const Slices &c : allSliceCombinations(s)) {
        SCOPED_TRACE(sliceName(c));
        auto g = makeGrid(s);
        if (!buildTriangles(*g, c))
            continue;
        ASSERT_TRUE(allWritten(g->triangleVertices, 3LL * g->triangleVertexCount));
        for (int t = 0; t < g->triangleVertexCount / 3; ++t) {
            // Negative start values make a pick that leaves an index unset fail the range check in
            // onFaceOfCell.
            int i = -9, j = -9, k = -9;
            g->cellOfFace(i, j, k, t, c.i, c.j, c.k);
            ASSERT_TRUE(onFaceOfCell(s, centroid(*g, t), i, j, k)) << "triangle " << t;
        }
    }
}

TEST_P(GridPick, cellColoursAreTheValuesOfThePickedCells)
{
    const Shape s = GetParam();
    for (const Slices &c : allSliceCombinations(s)) {
        SCOPED_TRACE(sliceName(c));
        auto g = makeGrid(s, true);
        if (!buildTriangles(*g, c))
            continue;
        // Cell values run from 0 to the cell count less one, so this range maps them onto 0..1.
        const float max = float(g->cellCount() - 1);
        const int result = noSlice(c) ? g->constructSurfaceTexCoords(0, 0, max, 2)
                                      : g->constructSliceTexCoords(0, 0, max, c.i, c.j, c.k, 2);
        ASSERT_EQ(result, 0);
        ASSERT_TRUE(allWritten(g->texCoords, g->triangleVertexCount));
        // A single cell gives the range 0..0, for which the grid subtracts the minimum without
        // dividing; a divisor of 1 expects the same.
        const float range = max == 0 ? 1.0f : max;
        for (int t = 0; t < g->triangleVertexCount / 3; ++t) {
            int i, j, k;
            g->cellOfFace(i, j, k, t, c.i, c.j, c.k);
            // Cells are numbered with i fastest, then j, then k. In the 3x4x5 grid with its 2x3x4
            // cells, cell (1, 2, 3) is 1 + (2 + 3 * 3) * 2 = 23, the last one, and its coordinate
            // is 23 / 23 = 1.
            const int cell = i + (j + k * g->cellsJ()) * g->cellsI();
            for (int v = 0; v < 3; ++v)
                ASSERT_FLOAT_EQ(g->texCoords[3 * t + v], cell / range) << "triangle " << t;
        }
    }
}

TEST_P(GridPick, vertexColoursFollowTheirVertices)
{
    const Shape s = GetParam();
    const int kinds[] = {1, 0};  // only 2 means cell values
    for (int kind : kinds) {
        for (const Slices &c : allSliceCombinations(s)) {
            SCOPED_TRACE(sliceName(c) + " kind " + std::to_string(kind));
            auto g = makeGrid(s, true);
            if (!buildTriangles(*g, c))
                continue;
            const float max = float(g->CountOfVertices - 1);
            const int result = noSlice(c) ? g->constructSurfaceTexCoords(0, 0, max, kind)
                                          : g->constructSliceTexCoords(0, 0, max, c.i, c.j, c.k, kind);
            ASSERT_EQ(result, 0);
            // The function value is the node number, so the position of a vertex foretells its
            // colour: node (1, 2, 3) of the 3x4x5 grid is 1 + (2 + 3 * 4) * 3 = 43 and must give
            // 43 / 59.
            for (int v = 0; v < g->triangleVertexCount; ++v)
                ASSERT_FLOAT_EQ(g->texCoords[v], nodeNumber(s, decode(g->triangleVertices + 3 * v)) / max);
        }
    }
}

TEST_P(GridPick, slicePointsAreTheSliceNodes)
{
    const Shape s = GetParam();
    for (const Slices &c : allSliceCombinations(s)) {
        SCOPED_TRACE(sliceName(c));
        auto g = makeGrid(s);
        const int result = g->constructViewPointsIJK(c.i, c.j, c.k);
        if (noSlice(c)) {
            // No slice is reported as 7, nothing to build, rather than as success with an empty
            // list.
            EXPECT_EQ(result, 7);
            continue;
        }
        const Slices seen = c;
        // A node where slices cross is expected once per slice. Planes i = 1 and j = 2 of the
        // 3x4x5 grid hold 20 and 15 nodes, so 35 ids, with the 5 shared ones twice.
        std::multiset<int> expected;
        const int slice[3] = {seen.i, seen.j, seen.k};
        for (int k = 0; k < s.K; ++k)
            for (int j = 0; j < s.J; ++j)
                for (int i = 0; i < s.I; ++i) {
                    const Node n = {i, j, k};
                    for (int a = 0; a < 3; ++a)
                        if (n[a] == slice[a])
                            expected.insert(nodeNumber(s, n));
                }
        ASSERT_EQ(result, 0);
        ASSERT_EQ(g->viewPointCount, int(expected.size()));
        EXPECT_EQ(std::multiset<int>(g->viewPointIds, g->viewPointIds + g->viewPointCount), expected);
    }
}

TEST_P(GridPick, sliceLinesAppendTheSliceGrid)
{
    const Shape s = GetParam();
    for (const Slices &c : allSliceCombinations(s)) {
        SCOPED_TRACE(sliceName(c));
        auto g = makeGrid(s);
        g->constructBoundEdges();
        const auto outline = segmentsOf(g->edgeVertices, g->edgeVertexCount);
        const int before = g->edgeVertexCount;
        // The last argument is an offset in floats, three per vertex already present. The outline
        // must therefore be built first, and it must survive the append unchanged. Unlike the
        // other slice builders, this one returns 0 even with no slice.
        ASSERT_EQ(g->constructIntersectEdges(c.i, c.j, c.k, 3 * before), 0);
        ASSERT_TRUE(allWritten(g->edgeVertices, 3LL * g->edgeVertexCount));
        EXPECT_EQ(segmentsOf(g->edgeVertices, before), outline);
        // Every added segment joins neighbours inside a chosen slice, and
        // each segment of each slice is there once.
        std::map<Segment, int> expected;
        const int slice[3] = {c.i, c.j, c.k};
        const int n[3] = {s.I, s.J, s.K};
        for (int a = 0; a < 3; ++a) {
            if (slice[a] < 0)
                continue;
            for (int k = 0; k < s.K; ++k)
                for (int j = 0; j < s.J; ++j)
                    for (int i = 0; i < s.I; ++i)
                        for (int along = 0; along < 3; ++along) {
                            Node p = {i, j, k}, q = p;
                            // The test order matters: q only moves one node on once p is known to
                            // lie in the slice and the direction to run within it. Since q then
                            // follows p, the pair is already sorted as segmentsOf sorts its keys.
                            // A segment shared by two slices is counted twice.
                            if (along == a || p[a] != slice[a] || ++q[along] >= n[along])
                                continue;
                            ++expected[{p, q}];
                        }
        }
        EXPECT_EQ(segmentsOf(g->edgeVertices + 3 * before, g->edgeVertexCount - before), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GridPick, ::testing::ValuesIn(allShapes()), [](const auto &info) {
    const Shape &s = info.param;
    // Test names may hold only letters, digits and underscores, so the shape is spelled like
    // n3x4x5.
    return QString("n%1x%2x%3").arg(s.I).arg(s.J).arg(s.K).toStdString();
});

// ---------------------------------------------------------------------------

TEST(GridSlices, lastPlaneTakesTheLayerBeforeIt)
{
    auto g = makeGrid({3, 4, 5});
    struct Case
    {
        Slices slices;
        int i, j, k;
    } cases[] = {
        {{-1, -1, 4}, 0, 0, 3},  // k = K-1 → layer K-2
        {{-1, 3, -1}, 0, 2, 0},  // j = J-1 → layer J-2
        {{2, -1, -1}, 1, 0, 0},  // i = I-1 → layer I-2
        {{-1, -1, 2}, 0, 0, 2},  // inner planes take their own layer
    };
    for (const Case &c : cases) {
        int i, j, k;
        // No triangles have been built: the pick follows from the grid sizes and the slice indices
        // alone. Triangle 0 belongs to the first quad of the slice, so the other two indices are
        // 0.
        g->cellOfFace(i, j, k, 0, c.slices.i, c.slices.j, c.slices.k);
        EXPECT_EQ(std::vector<int>({i, j, k}), std::vector<int>({c.i, c.j, c.k})) << sliceName(c.slices);
    }
}

TEST(GridSlices, trianglesBeyondTheLastQuadPickNothing)
{
    auto g = makeGrid({3, 4, 5});
    ASSERT_EQ(g->constructTriangles(), 0);
    const int triangles = g->triangleVertexCount / 3;
    for (int t : {triangles, triangles + 7, -1}) {
        int i = -9, j = -9, k = -9;
        g->cellOfFace(i, j, k, t, -1, -1, -1);
        // The indices are reset to 0 rather than left at -9, so the result alone cannot be told
        // from a real pick of cell (0, 0, 0).
        EXPECT_EQ(std::vector<int>({i, j, k}), std::vector<int>({0, 0, 0})) << t;
    }
}

TEST(GridSlices, slicesOutsideTheNodeRangeAreAbsent)
{
    auto g = makeGrid({3, 4, 5});
    // Each index is one past the last node plane of its direction, so no slice remains.
    EXPECT_EQ(g->constructViewPointsIJK(3, 4, 5), 7);
    ASSERT_EQ(g->constructBoundEdges(), 0);
    const int before = g->edgeVertexCount;
    EXPECT_EQ(g->constructIntersectEdges(3, -1, 99, 3 * before), 0);
    EXPECT_EQ(g->edgeVertexCount, before);
    ASSERT_EQ(g->intersectIJK(7, 1, -1), 0);
    // Plane j = 1 has 2 x 4 quads of two triangles, 48 vertices in all. The pick below must ignore
    // i = 7 in the same way, or triangle 0 would be looked up in the wrong slice.
    EXPECT_EQ(g->triangleVertexCount, 6 * 2 * 4);  // slice j = 1 only
    int i, j, k;
    g->cellOfFace(i, j, k, 0, 7, 1, -1);
    EXPECT_EQ(j, 1);
}

namespace {
// Kept at namespace scope because a Qt message handler is a plain function and cannot capture a
// local list.
QStringList debugLines;
void keepDebugLines(QtMsgType, const QMessageLogContext &, const QString &msg) { debugLines << msg; }
}  // namespace

TEST(GridSlices, noSliceIsNothingToBuild)
{
    auto g = makeGrid({3, 4, 5});
    debugLines.clear();
    const QtMessageHandler old = qInstallMessageHandler(keepDebugLines);
    const int result = g->intersectIJK(-1, -1, -1);
    // The old handler goes back before the checks, so only messages of the one call are collected
    // and later tests log as usual.
    qInstallMessageHandler(old);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(g->triangleVertexCount, 0);
    EXPECT_TRUE(debugLines.contains("Error in function: intersectIJK")) << debugLines.join("|").toStdString();
}

TEST(GridSlices, texCoordsOfAMissingFunctionAreZero)
{
    Poison poison;
    auto g = makeGrid({3, 4, 5}, true);
    ASSERT_EQ(g->constructTriangles(), 0);
    for (int kind : {0, 1, 2}) {
        // The grid has one vertex and one cell function, so 1 is just past the end and -1 before
        // the start. Both must still succeed and fill the array.
        for (int function : {1, -1}) {
            ASSERT_EQ(g->constructSurfaceTexCoords(function, 0, 10, kind), 0);
            // Comes before the maximum because comparisons with NaN are false and could hide
            // unwritten entries.
            ASSERT_TRUE(allWritten(g->texCoords, g->triangleVertexCount));
            EXPECT_EQ(*std::max_element(g->texCoords, g->texCoords + g->triangleVertexCount), 0.0f);
        }
    }
}

// Coordinates are built for the triangles the grid holds: the slice builder
// over surface triangles (or the other way round) must not run past them.
TEST(GridSlices, texCoordsForOtherTrianglesStayInside)
{
    Poison poison;
    auto g = makeGrid({4, 4, 4}, true);
    ASSERT_EQ(g->intersectIJK(1, -1, -1), 0);
    // The slice i = 1 holds 9 quads, 54 vertices, while the surface of this grid has 54 quads, 324
    // vertices; the surface builder has to stop at the 54 present.
    ASSERT_EQ(g->constructSurfaceTexCoords(0, 0, 63, 1), 0);
    EXPECT_TRUE(allWritten(g->texCoords, g->triangleVertexCount));
    ASSERT_EQ(g->constructTriangles(), 0);
    // The opposite case: three slices account for only 162 of the 324 surface vertices, yet the
    // rest must be written too.
    ASSERT_EQ(g->constructSliceTexCoords(0, 0, 63, 1, 2, 3, 1), 0);
    EXPECT_TRUE(allWritten(g->texCoords, g->triangleVertexCount));
    g->triangleVertexCount = 0;
    EXPECT_EQ(g->constructSliceTexCoords(0, 0, 63, 1, 2, 3, 1), 7);
}

TEST(GridSlices, equalRangeEndsGiveTheOffsetItself)
{
    auto g = makeGrid({2, 2, 2}, true);
    ASSERT_EQ(g->constructTriangles(), 0);
    // With min = max = 3 there is no range to divide by, so node 0 gives -3 and node 7 gives 4,
    // neither scaled nor clamped.
    ASSERT_EQ(g->constructSurfaceTexCoords(0, 3, 3, 1), 0);
    for (int v = 0; v < g->triangleVertexCount; ++v)
        EXPECT_FLOAT_EQ(g->texCoords[v], nodeNumber({2, 2, 2}, decode(g->triangleVertices + 3 * v)) - 3.0f);
}
