// The exact results of the grid cuts and isosurfaces on two small grids: every
// array of every result mesh (vertices, cells, materials, functions, flags,
// ranges), the names, colours and codes, and the debug text of each run are
// hashed and compared with the figures these operations gave when their
// results were last checked against their definition.  Any change in a vertex,
// its order, a cell or a line of the debug stream shows up here.

#include "cuts_fixture.h"

#include "common/casename.h"
#include "common/fnv.h"
#include "model/cuts.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>

using namespace cuttest;

namespace {

// FNV-1a over raw bytes.
struct Fnv
{
    // Every call feeds on from the previous state, so the order of calls is part of the figure:
    // swapping two fields changes each hash that covers them.
    std::uint64_t h = orvix::test::fnvOffsetBasis;
    void bytes(const void *p, std::size_t n) { h = orvix::test::fnv1a(h, p, n); }
    // Hashes the object's bytes as stored, so the width of T counts (an int feeds 4 bytes, a long
    // long 8) and 0.0 differs from -0.0. Pass only types without padding, whose bytes would be
    // indeterminate.
    template <typename T>
    void value(const T &v) { bytes(&v, sizeof v); }
    template <typename T>
    void array(const T *p, long long n)
    {
        // The presence byte keeps a null array apart from one that exists but has no elements. The
        // length itself is not hashed here.
        value(p != nullptr);
        if (p && n > 0)
            bytes(p, std::size_t(n) * sizeof(T));
    }
    void text(const QString &s) { array(s.utf16(), s.size()); }
};

void hashMesh(Fnv &f, const MeshClass &m)
{
    f.text(m.name);
    f.value(m.zoneId);
    f.value(m.CountOfVertices);
    f.array(m.xyz, m.CountOfVertices);
    f.value(m.vertexFunctionCount);
    for (int v = 0; m.vertexFunctions && v < m.vertexFunctionCount; ++v)
        f.array(m.vertexFunctions[v], m.CountOfVertices);
    f.array(m.vertexFunctionFlags, m.vertexFunctionFlags ? m.vertexFunctionCount : 0);
    f.array(m.vertexFunctionMin, m.vertexFunctionMin ? m.vertexFunctionCount : 0);
    f.array(m.vertexFunctionMax, m.vertexFunctionMax ? m.vertexFunctionCount : 0);
    f.value(m.cellFunctionCount);
    for (int code = 0; code < MeshClass::codeCount; ++code) {
        // A cell kind without cells adds nothing, so it makes no difference whether its arrays are
        // null or allocated but empty. The code hashed next ties the following data to its kind.
        if (m.cellCount[code] == 0)
            continue;
        f.value(code);
        f.value(m.cellCount[code]);
        // The cast comes before the product, so the multiplication runs in 64 bits and a large
        // cell count cannot overflow int.
        f.array(m.cellVertices ? m.cellVertices[code] : nullptr,
                (long long)m.cellCount[code] * MeshClass::verticesPerCell(code));
        f.array(m.cellMaterials ? m.cellMaterials[code] : nullptr, m.cellCount[code]);
        f.array(m.cellFunctions ? m.cellFunctions[code] : nullptr,
                (long long)m.cellCount[code] * m.cellFunctionCount);
    }
    const float colour[4] = {m.overrideColor.r, m.overrideColor.g, m.overrideColor.b, m.overrideColor.a};
    f.value(colour);
    f.value(m.viewState.faceMode);
    for (int a = 0; a < 3; ++a) {
        f.value(m.bboxMin[a]);
        f.value(m.bboxMax[a]);
        f.value(m.center[a]);
    }
}

// A missing model gives 0, which is the result figure expected of a run that fails with -1.
std::uint64_t hashModel(const ModelClass *m)
{
    Fnv f;
    if (!m)
        return 0;
    f.text(m->name);
    f.text(m->fileName);
    // The cast fixes the width at that of int, because the type of QList::size() differs between
    // Qt major versions and would alter the hash.
    f.value(int(m->meshes.size()));
    for (const MeshClass *mesh : m->meshes)
        hashMesh(f, *mesh);
    return f.h;
}

// Global because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QString debugText;
void keepDebug(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    debugText += msg;
    // The line break marks where a message ends, so "ab" in one message and "a", "b" in two give
    // different hashes.
    debugText += QLatin1Char('\n');
}

// Two grids: a warped block (no node lies on the cutting planes) and a
// lattice where the planes and iso values meet nodes and whole faces.  Vertex
// functions: a sphere field and f = i on the lattice, x + y - z on the warped
// block; two cell functions.
std::unique_ptr<ModelClass> pinnedModel()
{
    const Place warped = [](int i, int j, int k) {
        return _DREAL3{i + 0.15 * std::sin(0.7 * j + 0.3 * k), j + 0.1 * std::cos(0.5 * i + k),
                       k + 0.12 * std::sin(0.4 * i - 0.9 * j)};
    };
    const Place shifted = [](int i, int j, int k) { return _DREAL3{i + 2.0, j + 3.0, double(k)}; };
    const Field sphere = [](const _DREAL3 &p) {
        return std::sqrt((p.x - 7) * (p.x - 7) + (p.y - 7) * (p.y - 7) + (p.z - 6) * (p.z - 6));
    };
    // The warp moves a node by at most 0.15 along an axis, so rounding recovers its indices and
    // the value is exactly i + j - k: node (3, 2, 1) gives 3 + 2 - 1 = 4. Whole iso values
    // therefore fall exactly on nodes.
    const Field planar = [](const _DREAL3 &p) {
        return std::floor(p.x + 0.5) + std::floor(p.y + 0.5) - std::floor(p.z + 0.5);
    };
    GridClass *block = makeGrid(16, 15, 14, warped, {sphere, planar}, 2);
    // The shift puts the nodes at x = 2..8, y = 3..8, z = 0..4. The second function is x itself, i
    // + 2, so the iso values 5 and 3 coincide with the node layers i = 3 and i = 1.
    GridClass *lattice = makeGrid(7, 6, 5, shifted, {sphere, [](const _DREAL3 &p) { return p.x; }}, 2);
    return makeModel({block, lattice}, 2, 2);
}

struct PinCase
{
    const char *name;
    std::function<int(ModelClass &, ModelClass *&)> run;
    int code;
    int vertices;  // over all meshes of the result
    int cells;
    std::uint64_t result;
    std::uint64_t debug;
};

void PrintTo(const PinCase &c, std::ostream *os) { *os << c.name; }

void countResult(const ModelClass *m, int &vertices, int &cells)
{
    vertices = cells = 0;
    // A null model is counted as an empty list. The conditional yields a temporary list, which the
    // range-for keeps alive until the loop ends; the mesh pointers in it are still the model's
    // own.
    for (const MeshClass *mesh : m ? m->meshes : QList<MeshClass *>()) {
        vertices += mesh->CountOfVertices;
        for (int code = 0; code < MeshClass::codeCount; ++code)
            cells += mesh->cellCount[code];
    }
}

class PinnedResults : public ::testing::TestWithParam<PinCase> {};

int isosurfaces(ModelClass &m, ModelClass *&out, int function, std::vector<float> values)
{
    // The call below passes only the values and their number, so the function has to be selected
    // on the model first.
    m.currentFunction = function;
    return m.createIsosurfaces(values.data(), int(values.size()), out, &m, 0);
}

}  // namespace

