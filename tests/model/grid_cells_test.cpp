// Cell operations of the structured zone: the plane and range markers, the
// neighbour boxes, the faces of a cell and the highlighted cell on screen.

#include "grid_fixture.h"

#include "common/glcontext.h"

#include <QImage>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

using namespace gridtest;

namespace {

template <typename Flag>
struct FreeFlagsOf
{
    Flag *flags = nullptr;
    ~FreeFlagsOf() { std::free(flags); }
};
using FreeFlags = FreeFlagsOf<int>;
// The byte flags the cuts read must say the same as the int ones.
using FreeByteFlags = FreeFlagsOf<signed char>;

template <typename Flag>
std::vector<int> flagList(const Flag *flags, int n) { return std::vector<int>(flags, flags + n); }

}  // namespace

// A 3 x 2 x 2 grid holds two cells side by side along x (x = 0..1, 1..2).
TEST(GridMarkers, planeFlagsFollowTheCornerSides)
{
    auto g = makeGrid({3, 2, 2});
    const _DREAL3 alongX = {1, 0, 0};
    struct Case
    {
        double x;
        bool keepPositive;
        std::vector<int> flags;
        bool any;
    } cases[] = {
        {0.5, false, {0, -1}, true},  // cut cell, cell wholly on the other side
        {0.5, true, {0, 2}, true},    // ... the kept side swaps
        {1.0, false, {1, 0}, true},   // kept side touching the plane; other side touching it
        {1.0, true, {0, 1}, true},
        {-1.0, false, {-1, -1}, false},
        {-1.0, true, {2, 2}, true},
        {2.0, false, {2, 1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x << " keepPositive " << c.keepPositive);
        FreeFlags f;
        EXPECT_EQ(g->markCellsCutByPlane({c.x, 0, 0}, alongX, f.flags, c.keepPositive), c.any);
        ASSERT_NE(f.flags, nullptr);
        EXPECT_EQ(flagList(f.flags, 2), c.flags);
        FreeByteFlags b;
        EXPECT_EQ(g->markCellsCutByPlane({c.x, 0, 0}, alongX, b.flags, c.keepPositive), c.any);
        ASSERT_NE(b.flags, nullptr);
        EXPECT_EQ(flagList(b.flags, 2), c.flags);
    }
}

// Rows of cells long enough to be flagged eight at a time, with a tail:
// every kind of cell (cut, on either side, touching the plane, lying in it)
// must get the flag the int markers give it.
TEST(GridMarkers, byteFlagsOfLongRowsMatchTheIntFlags)
{
    auto g = makeGrid({22, 4, 3});  // 21 cells a row: two words and five more
    struct Plane
    {
        _DREAL3 point, normal;
    } planes[] = {
        {{9.5, 0, 0}, {1, 0, 0}},      // between node layers
        {{9.0, 0, 0}, {1, 0, 0}},      // through a node layer
        {{3.0, 10, 0}, {1, 0.1, 0}},   // slanted, through nodes along j
        {{0, 10, 0}, {0, 1, 0}},       // the cells of a whole layer touch it
        {{30.0, 0, 0}, {-1, 0, 0}},    // beyond the grid
        {{4.25, 3, 40}, {0.3, -0.2, 0.9}},
    };
    const int cells = g->cellCount();
    for (const Plane &p : planes)
        for (bool keep : {false, true}) {
            SCOPED_TRACE(testing::Message() << "plane through x " << p.point.x << " keepPositive " << keep);
            FreeFlags f;
            FreeByteFlags b;
            const bool anyInt = g->markCellsCutByPlane(p.point, p.normal, f.flags, keep);
            EXPECT_EQ(g->markCellsCutByPlane(p.point, p.normal, b.flags, keep), anyInt);
            ASSERT_TRUE(f.flags && b.flags);
            EXPECT_EQ(flagList(b.flags, cells), flagList(f.flags, cells));
        }
}

TEST(GridMarkers, cellOnThePlaneIsCut)
{
    auto g = makeGrid({2, 2, 2});
    for (int n = 0; n < g->CountOfVertices; ++n)
        g->xyz[n].z = 0;  // a flattened cell lying in z = 0
    for (bool keep : {false, true}) {
        FreeFlags f;
        EXPECT_TRUE(g->markCellsCutByPlane({5, 5, 0}, {0, 0, 1}, f.flags, keep));
        EXPECT_EQ(f.flags[0], 0);
    }
}

TEST(GridMarkers, sheetsAndBrokenGridsFlagNothing)
{
    for (const Shape &s : allShapes()) {
        if (s.I > 1 && s.J > 1 && s.K > 1)
            continue;
        SCOPED_TRACE(testing::Message() << s);
        auto g = makeGrid(s, true);
        FreeFlags a, b;
        EXPECT_FALSE(g->markCellsCutByPlane({0.5, 0.5, 0.5}, {1, 1, 1}, a.flags, false));
        EXPECT_FALSE(g->markCellsInRange(0, -1e9f, 1e9f, b.flags, 2));
        EXPECT_NE(a.flags, nullptr);
        EXPECT_NE(b.flags, nullptr);
    }
    auto g = makeGrid({3, 3, 3});
    g->sizeK = 4;  // more nodes claimed than there are vertices
    FreeFlags f;
    EXPECT_FALSE(g->markCellsCutByPlane({0, 0, 0}, {1, 0, 0}, f.flags, false));
}

TEST(GridMarkers, rangeFlagsByCornerOrCellValues)
{
    auto g = makeGrid({3, 2, 2}, true);
    // Vertex values are node numbers: cell 0 has corners 0,1,3,4,6,7,9,10 and
    // cell 1 has 1,2,4,5,7,8,10,11.  Cell values are 0 and 1.
    struct Case
    {
        int function, kind;
        float min, max;
        std::vector<int> flags;
        bool any;
    } cases[] = {
        {0, 1, 0, 10, {1, 0}, true},
        {0, 1, 1, 11, {0, 1}, true},
        {0, 0, 1, 11, {0, 1}, true},  // any kind but 2 reads vertex values
        {0, 1, 2, 9, {0, 0}, false},
        {0, 2, 0.5f, 1, {0, 1}, true},
        {0, 2, 0, 1, {1, 1}, true},
        {0, 2, 2, 3, {0, 0}, false},
        {1, 1, -1e9f, 1e9f, {0, 0}, false},  // functions the grid lacks
        {1, 2, -1e9f, 1e9f, {0, 0}, false},
        {-1, 1, -1e9f, 1e9f, {0, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << c.function << " kind " << c.kind << " [" << c.min
                                        << ", " << c.max << "]");
        FreeFlags f;
        EXPECT_EQ(g->markCellsInRange(c.function, c.min, c.max, f.flags, c.kind), c.any);
        EXPECT_EQ(flagList(f.flags, 2), c.flags);
        FreeByteFlags b;
        EXPECT_EQ(g->markCellsInRange(c.function, c.min, c.max, b.flags, c.kind), c.any);
        EXPECT_EQ(flagList(b.flags, 2), c.flags);
    }
}

// ---------------------------------------------------------------------------

namespace {

// The selected triangles cover exactly the surface of the node box lo..hi:
// every vertex lies in the box, every triangle on one of its faces.
void expectBoxSurface(const GridClass &g, const Node &lo, const Node &hi)
{
    ASSERT_TRUE(allWritten(g.selectedVertices, 3LL * g.selectedVertexCount));
    ASSERT_TRUE(allWritten(g.selectedNormals, 3LL * g.selectedVertexCount));
    for (int t = 0; t < g.selectedVertexCount / 3; ++t) {
        Node v[3];
        for (int c = 0; c < 3; ++c) {
            v[c] = decode(g.selectedVertices + 9 * t + 3 * c);
            for (int a = 0; a < 3; ++a) {
                ASSERT_GE(v[c][a], lo[a]);
                ASSERT_LE(v[c][a], hi[a]);
            }
        }
        bool onFace = false;
        for (int a = 0; a < 3; ++a)
            for (int side : {lo[a], hi[a]})
                onFace = onFace || (v[0][a] == side && v[1][a] == side && v[2][a] == side);
        ASSERT_TRUE(onFace) << "triangle " << t;
        const float *n = g.selectedNormals + 9 * t;
        ASSERT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-5);
    }
}

int boxTriangles(const Node &lo, const Node &hi)
{
    const int nI = hi[0] - lo[0], nJ = hi[1] - lo[1], nK = hi[2] - lo[2];
    return 4 * (nJ * nK + nI * nK + nI * nJ);
}

}  // namespace

TEST(GridNeighbours, cellBoxesGrowByLayersAndStopAtTheBorder)
{
    Poison poison;
    const Shape s{5, 4, 6};
    auto g = makeGrid(s);
    struct Case
    {
        Node cell;
        int layers;
        Node lo, hi;
    } cases[] = {
        {{1, 1, 1}, 1, {1, 1, 1}, {2, 2, 2}},  // the cell itself: 12 triangles
        {{2, 1, 2}, 2, {1, 0, 1}, {4, 3, 4}},
        {{0, 0, 0}, 2, {0, 0, 0}, {2, 2, 2}},  // clipped at the low border
        {{3, 2, 4}, 3, {1, 0, 2}, {4, 3, 5}},  // and at the high one
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cell[0] << "," << c.cell[1] << "," << c.cell[2]
                                        << " layers " << c.layers);
        const int triangles = g->selectCellNeighbours(c.cell[0], c.cell[1], c.cell[2], c.layers);
        EXPECT_EQ(triangles, boxTriangles(c.lo, c.hi));
        EXPECT_EQ(g->selectedVertexCount, 3 * triangles);
        expectBoxSurface(*g, c.lo, c.hi);
    }
}

