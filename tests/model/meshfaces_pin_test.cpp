// The display faces, triangles, edges, view points and boundary surface of a
// mixed block of a few thousand cells, pinned byte for byte: the builders may
// change how they find shared faces and edges, never what they produce or in
// which order.

#include "mesh_fixture.h"

#include "common/casename.h"
#include "common/fnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace meshtest;

namespace {

// FNV-1a over raw bytes; chained over several arrays.
struct Fnv
{
    uint64_t h = orvix::test::fnvOffsetBasis;
    template <typename T>
    Fnv &add(const T *p, long long count)
    {
        const long long n = p && count > 0 ? count * static_cast<long long>(sizeof(T)) : 0;
        h = orvix::test::fnv1a(h, p, size_t(n));
        // The length goes in too, so a null array differs from an empty one
        // only by what it holds, never by chance.
        const uint64_t len = uint64_t(n);
        for (int i = 0; i < 8; ++i)
            h = orvix::test::fnv1a(h, static_cast<unsigned char>(len >> (8 * i)));
        return *this;
    }
};

// n^3 cubes with slightly moved corners; cube c is a hexahedron, six
// tetrahedra around its diagonal, two prisms, six pyramids around a centre
// vertex, or left empty, by c mod 5; materials 0..2 in runs.  Polygons of 3,
// 4 and 5 vertices lie on the bottom.
std::unique_ptr<MeshClass> mixedBlock(int n, bool materials)
{
    const int side = n + 1;
    std::vector<_DREAL3> pts;
    auto jitter = [](int v, int axis) { return 0.01 * double((v * 7919 + axis * 104729) % 13) - 0.06; };
    for (int k = 0; k < side; ++k)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const int v = int(pts.size());
                pts.push_back({i + jitter(v, 0), j + jitter(v, 1), k + jitter(v, 2)});
            }
    auto id = [side](int i, int j, int k) { return i + side * (j + side * k); };
    std::vector<Cell> cells;
    int c = 0;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i, ++c) {
                int b[8];  // corner q at offsets (q & 1, q >> 1 & 1, q >> 2 & 1)
                for (int q = 0; q < 8; ++q)
                    b[q] = id(i + (q & 1), j + (q >> 1 & 1), k + (q >> 2 & 1));
                const int material = (c / 7) % 3;
                auto add = [&](int code, std::vector<int> v) { cells.push_back({code, std::move(v), material}); };
                switch (c % 5) {
                case 0:
                    add(108, {b[0], b[1], b[3], b[2], b[4], b[5], b[7], b[6]});
                    break;
                case 1: {
                    const int axes[6][3] = {{1, 2, 4}, {1, 4, 2}, {2, 1, 4}, {2, 4, 1}, {4, 1, 2}, {4, 2, 1}};
                    for (const auto &a : axes)
                        add(101, {b[0], b[a[0]], b[a[0] | a[1]], b[7]});
                    break;
                }
                case 2:
                    add(104, {b[0], b[1], b[3], b[4], b[5], b[7]});
                    add(104, {b[0], b[3], b[2], b[4], b[7], b[6]});
                    break;
                case 3: {
                    const int centre = int(pts.size());
                    pts.push_back({i + 0.5, j + 0.5, k + 0.5});
                    const int bases[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
                    for (const auto &q : bases)
                        add(103, {b[q[0]], b[q[1]], b[q[2]], b[q[3]], centre});
                    break;
                }
                default:
                    break;
                }
            }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = id(i, j, 0), bb = id(i + 1, j, 0), cc = id(i + 1, j + 1, 0), d = id(i, j + 1, 0);
            const int m = (i + j) % 3;
            switch ((i + 2 * j) % 3) {
            case 0: cells.push_back({3, {a, bb, cc}, m}); break;
            case 1: cells.push_back({4, {a, bb, cc, d}, m}); break;
            default: cells.push_back({5, {a, bb, cc, d, id(i, j, 1)}, m}); break;
            }
        }
    auto mesh = makeMesh(pts, cells, materials);
    mesh->viewState.faceMode = 1;
    mesh->viewState.edgeMode = 2;
    return mesh;
}

