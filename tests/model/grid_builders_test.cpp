// The builders of the structured zone against an independent enumeration of
// what each shape must show: outline and surface lines, the outer triangles,
// the boundary points and the cell-function ranges.

#include "grid_fixture.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <set>

using namespace gridtest;

namespace {

// With a single node, index 0 is both the first and the last, so a flat direction is extreme
// everywhere.
bool isExtreme(int c, int n) { return c == 0 || c == n - 1; }

// Every segment between neighbouring nodes, as sorted pairs.
template <class Keep>
std::map<Segment, int> gridSegments(const Shape &s, Keep keep)
{
    const int n[3] = {s.I, s.J, s.K};
    std::map<Segment, int> m;
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < s.K; ++k)
            for (int j = 0; j < s.J; ++j)
                for (int i = 0; i < s.I; ++i) {
                    Node a = {i, j, k}, b = a;
                    // Steps to the next node along the axis and drops the segment if that node is
                    // outside. As b exceeds a in one coordinate only, the pair {a, b} is already
                    // sorted.
                    if (++b[axis] >= n[axis])
                        continue;
                    // The callback says how often the segment should be drawn. Zero leaves no
                    // entry, so the maps can be compared whole.
                    const int times = keep(a, axis);
                    if (times > 0)
                        m[{a, b}] += times;
                }
    return m;
}

// The outline: segments whose two other coordinates are both extreme.
std::map<Segment, int> expectedOutline(const Shape &s)
{
    // A 3 x 4 x 5 block has four lines in each direction, 4 * (2 + 3 + 4) = 36 segments. A 3 x 4 x
    // 1 sheet has 2 * 2 + 2 * 3 = 10, each counted once although its k plane is both first and
    // last.
    const int n[3] = {s.I, s.J, s.K};
    return gridSegments(s, [&](const Node &a, int axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        return isExtreme(a[b], n[b]) && isExtreme(a[c], n[c]) ? 1 : 0;
    });
}

// Surface lines: every segment of every outer face, once per face it lies
// on.  A face is a plane at an extreme of a direction whose two in-plane
// directions both have cells; a sheet has one such face, a line none.
std::map<Segment, int> expectedSurfaceLines(const Shape &s)
{
    const int n[3] = {s.I, s.J, s.K};
    return gridSegments(s, [&](const Node &a, int axis) {
        // A segment along i at j = 0, k = 0 of a 3 x 4 x 5 block lies on a j face and a k face and
        // counts twice. On a 3 x 4 x 1 sheet the j face has no cells along k, which leaves one.
        int faces = 0;
        for (int f = 0; f < 3; ++f) {
            if (f == axis || !isExtreme(a[f], n[f]))
                continue;
            const int u = (f + 1) % 3, v = (f + 2) % 3;
            if (n[u] >= 2 && n[v] >= 2)
                ++faces;
        }
        return faces;
    });
}

using Triangle = std::array<Node, 3>;

// Sorting forgets the order of the corners, so these maps compare which triangles exist and not
// their winding. The winding has its own test, GridWinding.
Triangle sortedTriangle(Node a, Node b, Node c)
{
    Triangle t = {a, b, c};
    std::sort(t.begin(), t.end());
    return t;
}

// The two triangles of every quad of the given node planes (axis, p), with
// the diagonal from the lowest corner.
std::map<Triangle, int> expectedTriangles(const Shape &s, const std::vector<std::pair<int, int>> &planes)
{
    const int n[3] = {s.I, s.J, s.K};
    std::map<Triangle, int> m;
    for (auto [axis, p] : planes) {
        // The two directions within the plane, in ascending order: 1 and 2 for i planes, 0 and 2
        // for j planes, 0 and 1 for k planes.
        const int u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
        for (int a = 0; a + 1 < n[u]; ++a)
            for (int b = 0; b + 1 < n[v]; ++b) {
                // The two digits are the steps along u and v. Both triangles hold c00 and c11, the
                // ends of the diagonal; a builder that split the quad along the other one would
                // produce different triples.
                Node c00{}, c10{}, c01{}, c11{};
                for (Node *c : {&c00, &c10, &c01, &c11})
                    (*c)[axis] = p;
                c00[u] = a, c00[v] = b;
                c10 = c00, c10[u] = a + 1;
                c01 = c00, c01[v] = b + 1;
                c11 = c10, c11[v] = b + 1;
                ++m[sortedTriangle(c00, c01, c11)];
                ++m[sortedTriangle(c00, c11, c10)];
            }
    }
    return m;
}