TEST(GridNeighbours, nodeBoxesGrowByLayersAndStopAtTheBorder)
{
    Poison poison;
    const Shape s{5, 4, 6};
    auto g = makeGrid(s);
    struct Case
    {
        Node node;
        int layers;
        Node lo, hi;
    } cases[] = {
        {{2, 1, 3}, 1, {1, 0, 2}, {3, 2, 4}},
        {{0, 0, 0}, 1, {0, 0, 0}, {1, 1, 1}},
        {{4, 3, 5}, 2, {2, 1, 3}, {4, 3, 5}},
    };
    for (const Case &c : cases) {
        const int node = nodeNumber(s, c.node);
        SCOPED_TRACE(node);
        const int triangles = g->selectVertexNeighbours(node, c.layers);
        EXPECT_EQ(triangles, boxTriangles(c.lo, c.hi));
        expectBoxSurface(*g, c.lo, c.hi);
    }
}

TEST(GridNeighbours, badPicksSelectNothing)
{
    auto g = makeGrid({3, 3, 3});
    struct Case
    {
        int i, j, k, layers;
    } cells[] = {{0, 0, 0, 0}, {0, 0, 0, -2}, {2, 0, 0, 1}, {-1, 0, 0, 1}, {0, 5, 0, 1}, {0, 0, 9, 3}};
    for (const Case &c : cells) {
        ASSERT_EQ(g->selectCellNeighbours(1, 1, 1, 1), 12);
        EXPECT_EQ(g->selectCellNeighbours(c.i, c.j, c.k, c.layers), 0);
        EXPECT_EQ(g->selectedVertexCount, 0);
        EXPECT_EQ(g->selectedVertices, nullptr);
    }
    for (auto [node, layers] : std::vector<std::pair<int, int>>{{-1, 1}, {27, 1}, {1000, 2}, {13, 0}, {13, -1}}) {
        ASSERT_EQ(g->selectVertexNeighbours(13, 1), 48);
        EXPECT_EQ(g->selectVertexNeighbours(node, layers), 0) << node << " " << layers;
        EXPECT_EQ(g->selectedVertexCount, 0);
    }
}