TEST_P(PinnedResults, SameAsChecked)
{
    const PinCase &c = GetParam();
    auto model = pinnedModel();
    debugText.clear();
    // Installed only after the model is built and removed straight after the run, so the hashed
    // text holds just the messages of the operation itself.
    const QtMessageHandler old = qInstallMessageHandler(keepDebug);
    ModelClass *result = nullptr;
    const int code = c.run(*model, result);
    qInstallMessageHandler(old);
    Fnv debug;
    debug.text(debugText);
    // The checks are EXPECT, not ASSERT, so one failing run reports all its differing figures and
    // still reaches the clean-up at the end.
    EXPECT_EQ(code, c.code);
    int vertices = 0, cells = 0;
    countResult(result, vertices, cells);
    EXPECT_EQ(vertices, c.vertices);
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(hashModel(result), c.result) << std::hex << "0x" << hashModel(result);
    EXPECT_EQ(debug.h, c.debug) << std::hex << "0x" << debug.h << "\n"
                                << debugText.left(400).toStdString();
    if (result) {
        // The derived model is listed among its parent's children; it is taken out before the
        // delete so that the parent keeps no dangling pointer.
        model->children.removeAll(result);
        delete result;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, PinnedResults,
    ::testing::Values(
        PinCase{"IsoSphere",
                [](ModelClass &m, ModelClass *&r) { return isosurfaces(m, r, 0, {4.5f, 2.0f, 6.25f}); },
                0, 46546, 14352, 0x24dc708b6891ff4a, 0xfa329e24b19b7d95},
        PinCase{"IsoOnNodes",
                [](ModelClass &m, ModelClass *&r) { return isosurfaces(m, r, 1, {5.0f, 3.0f}); },
                0, 9608, 3176, 0x5a0c1fc3ac04b2ad, 0xe1aa18fbef852946},
        PinCase{"IsoNothing",
                [](ModelClass &m, ModelClass *&r) { return isosurfaces(m, r, 0, {-1.0f}); },
                -1, 0, 0, 0, 0x4ef6a80968708b6d},
        PinCase{"SmoothTiltedPlaneOnly",
                [](ModelClass &m, ModelClass *&r) {
                    // The normal is slightly longer than 1 (its square is 1.0021), so these
                    // figures also depend on how the operation treats a normal that is not of unit
                    // length.
                    return m.setSmoothIntersection({6.3, 5.1, 4.7}, {0.6, 0.7, -0.39}, r, &m, 0, true);
                },
                0, 15040, 4656, 0xc26024667ebc6cc6, 0xa94ef7e227c9b14f},
        PinCase{"SmoothTiltedWithCells",
                [](ModelClass &m, ModelClass *&r) {
                    // Same plane as in the previous case, but the faces of the kept cells below it
                    // come along, hence 27112 vertices against 15040.
                    return m.setSmoothIntersection({6.3, 5.1, 4.7}, {0.6, 0.7, -0.39}, r, &m, 0, false);
                },
                0, 27112, 7871, 0xeae03cb8710604a3, 0x9064dbaf47b4b816},
        PinCase{"SmoothThroughNodes",
                [](ModelClass &m, ModelClass *&r) {
                    return m.setSmoothIntersection({5, 0, 0}, {1, 0, 0}, r, &m, 0, false);
                },
                0, 17407, 5060, 0x133fab9280826f3e, 0x24776e3f714dcc7e},
        PinCase{"SmoothThroughNodesPlaneOnly",
                [](ModelClass &m, ModelClass *&r) {
                    // The plane x = 5 again with its normal reversed, so the part below the plane
                    // is now the one with x above 5.
                    return m.setSmoothIntersection({5, 0, 0}, {-1, 0, 0}, r, &m, 0, true);
                },
                0, 10312, 3181, 0xe0cc4934371a14b4, 0x5b4163c2c44c6205},
        PinCase{"CubesTiltedIncludeCut",
                [](ModelClass &m, ModelClass *&r) {
                    // The last two flags are the cut cells and the positive side: here the cells
                    // below the plane are kept together with those it cuts.
                    return m.setCubesIntersection(false, {6.3, 5.1, 4.7}, {0.6, 0.7, -0.39}, r, &m, 0, true,
                                                  false);
                },
                0, 1902, 1307, 0x8d2f4ab336be34b9, 0x9e3746010b0442b1},
        PinCase{"CubesTiltedPositive",
                [](ModelClass &m, ModelClass *&r) {
                    // Only cells wholly on the positive side remain, since the cut ones are left
                    // out.
                    return m.setCubesIntersection(false, {6.3, 5.1, 4.7}, {0.6, 0.7, -0.39}, r, &m, 0, false,
                                                  true);
                },
                0, 2168, 1543, 0xcca152eeb6159dca, 0x596868d4e1f61958},
        PinCase{"CubesThroughNodes",
                [](ModelClass &m, ModelClass *&r) {
                    // Cells that merely touch the plane count as cut. In the lattice the layer
                    // from x = 4 to 5 is therefore kept with the three above it: 4 * 5 * 4 = 80
                    // hexahedra.
                    return m.setCubesIntersection(false, {5, 0, 0}, {1, 0, 0}, r, &m, 0, true, true);
                },
                0, 2625, 2016, 0x135f41b1dedc2c68, 0x328f8d93c5f37053},
        PinCase{"CubesByRange",
                [](ModelClass &m, ModelClass *&r) {
                    m.currentFunction = 0;
                    // The maximum comes before the minimum, so the range is 3.5 to 6; a minimum
                    // above the maximum would keep nothing and return -1.
                    return m.setFuncIntersect(6.0f, 3.5f, 0, r, &m, 0, nullptr);
                },
                0, 822, 324, 0x4603c25eb51fe0ee, 0x66a44b231aaff659}),
    orvix::test::NameBy<&PinCase::name>());

namespace {

// What the view draws of a result: faces, triangles, edges (built as when
// they are shown) and view points.
std::uint64_t hashDisplay(const ModelClass *m)
{
    Fnv f;
    for (MeshClass *mesh : m ? m->meshes : QList<MeshClass *>()) {
        // Edges are built on demand, so this has to run before the edge arrays are read below.
        mesh->ensureEdges();
        for (int n = 0; n < MeshClass::faceSizes; ++n) {
            f.value(mesh->faceCount[n]);
            // Entry n holds faces of n + 3 corners: 10 quadrilaterals, at n = 1, take 40 elements.
            f.array(mesh->faces[n], (long long)mesh->faceCount[n] * (n + 3));
        }
        // The count is of vertices, three to a triangle. With v = 6 there are 2 triangles: 18
        // coordinates, 18 normal components and 4 cell entries. The 64-bit type keeps the products
        // from overflowing and also enters the hash as 8 bytes.
        const long long v = mesh->triangleVertexCount;
        f.value(v);
        f.array(mesh->triangleVertices, 3 * v);
        f.array(mesh->triangleNormals, 3 * v);
        f.array(mesh->triangleCells, 2 * (v / 3));
        f.value(mesh->edgeVertexCount);
        f.array(mesh->edgeVertices, 3LL * mesh->edgeVertexCount);
        f.value(mesh->viewPointCount);
        f.array(mesh->viewPointIds, mesh->viewPointCount);
        f.array(mesh->viewPoints, 3LL * mesh->viewPointCount);
    }
    return f.h;
}

}  // namespace

TEST(PinnedDisplay, SectionsAndIsosurfacesDrawAsChecked)
{
    struct Case
    {
        const char *name;
        std::function<int(ModelClass &, ModelClass *&)> run;
        std::uint64_t hash;
    } cases[] = {
        {"iso", [](ModelClass &m, ModelClass *&r) { return isosurfaces(m, r, 0, {4.5f, 2.0f, 6.25f}); }, 0x25aca18214effad2},
        {"plane", [](ModelClass &m, ModelClass *&r) {
             return m.setSmoothIntersection({6.3, 5.1, 4.7}, {0.6, 0.7, -0.39}, r, &m, 0, true);
         }, 0x3d6afebbd611c483},
        {"cells", [](ModelClass &m, ModelClass *&r) {
             return m.setSmoothIntersection({6.3, 5.1, 4.7}, {0.6, 0.7, -0.39}, r, &m, 0, false);
         }, 0x8a27fff23cda63eb},
        {"cubes", [](ModelClass &m, ModelClass *&r) {
             return m.setCubesIntersection(false, {6.3, 5.1, 4.7}, {0.6, 0.7, -0.39}, r, &m, 0, true, false);
         }, 0xa4b452f5591e1e14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh model, so no selected function or child of an earlier run can
        // influence it.
        auto model = pinnedModel();
        ModelClass *result = nullptr;
        ASSERT_EQ(c.run(*model, result), 0);
        // Stops here because a null result would still hash to a figure, that of no meshes at all.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(hashDisplay(result), c.hash) << std::hex << "0x" << hashDisplay(result);
        model->children.removeAll(result);
        delete result;
    }
}