std::vector<std::pair<int, int>> outerPlanes(const Shape &s)
{
    const int n[3] = {s.I, s.J, s.K};
    std::vector<std::pair<int, int>> planes;
    for (int axis = 0; axis < 3; ++axis) {
        planes.push_back({axis, 0});
        // A direction with one node gives its plane once, or a sheet would be expected twice.
        // Planes without quads may stay in the list, since the loops of expectedTriangles then run
        // empty.
        if (n[axis] > 1)
            planes.push_back({axis, n[axis] - 1});
    }
    return planes;
}

// Reads the grid's own output back as node triples: nine floats to a triangle, three for each
// vertex. A triangle built twice shows as a count of 2 and fails the comparison.
std::map<Triangle, int> trianglesOf(const GridClass &g)
{
    std::map<Triangle, int> m;
    for (int t = 0; t + 2 < g.triangleVertexCount; t += 3) {
        const float *p = g.triangleVertices + 3 * t;
        ++m[sortedTriangle(decode(p), decode(p + 3), decode(p + 6))];
    }
    return m;
}

// Each normal is the unit normal of its triangle, the same for its three
// vertices.
void expectTriangleNormals(const GridClass &g)
{
    ASSERT_TRUE(allWritten(g.triangleNormals, 3LL * g.triangleVertexCount));
    for (int t = 0; t + 2 < g.triangleVertexCount; t += 3) {
        const float *p = g.triangleVertices + 3 * t;
        const float a[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]};
        const float b[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
        // The cross product follows the stored order of the vertices, so a normal pointing against
        // its triangle's winding fails too. A triangle without area would give 0 / 0, and the NaN
        // fails the comparison as well.
        double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        for (int v = 0; v < 3; ++v)
            for (int x = 0; x < 3; ++x)
                ASSERT_NEAR(g.triangleNormals[3 * (t + v) + x], c[x] / len, 1e-5) << "triangle " << t / 3;
    }
}

class GridShapes : public ::testing::TestWithParam<Shape>
{
protected:
    // As a member of the fixture it lives from before the test body starts until after it ends,
    // and so spans every allocation the body makes.
    Poison poison;
};

}  // namespace

TEST_P(GridShapes, outlineIsWhatItCounts)
{
    const Shape s = GetParam();
    auto g = makeGrid(s);
    const auto expected = expectedOutline(s);
    const int result = g->constructBoundEdges();
    // The builder returns 7 when the shape has no such lines and 0 when it has built some.
    EXPECT_EQ(result, expected.empty() ? 7 : 0);
    // The counter and the builder walk the shape separately, so they must agree on the number of
    // vertices; the last check then compares the segments themselves.
    EXPECT_EQ(g->edgeVertexCount, g->countBoundEdgeVertices());
    EXPECT_TRUE(allWritten(g->edgeVertices, 3LL * g->edgeVertexCount));
    EXPECT_EQ(segmentsOf(g->edgeVertices, g->edgeVertexCount), expected);
}

// Same scheme as for the outline, but here a block's outer edges are expected twice, once for each
// face that meets there.
TEST_P(GridShapes, surfaceLinesAreWhatTheyCount)
{
    const Shape s = GetParam();
    auto g = makeGrid(s);
    const auto expected = expectedSurfaceLines(s);
    const int result = g->constructSurfEdges();
    EXPECT_EQ(result, expected.empty() ? 7 : 0);
    EXPECT_EQ(g->edgeVertexCount, g->countSurfEdgeVertices());
    EXPECT_TRUE(allWritten(g->edgeVertices, 3LL * g->edgeVertexCount));
    EXPECT_EQ(segmentsOf(g->edgeVertices, g->edgeVertexCount), expected);
}

TEST_P(GridShapes, outerTrianglesCoverTheBoundaryPlanes)
{
    const Shape s = GetParam();
    auto g = makeGrid(s);
    const auto expected = expectedTriangles(s, outerPlanes(s));
    long long count = 0;
    // Every triangle owns its three vertices. For 3 x 4 x 5 the planes hold 2 * (12 + 8 + 6) = 52
    // quads, so 104 triangles and 312 vertices.
    for (const auto &t : expected)
        count += 3 * t.second;
    const int result = g->constructTriangles();
    EXPECT_EQ(result, count == 0 ? 7 : 0);
    EXPECT_EQ(g->triangleVertexCount, count);
    // A line or a single node has no triangles, so there are no arrays to look at.
    if (count == 0)
        return;
    EXPECT_TRUE(allWritten(g->triangleVertices, 3LL * g->triangleVertexCount));
    EXPECT_EQ(trianglesOf(*g), expected);
    expectTriangleNormals(*g);
}