TEST(GridNeighbours, sheetCellsSelectTheirQuad)
{
    auto g = makeGrid({3, 4, 1});
    // Both k faces of the flat box are the same quad: 4 triangles.
    EXPECT_EQ(g->selectCellNeighbours(1, 2, 0, 1), 4);
    expectBoxSurface(*g, {1, 2, 0}, {2, 3, 0});
}

// ---------------------------------------------------------------------------

TEST(GridCellFaces, sixFacesOfTheCellWithTheirCentres)
{
    const Shape s{3, 4, 5};
    auto g = makeGrid(s, true);
    const Node cell = {1, 2, 3};
    int corners[24];
    const int count = 1;
    float centre[count + 3], faces[6 * (count + 3)];
    g->cellFaces(cell[0], cell[1], cell[2], corners, centre, faces, count);
    auto nodeOf = [&](int v) { return decode(std::array<float, 3>{float(g->xyz[v].x), float(g->xyz[v].y),
                                                                  float(g->xyz[v].z)}.data()); };
    std::set<int> distinct(corners, corners + 8);
    EXPECT_EQ(distinct.size(), 8u);
    for (int v : distinct)
        for (int a = 0; a < 3; ++a)
            EXPECT_TRUE(nodeOf(v)[a] == cell[a] || nodeOf(v)[a] == cell[a] + 1);
    // Faces in the order k+1, k, i+1, i, j+1, j: each on its side of the cell.
    const int axis[6] = {2, 2, 0, 0, 1, 1}, offset[6] = {1, 0, 1, 0, 1, 0};
    for (int f = 0; f < 6; ++f) {
        std::set<int> face(corners + 4 * f, corners + 4 * f + 4);
        EXPECT_EQ(face.size(), 4u) << f;
        double mean[4] = {0, 0, 0, 0};
        for (int c = 0; c < 4; ++c) {
            const int v = corners[4 * f + c];
            EXPECT_EQ(nodeOf(v)[axis[f]], cell[axis[f]] + offset[f]) << "face " << f;
            EXPECT_TRUE(distinct.count(v));
            mean[0] += g->xyz[v].x / 4, mean[1] += g->xyz[v].y / 4, mean[2] += g->xyz[v].z / 4;
            mean[3] += g->vertexFunctions[0][v] / 4;
        }
        for (int x = 0; x < 4; ++x)
            EXPECT_FLOAT_EQ(faces[f * (count + 3) + x], float(mean[x])) << "face " << f;
    }
    EXPECT_FLOAT_EQ(centre[0], 1.5f);
    EXPECT_FLOAT_EQ(centre[1], 25.0f);
    EXPECT_FLOAT_EQ(centre[2], 350.0f);
    EXPECT_FLOAT_EQ(centre[3], float(nodeNumber(s, {1, 2, 3}) + (1 + 3 + 12) / 2.0));
}