uint64_t faceHash(const MeshClass &m)
{
    Fnv f;
    f.add(m.faceCount, MeshClass::faceSizes);
    for (int n = 0; n < MeshClass::faceSizes; ++n)
        f.add(m.faces[n], (long long)m.faceCount[n] * (n + 3));
    return f.h;
}

uint64_t triangleHash(const MeshClass &m)
{
    const long long v = m.triangleVertexCount;
    Fnv f;
    f.add(&m.triangleVertexCount, 1);
    f.add(m.triangleVertices, 3 * v).add(m.triangleNormals, 3 * v).add(m.triangleCells, 2 * (v / 3));
    f.add(m.vertexColors, m.vertexColors ? 4 * v : 0).add(m.texCoords, m.texCoords ? v : 0);
    return f.h;
}

// The edges as the view builds them once they are shown.
uint64_t edgeHash(MeshClass &m)
{
    m.ensureEdges();
    return Fnv().add(&m.edgeVertexCount, 1).add(m.edgeVertices, 3LL * m.edgeVertexCount).h;
}

uint64_t pointHash(const MeshClass &m)
{
    return Fnv()
        .add(&m.viewPointCount, 1)
        .add(m.viewPointIds, m.viewPointCount)
        .add(m.viewPoints, 3LL * m.viewPointCount)
        .h;
}

uint64_t surfaceHash(const MeshClass &s)
{
    Fnv f;
    f.add(s.cellCount, MeshClass::codeCount).add(&s.CountOfVertices, 1).add(s.xyz, s.CountOfVertices);
    for (int code = 0; code < MeshClass::codeCount; ++code)
        f.add(s.cellVertices[code], (long long)s.cellCount[code] * MeshClass::verticesPerCell(code));
    f.add(s.bboxMin, 3).add(s.bboxMax, 3).add(s.center, 3).add(&s.radius, 1).add(&s.extent, 1);
    return f.h;
}

struct PinCase
{
    const char *name;
    bool materials;
    bool innerEdges;
    bool hideSome;       // every seventh cell of each code invisible
    QList<int> listed;   // materials taking part
    int faceMode;
    bool smooth;
    int kind;            // 0 none, 1 vertex function, 2 cell function
    uint64_t faces, triangles, edges, points;
};

std::string hex(uint64_t h)
{
    char s[24];
    std::snprintf(s, sizeof s, "0x%016llxull", (unsigned long long)h);
    return s;
}

class MeshFacesPinned : public ::testing::TestWithParam<PinCase>
{
};

// The mixed block with one vertex and one cell function.
std::unique_ptr<MeshClass> functionBlock(bool materials)
{
    auto m = mixedBlock(12, materials);
    std::vector<double> vertexValues(size_t(m->CountOfVertices));
    for (int v = 0; v < m->CountOfVertices; ++v)
        vertexValues[size_t(v)] = m->xyz[v].x * 0.5 + m->xyz[v].z;
    setVertexFunctions(*m, {vertexValues});
    for (int code : {3, 4, 5, 101, 103, 104, 108}) {
        std::vector<std::vector<double>> rows;
        for (int k = 0; k < m->cellCount[code]; ++k)
            rows.push_back({double(k % 17) + code});
        setCellFunctions(*m, code, rows);
    }
    return m;
}

// Every seventh cell of each code hidden, or none.
void hideSome(MeshClass &m, bool hide)
{
    if (!hide && !m.visibleCells)
        return;
    if (!m.visibleCells)
        m.visibleCells = static_cast<char **>(std::calloc(MeshClass::codeCount, sizeof(char *)));
    for (int code = 0; code < MeshClass::codeCount; ++code) {
        if (m.cellCount[code] == 0)
            continue;
        if (!m.visibleCells[code])
            m.visibleCells[code] = static_cast<char *>(std::malloc(size_t(m.cellCount[code])));
        for (int k = 0; k < m.cellCount[code]; ++k)
            m.visibleCells[code][k] = !hide || k % 7 != 3;
    }
}