TEST_P(GridShapes, viewPointsAreTheBoundaryNodes)
{
    const Shape s = GetParam();
    auto g = makeGrid(s);
    // A multiset, so that a node listed twice by the builder fails. Corner nodes lie on three
    // planes but are expected once: 3 x 4 x 5 gives 60 - 1 * 2 * 3 = 54 points.
    std::multiset<int> expected;
    for (int k = 0; k < s.K; ++k)
        for (int j = 0; j < s.J; ++j)
            for (int i = 0; i < s.I; ++i)
                if (isExtreme(i, s.I) || isExtreme(j, s.J) || isExtreme(k, s.K))
                    expected.insert(nodeNumber(s, {i, j, k}));
    ASSERT_EQ(g->constructViewPoints(), 0);
    ASSERT_EQ(g->viewPointCount, int(expected.size()));
    EXPECT_EQ(std::multiset<int>(g->viewPointIds, g->viewPointIds + g->viewPointCount), expected);
    for (int p = 0; p < g->viewPointCount; ++p) {
        // The ids tie each point to its vertex, so the points may come in any order as long as
        // both arrays keep the same one.
        const _DREAL3 &v = g->xyz[g->viewPointIds[p]];
        EXPECT_EQ(g->viewPoints[3 * p], v.x);
        EXPECT_EQ(g->viewPoints[3 * p + 1], v.y);
        EXPECT_EQ(g->viewPoints[3 * p + 2], v.z);
    }
}

// The face counter serves the STL writer, which writes every quad of every
// node plane of the three families.
TEST_P(GridShapes, faceTriangleCounterCountsEveryPlaneQuad)
{
    const Shape s = GetParam();
    auto g = makeGrid(s);
    std::vector<std::pair<int, int>> planes;
    const int n[3] = {s.I, s.J, s.K};
    // Inner planes count here as well, unlike in outerPlanes. For 3 x 4 x 5 that is 3 * 12 + 4 * 8
    // + 5 * 6 = 98 quads, or 588 vertices against the 312 of the surface.
    for (int axis = 0; axis < 3; ++axis)
        for (int p = 0; p < n[axis]; ++p)
            planes.push_back({axis, p});
    long long count = 0;
    for (const auto &t : expectedTriangles(s, planes))
        count += 3 * t.second;
    EXPECT_EQ(g->countFaceTriangleVertices(), count);
}

TEST_P(GridShapes, cellRangesSpanEveryCell)
{
    const Shape s = GetParam();
    auto g = makeGrid(s, true);
    // A direction with one node still counts as one cell thick: 3 x 4 x 1 has 2 * 3 * 1 = 6 cells,
    // and a single node has one.
    const int cells = std::max(s.I - 1, 1) * std::max(s.J - 1, 1) * std::max(s.K - 1, 1);
    EXPECT_EQ(g->cellCount(), cells);
    ASSERT_EQ(g->computeCellsFuncs(), 0);
    EXPECT_EQ(g->cellFunctionMin[0], 0.0f);
    // Relies on the fixture's cell values running from 0 to cells - 1, so a range that misses the
    // first or the last cell shows.
    EXPECT_EQ(g->cellFunctionMax[0], float(cells - 1));
}

TEST_P(GridShapes, prepareBuildsWhatTheShapeHas)
{
    const Shape s = GetParam();
    auto g = makeGrid(s, true);
    // A quad needs cells in two directions. For a line or a single node prepare returns 7, yet the
    // view points must be there all the same.
    const bool hasQuads = (s.I > 1) + (s.J > 1) + (s.K > 1) >= 2;
    EXPECT_EQ(g->prepare(), hasQuads ? 0 : 7);
    EXPECT_GT(g->viewPointCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GridShapes, ::testing::ValuesIn(allShapes()),
                         [](const auto &info) {
                             const Shape &s = info.param;
                             // Gives names such as n3x4x5, made of letters and digits only, as
                             // GoogleTest requires.
                             return QString("n%1x%2x%3").arg(s.I).arg(s.J).arg(s.K).toStdString();
                         });

// ---------------------------------------------------------------------------

TEST(GridEdges, modeChoosesOutlineSurfaceNoneOrKeeps)
{
    const Shape s{3, 4, 5};
    auto g = makeGrid(s);
    struct Case
    {
        int mode;
        // -1 stands for "the count stays as it was".
        int expected;
    } cases[] = {{1, g->countBoundEdgeVertices()}, {2, g->countSurfEdgeVertices()}, {3, -1}, {0, 0}};
    // The order of the cases matters. Mode 3 follows mode 2, so there are surface lines to keep,
    // and mode 0 comes last, so the final check finds the edges gone.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const int before = g->edgeVertexCount;
        g->viewState.edgeMode = c.mode;
        EXPECT_EQ(g->constructEdges(), 0);
        EXPECT_EQ(g->edgeVertexCount, c.expected < 0 ? before : c.expected);
    }
    EXPECT_EQ(g->edgeVertices, nullptr);
}