// The passes read a cell's eight corners once and sum its centres from
// them: the same corners and bit for bit the same centres as cellFaces, for
// every cell of a grid with uneven coordinates.
TEST(GridCellFaces, centresFromTheEightCornersMatchCellFaces)
{
    const Shape s{3, 4, 5};
    auto g = makeGrid(s, true);
    for (int v = 0; v < g->CountOfVertices; ++v) {
        g->xyz[v].x += 0.1 * std::sin(v);
        g->xyz[v].y += 0.37 * std::cos(3.0 * v);
        g->vertexFunctions[0][v] = std::sqrt(v + 0.3);
    }
    constexpr int n = 4;
    for (int k = 0; k + 1 < s.K; ++k)
        for (int j = 0; j + 1 < s.J; ++j)
            for (int i = 0; i + 1 < s.I; ++i) {
                int corners[24], eight[8];
                float centre[n], faces[6 * n];
                g->cellFaces(i, j, k, corners, centre, faces, n - 3);
                g->cellCorners(i, j, k, eight);
                float read[8][n];
                for (int c = 0; c < 8; ++c) {
                    ASSERT_EQ(eight[c], corners[c]);
                    const _DREAL3 &p = g->xyz[eight[c]];
                    const float q[n] = {float(p.x), float(p.y), float(p.z), float(g->vertexFunctions[0][eight[c]])};
                    std::copy(q, q + n, read[c]);
                }
                for (int c = 0; c < 24; ++c)
                    ASSERT_EQ(corners[GridClass::cellFaceCorner(c)], corners[c]) << c;
                float centre2[n], faces2[6 * n];
                GridClass::cellCentres(&read[0][0], n, centre2, faces2);
                EXPECT_EQ(std::memcmp(centre, centre2, sizeof centre), 0) << i << j << k;
                EXPECT_EQ(std::memcmp(faces, faces2, sizeof faces), 0) << i << j << k;
            }
    int outside[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    g->cellCorners(2, 0, 0, outside);
    EXPECT_EQ(std::count(outside, outside + 8, 0), 8);
}

// The model passes its own function count, which a zone may not reach.
TEST(GridCellFaces, functionsTheGridLacksStayZero)
{
    auto g = makeGrid({2, 2, 2}, true);
    int corners[24];
    const int count = 3;
    float centre[count + 3], faces[6 * (count + 3)];
    std::fill(centre, centre + count + 3, -1.0f);
    std::fill(faces, faces + 6 * (count + 3), -1.0f);
    g->cellFaces(0, 0, 0, corners, centre, faces, count);
    EXPECT_FLOAT_EQ(centre[3], 3.5f);
    EXPECT_EQ(centre[4], 0.0f);
    EXPECT_EQ(centre[5], 0.0f);
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(faces[f * (count + 3) + 4], 0.0f);
        EXPECT_EQ(faces[f * (count + 3) + 5], 0.0f);
    }
}

// ---------------------------------------------------------------------------

namespace {

// Red pixels of the frame: strongly red, hardly green or blue.
int redPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 100 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

// Leaves the shared context's state as the other tests expect it.
struct SavedGlState
{
    SavedGlState()
    {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    ~SavedGlState()
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
    }
};

void clearAndLight()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 3, -10, 30, -1000, 1000);  // the 3 x 4 x 5 grid's x and y
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    const float ambient[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
}

}  // namespace

TEST(GridDrawCell, highlightsOnlyCellsInsideTheGrid)
{
    orvix::test::gl(64);
    SavedGlState saved;
    auto g = makeGrid({3, 4, 5});
    g->selectionColor = {1, 0, 0, 1};
    clearAndLight();
    g->drawCell(1, 2, 3);
    const int cell = redPixels(orvix::test::readPixels(64, 64));
    // The cell spans x 1..2, y 20..30 of the 40 x 40 view: about 16 x 16 px.
    EXPECT_GT(cell, 150);
    EXPECT_LT(cell, 400);
    clearAndLight();
    for (auto c : std::vector<Node>{{2, 0, 0}, {-1, 0, 0}, {0, 3, 0}, {0, 0, 4}})
        g->drawCell(c[0], c[1], c[2]);
    EXPECT_EQ(redPixels(orvix::test::readPixels(64, 64)), 0);
}