// Faces and triangles of the block as the case shows them.
void buildAs(MeshClass &m, const PinCase &p)
{
    m.viewState.showInnerEdges = p.innerEdges;
    m.viewState.faceMode = p.faceMode;
    hideSome(m, p.hideSome);
    ASSERT_EQ(m.constructFaces(p.listed), 0);
    const float lo = p.kind == 2 ? 3.0f : -1.0f, hi = p.kind == 2 ? 120.0f : 20.0f;
    ASSERT_EQ(m.constructColoredTriangles(0, lo, hi, p.smooth, p.kind), 0);
}

TEST_P(MeshFacesPinned, SameFacesTrianglesEdgesAndPoints)
{
    const PinCase &p = GetParam();
    auto m = functionBlock(p.materials);
    ASSERT_GT(m->cellCount[101] + m->cellCount[103] + m->cellCount[104] + m->cellCount[108], 3000);
    buildAs(*m, p);
    EXPECT_EQ(hex(faceHash(*m)), hex(p.faces));
    EXPECT_EQ(hex(triangleHash(*m)), hex(p.triangles));
    EXPECT_EQ(hex(edgeHash(*m)), hex(p.edges));
    EXPECT_EQ(hex(pointHash(*m)), hex(p.points));
}

INSTANTIATE_TEST_SUITE_P(
    MixedBlock, MeshFacesPinned,
    ::testing::Values(
        PinCase{"Outside", false, false, false, {}, 1, false, 0,
                0x1619a6d4b89b1e13ull, 0x1702dafd8d896937ull, 0x29610f4b2591e77eull, 0x12c312b65342501cull},
        PinCase{"InnerEdgesSmooth", false, true, false, {}, 1, true, 0,
                0xdc09606370692869ull, 0xc7d0d9fe315fce97ull, 0xf57e42e226d37048ull, 0x8e4b60dc529e0d59ull},
        PinCase{"MaterialColours", true, false, false, {}, 4, false, 0,
                0x81880459b811e48eull, 0x1d142dbdc8d3a9c4ull, 0xadf08286858509a5ull, 0x12c312b65342501cull},
        PinCase{"MaterialsListedHidden", true, true, true, {0, 2}, 4, true, 0,
                0xb30f6ff086a9a6efull, 0x57d75601283e3302ull, 0xe7fe27cba7f4e44cull, 0x78d085425c1de713ull},
        PinCase{"VertexFunction", true, false, true, {}, 5, false, 1,
                0x9795bf9e8bbbc151ull, 0xc784263d929ed5a3ull, 0xe5291a16172b5203ull, 0x0fc6332598d50555ull},
        PinCase{"CellFunction", false, false, false, {}, 5, true, 2,
                0x1619a6d4b89b1e13ull, 0xb132bfe321ee9f4cull, 0x29610f4b2591e77eull, 0x12c312b65342501cull}),
    orvix::test::NameBy<&PinCase::name>());

// One mesh rebuilt through settings that grow and shrink the face tables and
// the triangle arrays (down to none), add and drop the colours and texture
// coordinates and switch the view points between the vertices themselves and
// a subset: every rebuild gives exactly what a fresh mesh built so gives,
// whatever the arrays held before.
TEST(MeshFacesRebuilt, SameAsAFreshBuildWhateverCameBefore)
{
    const PinCase steps[] = {
        {"Outside", true, false, false, {}, 1, false, 0, 0, 0, 0, 0},
        {"ListedHiddenSmooth", true, true, true, {0, 2}, 4, true, 0, 0, 0, 0, 0},
        {"VertexFunctionHidden", true, false, true, {}, 5, false, 1, 0, 0, 0, 0},
        {"MaterialColours", true, false, false, {}, 4, false, 0, 0, 0, 0, 0},
        {"CellFunctionInnerEdges", true, true, false, {}, 5, true, 2, 0, 0, 0, 0},
        {"OneMaterialFlat", true, false, true, {1}, 1, false, 0, 0, 0, 0, 0},
        {"NoMaterialListed", true, false, false, {7}, 4, false, 0, 0, 0, 0, 0},
        {"OutsideAgain", true, false, false, {}, 1, false, 0, 0, 0, 0, 0},
    };
    auto reused = functionBlock(true);
    for (const PinCase &p : steps) {
        SCOPED_TRACE(p.name);
        buildAs(*reused, p);
        auto fresh = functionBlock(true);
        buildAs(*fresh, p);
        EXPECT_EQ(hex(faceHash(*reused)), hex(faceHash(*fresh)));
        EXPECT_EQ(hex(triangleHash(*reused)), hex(triangleHash(*fresh)));
        EXPECT_EQ(hex(edgeHash(*reused)), hex(edgeHash(*fresh)));
        EXPECT_EQ(hex(pointHash(*reused)), hex(pointHash(*fresh)));
        EXPECT_EQ(reused->viewPointsShared, fresh->viewPointsShared);
    }
}