TEST(GridLifecycle, newGridHasNoSizes)
{
    GridClass g;
    EXPECT_EQ(g.sizeI, -1);
    EXPECT_EQ(g.sizeJ, -1);
    EXPECT_EQ(g.sizeK, -1);
    EXPECT_EQ(g.cellFunctions, nullptr);
    // Without sizes nothing is built and nothing is read.
    EXPECT_NE(g.prepare(), 0);
    EXPECT_EQ(g.countBoundEdgeVertices(), 0);
    // Starting from -5 shows that cellOfFace writes its results even without sizes: left alone,
    // the sum would be -15.
    int i = -5, j = -5, k = -5;
    g.cellOfFace(i, j, k, 3, -1, -1, -1);
    EXPECT_EQ(i + j + k, 0);
}

TEST(GridLifecycle, freeMembersEmptiesTheGrid)
{
    auto g = makeGrid({3, 4, 5}, true);
    ASSERT_EQ(g->prepare(), 0);
    // Makes a selection first, so that freeMembers has selected vertices to clear besides the
    // display arrays.
    ASSERT_EQ(g->selectCellNeighbours(1, 1, 1, 1), 12);
    g->freeMembers();
    // The sizes go back to -1, the state of a new grid, and the counts drop to zero together with
    // their arrays.
    EXPECT_EQ(g->sizeI, -1);
    EXPECT_EQ(g->sizeK, -1);
    EXPECT_EQ(g->cellFunctions, nullptr);
    EXPECT_EQ(g->cellFunctionCount, 0);
    EXPECT_EQ(g->cellFunctionMin, nullptr);
    EXPECT_EQ(g->selectedVertices, nullptr);
    EXPECT_EQ(g->triangleVertices, nullptr);
    EXPECT_EQ(g->triangleVertexCount, 0);
    EXPECT_EQ(g->CountOfVertices, 0);
}

TEST(GridLifecycle, cloneCopiesNodesAndCellValues)
{
    auto g = makeGrid({3, 4, 2}, true);
    // Changes the last of the 2 * 3 * 1 = 6 cells, so the clone has to copy the values as they are
    // now.
    g->cellFunctions[0][5] = 42.5;
    std::unique_ptr<GridClass> c(g->clone());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sizeI, 3);
    EXPECT_EQ(c->sizeJ, 4);
    EXPECT_EQ(c->sizeK, 2);
    ASSERT_EQ(c->cellFunctionCount, 1);
    // Both the table and the array within it must be new; a copied pointer would let a change in
    // one grid show in the other.
    ASSERT_NE(c->cellFunctions, g->cellFunctions);
    ASSERT_NE(c->cellFunctions[0], g->cellFunctions[0]);
    for (int n = 0; n < g->cellCount(); ++n)
        EXPECT_EQ(c->cellFunctions[0][n], g->cellFunctions[0][n]);
    EXPECT_EQ(c->prepare(), 0);
}

TEST(GridLifecycle, cloneWithoutCellArraysCountsNone)
{
    auto g = makeGrid({2, 2, 2});
    g->cellFunctionCount = 2;  // as a reader that failed half-way leaves it
    std::unique_ptr<GridClass> c(g->clone());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cellFunctions, nullptr);
    // The count has to drop with the missing arrays, or a loop over two functions would go through
    // a null table.
    EXPECT_EQ(c->cellFunctionCount, 0);
}

