// Isosurfaces: planes of linear fields, the order and numbering of the
// meshes, values that give nothing, the colours, and the areas against VTK's
// contour filter on the same grid.

#include "cuts_fixture.h"

#include "model/cuts.h"
#include "common/casename.h"

#include <QString>

#include <GL/gl.h>

#include <cmath>
#include <limits>

using namespace cuttest;

namespace {

const Field fx = [](const _DREAL3 &p) { return p.x; };

struct Rgb
{
    float r, g, b;
};

// The z component of (p1 - p0) x (p2 - p1) of polygon c of the code.
double turnZ(const MeshClass &m, int code, int c)
{
    const int *p = m.cellVertices[code] + code * c;
    const _DREAL3 &a = m.xyz[p[0]], &b = m.xyz[p[1]], &d = m.xyz[p[2]];
    return (b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x);
}

}  // namespace

struct PlaneCase
{
    const char *name;
    float value;
    double area;
    int triangles;  // -1: any number
    int quads;
};

class IsoPlanes : public ::testing::TestWithParam<PlaneCase> {};

// f = x on a 3 x 3 x 3 grid (nodes 0..2): every surface is the plane
// x = value over the 2 x 2 cross-section.
TEST_P(IsoPlanes, OfLinearFunction)
{
    const PlaneCase c = GetParam();
    auto src = makeModel({makeGrid(3, 3, 3, lattice, {fx})}, 1);
    float values[] = {c.value};
    ModelClass *result = nullptr;
    ASSERT_EQ(src->createIsosurfaces(values, 1, result, src.get(), 0), 0);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->meshes.size(), 1);
    const MeshClass &m = *result->meshes[0];
    for (int v = 0; v < m.CountOfVertices; ++v)
        EXPECT_NEAR(m.xyz[v].x, c.value, 1e-6);
    EXPECT_NEAR(polygonArea(m), c.area, 1e-5);
    if (c.triangles >= 0) {
        EXPECT_EQ(m.cellCount[3], c.triangles);
    }
    EXPECT_EQ(m.cellCount[4], c.quads);
    EXPECT_EQ(m.vertexFunctionCount, 0);
    EXPECT_EQ(m.vertexFunctions, nullptr);
    EXPECT_EQ(m.cellFunctionCount, 0);
    for (int code : {3, 4})
        for (int cell = 0; cell < m.cellCount[code]; ++cell)
            EXPECT_EQ(m.cellMaterials[code][cell], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Iso, IsoPlanes,
    ::testing::Values(PlaneCase{"InsideCells", 0.5f, 4.0, -1, 0},
                      // A node plane: each face on the value comes once from
                      // each of the two cells beside it.
                      PlaneCase{"NodePlane", 1.0f, 8.0, 0, 8},
                      // The grid's end plane: only one cell beside each face.
                      PlaneCase{"EndPlane", 2.0f, 4.0, 0, 4}),
    orvix::test::NameBy<&PlaneCase::name>());

TEST(Iso, ResultModelIsADerivedChild)
{
    auto src = makeModel({makeGrid(3, 3, 3, lattice, {fx})}, 1);
    src->setFaceMode(faceFunction);
    float values[] = {0.5f};
    ModelClass *result = nullptr;
    ASSERT_EQ(src->createIsosurfaces(values, 1, result, src.get(), 0), 0);
    EXPECT_EQ(result->parentModel, src.get());
    EXPECT_TRUE(src->children.contains(result));
    EXPECT_TRUE(result->transformShared);
    EXPECT_EQ(result->transform, src->transform);
    EXPECT_TRUE(result->isosurfaceModel);
    EXPECT_EQ(result->functionKind, funcNone);
    EXPECT_EQ(result->faceMode(), faceNormal);
    EXPECT_EQ(result->meshes[0]->viewState.faceMode, faceNormal);
    EXPECT_TRUE(result->vertexFunctionNames.isEmpty());
    EXPECT_TRUE(result->cellFunctionNames.isEmpty());
    EXPECT_EQ(result->name, QStringLiteral("Isosurface src"));
    EXPECT_EQ(result->fileName, QStringLiteral("Isosurface src.vtk"));
    EXPECT_EQ(result->meshes[0]->name, QStringLiteral("Iso(f=0.5)"));
}

TEST(Iso, ValuesAreSortedAndNumberedByPosition)
{
    auto src = makeModel({makeGrid(5, 2, 2, lattice, {fx})}, 1);
    float values[] = {3, 1, 2};
    ModelClass *result = nullptr;
    ASSERT_EQ(src->createIsosurfaces(values, 3, result, src.get(), 0), 0);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 2.0f);
    EXPECT_EQ(values[2], 3.0f);
    ASSERT_EQ(result->meshes.size(), 3);
    for (int b = 0; b < 3; ++b) {
        const MeshClass &m = *result->meshes[b];
        EXPECT_EQ(m.zoneId, b);
        EXPECT_EQ(m.name, QStringLiteral("Iso(f=%1)").arg(b + 1));
        EXPECT_NEAR(m.xyz[0].x, b + 1.0, 1e-6);
    }
    // Values that give nothing keep their place in the numbering.
    float some[] = {9, 1.5f, -1};
    ModelClass *second = nullptr;
    ASSERT_EQ(src->createIsosurfaces(some, 3, second, src.get(), 0), 0);
    ASSERT_EQ(second->meshes.size(), 1);
    EXPECT_EQ(second->meshes[0]->zoneId, 1);
}