// Many faces and sides at one vertex: vertex 0 is the hub of a double fan of
// tetrahedra, so it is the smallest vertex of hundreds of faces and edges;
// neighbours share faces, materials alternate in runs of three, and one
// tetrahedron is listed twice.
std::unique_ptr<MeshClass> hubFan(bool materials)
{
    const int ring = 90;
    std::vector<_DREAL3> pts = {{0, 0, 0}};
    for (int i = 0; i < ring; ++i)
        pts.push_back({std::cos(i * 0.0698), std::sin(i * 0.0698), 0.01 * (i % 5)});
    const int top = int(pts.size()), bottom = top + 1;
    pts.push_back({0, 0, 1});
    pts.push_back({0, 0, -1});
    std::vector<Cell> cells;
    for (int i = 0; i < ring; ++i) {
        const int a = 1 + i, b = 1 + (i + 1) % ring, m = (i / 3) % 2;
        cells.push_back({101, {0, a, b, top}, m});
        cells.push_back({101, {0, b, a, bottom}, m});
        cells.push_back({3, {0, b, a}, m});
    }
    cells.push_back(cells[4]);
    auto mesh = makeMesh(pts, cells, materials);
    mesh->viewState.faceMode = materials ? 4 : 1;
    return mesh;
}

TEST(MeshFacesPinned, HubSharedByHundredsOfFaces)
{
    const struct
    {
        bool materials, innerEdges;
        uint64_t faces, triangles, edges, surface;
    } cases[] = {
        {false, false, 0x39eec17cbba84a8full, 0x432529932f182088ull, 0x4f62e8cbed9388b7ull,
         0x0042ae846053bde1ull},
        {false, true, 0xebfb91a038c070d3ull, 0x957e78b8f2de0e46ull, 0x0f1176650189d827ull,
         0x0042ae846053bde1ull},
        {true, false, 0xc9b332293d400289ull, 0x1ae9159e258afe72ull, 0x8392ea85321c50dbull,
         0x0042ae846053bde1ull},
        {true, true, 0xcee46678dc895a4dull, 0x36cdb9ed7ed640b3ull, 0x2a29c9fb4efc2fa7ull,
         0x0042ae846053bde1ull},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.materials << c.innerEdges);
        auto m = hubFan(c.materials);
        m->viewState.showInnerEdges = c.innerEdges;
        ASSERT_EQ(m->constructFaces({}), 0);
        ASSERT_EQ(m->constructColoredTriangles(-1, 0, 1, true, 0), 0);
        EXPECT_EQ(hex(faceHash(*m)), hex(c.faces));
        EXPECT_EQ(hex(triangleHash(*m)), hex(c.triangles));
        EXPECT_EQ(hex(edgeHash(*m)), hex(c.edges));
        std::unique_ptr<MeshClass> s(m->createSurfaceMesh());
        ASSERT_TRUE(s);
        // Two outer faces a step, less the doubled cell's outer face, and
        // the polygons unchanged.
        EXPECT_EQ(s->cellCount[3], 2 * 90 - 1 + 90);
        EXPECT_EQ(hex(surfaceHash(*s)), hex(c.surface));
    }
}

TEST(MeshSurfacePinned, SameBoundaryCellsOfTheMixedBlock)
{
    for (bool materials : {false, true}) {
        auto m = mixedBlock(12, materials);
        std::unique_ptr<MeshClass> s(m->createSurfaceMesh());
        ASSERT_TRUE(s);
        EXPECT_EQ(hex(surfaceHash(*s)), hex(0x9435e0c6fa62c003ull)) << materials;
    }
}

}  // namespace