TEST(GridPrepare, refusesNodeCountsThatDoNotMatchTheVertices)
{
    auto g = makeGrid({3, 4, 5});
    g->sizeK = 6;  // 72 nodes claimed, 60 present
    // 1 reports sizes that do not fit the vertices, as opposed to 7 for a shape with nothing to
    // draw. Each builder checks for itself, without relying on an earlier prepare.
    EXPECT_EQ(g->prepare(), 1);
    EXPECT_EQ(g->constructTriangles(), 1);
    EXPECT_EQ(g->constructBoundEdges(), 1);
    EXPECT_EQ(g->intersectIJK(1, 1, 1), 1);
    g->sizeK = 0;
    EXPECT_EQ(g->prepare(), 1);
}

TEST(GridPrepare, singleNodeHasNothingToDraw)
{
    // One node matches its one vertex, so the size check passes and the answer is 7, not 1.
    auto g = makeGrid({1, 1, 1});
    EXPECT_EQ(g->constructBoundEdges(), 7);
    EXPECT_EQ(g->constructTriangles(), 7);
    EXPECT_EQ(g->edgeVertexCount, 0);
    EXPECT_EQ(g->triangleVertexCount, 0);
}

TEST(GridRanges, withoutCellFunctionsNothingChanges)
{
    auto g = makeGrid({2, 2, 2});
    // Only the address is compared, never the content: the same pointer afterwards shows that the
    // range arrays were not replaced.
    float *marker = static_cast<float *>(std::malloc(sizeof(float)));
    g->cellFunctionMin = marker;
    EXPECT_EQ(g->computeCellsFuncs(), 0);
    EXPECT_EQ(g->cellFunctionMin, marker);
    EXPECT_EQ(g->cellFunctionMax, nullptr);
}

// Only finite cell values span the range (NaN marks unset cells, and one
// infinite cell would squeeze all others to one end of the colour scale).
TEST(GridRanges, onlyFiniteCellsSpanTheRange)
{
    // The bounds must start from the first finite value or be replaced by it. With nothing finite
    // the range is 0 to 0, not a pair of infinities.
    const double nan = std::nan(""), inf = HUGE_VAL;
    const struct {
        const char *what;
        std::array<double, 4> cells;
        float lo, hi;
    } cases[] = {
        {"unset cell", {nan, 1, -7, 3}, -7, 3},
        {"infinite cell", {0, inf, 2, 3}, 0, 3},
        {"minus infinity", {-inf, 1, 2, 5}, 1, 5},
        {"both infinities and NaN", {inf, -inf, nan, 4}, 4, 4},
        {"nothing finite", {inf, -inf, nan, nan}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto g = makeGrid({3, 3, 2}, true);
        // 3 x 3 x 2 nodes make 2 * 2 * 1 cells, exactly the four values of a case.
        ASSERT_EQ(g->cellCount(), 4);
        std::copy(c.cells.begin(), c.cells.end(), g->cellFunctions[0]);
        ASSERT_EQ(g->computeCellsFuncs(), 0);
        EXPECT_EQ(g->cellFunctionMin[0], c.lo);
        EXPECT_EQ(g->cellFunctionMax[0], c.hi);
    }
}

// Both planes of a direction share one winding (so one of them faces into
// the block): i planes face -x, j planes -y, k planes +z, on the surface and
// in the slices alike.
TEST(GridWinding, eachDirectionHasOneWinding)
{
    const double expected[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    auto g = makeGrid({3, 4, 5});
    for (bool slices : {false, true}) {
        SCOPED_TRACE(slices ? "slices" : "surface");
        // Both calls fill the same triangle arrays, so the count is read afresh in each round.
        ASSERT_EQ(slices ? g->intersectIJK(1, 2, 3) : g->constructTriangles(), 0);
        int seen[3] = {0, 0, 0};
        for (int t = 0; t < g->triangleVertexCount / 3; ++t) {
            const Node a = decode(g->triangleVertices + 9 * t), b = decode(g->triangleVertices + 9 * t + 3),
                       c = decode(g->triangleVertices + 9 * t + 6);
            int axis = 0;
            // Looks for the coordinate all three corners share, which names the plane's direction.
            // If there is none, axis stops at 3 before any corner is indexed with it.
            while (axis < 3 && !(a[axis] == b[axis] && b[axis] == c[axis]))
                ++axis;
            ASSERT_LT(axis, 3) << "triangle " << t << " in no node plane";
            ++seen[axis];
            for (int x = 0; x < 3; ++x)
                ASSERT_NEAR(g->triangleNormals[9 * t + x], expected[axis][x], 1e-6) << "triangle " << t;
        }
        // The product is positive only if triangles of all three directions turned up; otherwise a
        // missing direction would pass unnoticed.
        EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
    }
}