struct NothingCase
{
    const char *name;
    int kind;
    int current;
    int modelNames;
    std::vector<float> values;
};

class IsoNothing : public ::testing::TestWithParam<NothingCase> {};

TEST_P(IsoNothing, GivesMinusOneAndNoModel)
{
    const NothingCase &c = GetParam();
    auto src = makeModel({makeGrid(3, 2, 2, lattice, {fx}, 1)}, c.modelNames, 1, c.kind);
    src->currentFunction = c.current;
    std::vector<float> values = c.values;
    ModelClass *result = reinterpret_cast<ModelClass *>(0x1);
    EXPECT_EQ(src->createIsosurfaces(values.data(), int(values.size()), result, src.get(), 0), -1);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(src->children.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Iso, IsoNothing,
    ::testing::Values(NothingCase{"AllBelow", funcVertex, 0, 1, {-3, -1}},
                      NothingCase{"AllAbove", funcVertex, 0, 1, {2.5f, 7}},
                      NothingCase{"NotANumber", funcVertex, 0, 1, {std::numeric_limits<float>::quiet_NaN()}},
                      NothingCase{"NoValues", funcVertex, 0, 1, {}},
                      // A cell function is shown: there is no vertex range.
                      NothingCase{"CellFunctionChosen", funcCell, 0, 1, {0.5f}},
                      // The model names a function its grid does not carry.
                      NothingCase{"FunctionMissingInGrid", funcVertex, 1, 2, {0.5f}},
                      NothingCase{"FunctionBeyondNames", funcVertex, 3, 1, {0.5f}}),
    orvix::test::NameBy<&NothingCase::name>());

struct ColorCase
{
    float min, max, value;
    Rgb rgb;
};

class IsoColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(IsoColors, BlueToRed)
{
    const ColorCase c = GetParam();
    float out[4] = {-1, -1, -1, -1};
    EXPECT_EQ(makeIsoColors(c.min, c.max, &c.value, 1, out), 0);
    EXPECT_NEAR(out[0], c.rgb.r, 1e-5);
    EXPECT_NEAR(out[1], c.rgb.g, 1e-5);
    EXPECT_NEAR(out[2], c.rgb.b, 1e-5);
    EXPECT_EQ(out[3], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Iso, IsoColors,
                         ::testing::Values(ColorCase{0, 10, 0, {0, 0, 1}}, ColorCase{0, 10, 5, {0, 1, 0}},
                                           ColorCase{0, 10, 10, {1, 0, 0}},
                                           ColorCase{0, 2, 0.5f, {0, 1, 1}},
                                           // A constant function: no ramp, the cold end.
                                           ColorCase{3, 3, 3, {0, 0, 1}}, ColorCase{0, 0, 7, {0, 0, 1}}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.min, "to", c.max, "at", c.value);
    });

// A constant function at its own value: every face lies on it, and the
// colour is defined.
TEST(Iso, ConstantFunctionAtItsValue)
{
    auto src = makeModel({makeGrid(2, 2, 2, lattice, {[](const _DREAL3 &) { return 1.0; }})}, 1);
    float values[] = {1};
    ModelClass *result = nullptr;
    ASSERT_EQ(src->createIsosurfaces(values, 1, result, src.get(), 0), 0);
    const MeshClass &m = *result->meshes[0];
    EXPECT_EQ(m.cellCount[4], 6);
    EXPECT_NEAR(polygonArea(m), 6.0, 1e-6);
    EXPECT_EQ(m.overrideColor.r, 0.0f);
    EXPECT_EQ(m.overrideColor.g, 0.0f);
    EXPECT_EQ(m.overrideColor.b, 1.0f);
    EXPECT_EQ(m.overrideColor.a, 1.0f);
}

TEST(Iso, CompareFloatSortsAscendingWithNanLast)
{
    float v[] = {2, std::numeric_limits<float>::quiet_NaN(), -1, 0.5f, -1};
    qsort(v, 5, sizeof(float), compareFloat);
    EXPECT_EQ(v[0], -1.0f);
    EXPECT_EQ(v[1], -1.0f);
    EXPECT_EQ(v[2], 0.5f);
    EXPECT_EQ(v[3], 2.0f);
    EXPECT_TRUE(std::isnan(v[4]));
}

// Two grids: one value's surfaces from both land in one mesh whose cells
// point at the right vertices.
TEST(Iso, GridsShareOneMeshPerValue)
{
    GridClass *left = makeGrid(3, 2, 2, lattice, {fx});
    GridClass *right = makeGrid(3, 2, 2, [](int i, int j, int k) { return _DREAL3{i + 5.0, double(j), double(k)}; },
                                {[](const _DREAL3 &p) { return p.x - 5; }});
    auto src = makeModel({left, right}, 1);
    float values[] = {0.5f};
    ModelClass *result = nullptr;
    ASSERT_EQ(src->createIsosurfaces(values, 1, result, src.get(), 0), 0);
    ASSERT_EQ(result->meshes.size(), 1);
    const MeshClass &m = *result->meshes[0];
    EXPECT_FALSE(m.checkCells());
    EXPECT_NEAR(polygonArea(m, [](const _DREAL3 &p) { return std::fabs(p.x - 0.5) < 1e-6; }), 1.0, 1e-6);
    EXPECT_NEAR(polygonArea(m, [](const _DREAL3 &p) { return std::fabs(p.x - 5.5) < 1e-6; }), 1.0, 1e-6);
}

// A tilted plane: every polygon is turned so that its normal does not point
// down z, and the area is that of the plane inside the block.
TEST(Iso, PolygonsFaceUpAlongZ)
{
    auto src = makeModel({makeGrid(4, 4, 4, lattice, {[](const _DREAL3 &p) { return p.x + p.y + 2 * p.z; }})}, 1);
    float values[] = {4.3f};
    ModelClass *result = nullptr;
    ASSERT_EQ(src->createIsosurfaces(values, 1, result, src.get(), 0), 0);
    const MeshClass &m = *result->meshes[0];
    EXPECT_GT(m.cellCount[3] + m.cellCount[4], 0);
    for (int code : {3, 4})
        for (int c = 0; c < m.cellCount[code]; ++c)
            EXPECT_GE(turnZ(m, code, c), -1e-6);
}

// The same field through VTK's contour filter.  A linear field gives the same
// plane in both; a distance field gives two approximations of one sphere.
TEST(Iso, AreaMatchesVtkContourFilter)
{
    struct FieldCase
    {
        const char *name;
        int n;
        Field field;
        float value;
        double tolerance;  // relative
    };
    const FieldCase cases[] = {
        {"linear", 6, [](const _DREAL3 &p) { return p.x + 2 * p.y - 0.5 * p.z; }, 4.37f, 1e-4},
        {"sphere", 21,
         [](const _DREAL3 &p) { return std::sqrt((p.x - 10) * (p.x - 10) + (p.y - 10) * (p.y - 10) + (p.z - 10) * (p.z - 10)); },
         6.5f, 0.005},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Place uneven = [](int i, int j, int k) { return _DREAL3{double(i), double(j), double(k)}; };
        GridClass *grid = makeGrid(c.n, c.n, c.n, uneven, {c.field});
        const QString path = writeVtkGrid(*grid, QStringLiteral("iso-%1.vtk").arg(c.name));
        auto src = makeModel({grid}, 1);
        float values[] = {c.value};
        ModelClass *result = nullptr;
        ASSERT_EQ(src->createIsosurfaces(values, 1, result, src.get(), 0), 0);
        const double reference = vtkArea(path, {QStringLiteral("contour"), QString::number(c.value)});
        ASSERT_FALSE(std::isnan(reference)) << "VTK did not run";
        EXPECT_NEAR(totalArea(*result), reference, c.tolerance * reference);
    }
}

// With a list base, the zones of a derived model get their lists from it in
// the current context, and give them back when the source goes with its
// children.
TEST(Iso, DerivedModelsBuildTheirListsFromTheBase)
{
    orvix::test::gl();
    auto src = makeModel({makeGrid(3, 3, 3, lattice, {fx})}, 1);
    float values[] = {0.5f, 1.5f};
    ModelClass *iso = nullptr, *cut = nullptr;
    const GLuint isoBase = 9001, cutBase = 9101;
    ASSERT_EQ(src->createIsosurfaces(values, 2, iso, src.get(), int(isoBase)), 0);
    ASSERT_EQ(src->setCubesIntersection(false, {1, 0, 0}, {1, 0, 0}, cut, src.get(), int(cutBase), false, false), 0);
    ASSERT_EQ(iso->meshes.size(), 2);
    EXPECT_EQ(iso->meshes[1]->displayListBase, isoBase + 5);
    EXPECT_TRUE(glIsList(isoBase + 2));
    EXPECT_TRUE(glIsList(isoBase + 5 + 2));
    EXPECT_TRUE(glIsList(cutBase + 2));
    src.reset();
    EXPECT_FALSE(glIsList(isoBase + 2));
    EXPECT_FALSE(glIsList(isoBase + 5 + 2));
    EXPECT_FALSE(glIsList(cutBase + 2));
}
