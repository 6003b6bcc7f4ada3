// Plane cuts and function ranges: the hexahedral cut, the smooth section,
// the range filter on meshes and grids, the derived-model set-up, the shared
// header of derived meshes and the polygon rule.

#include "cuts_fixture.h"
#include "model_fixtures.h"

#include "model/cuts.h"
#include "model/transform.h"
#include "common/casename.h"

#include <QString>

#include <array>
#include <set>

using namespace cuttest;

namespace {

// f = x + 10 y + 100 z on every node, so a vertex's value tells where it was
// taken from.
const Field coded = [](const _DREAL3 &p) { return p.x + 10 * p.y + 100 * p.z; };

// The hexahedra of the mesh: their centres.
std::vector<_DREAL3> hexCentres(const MeshClass &m)
{
    std::vector<_DREAL3> out;
    const int *v = m.cellVertices ? m.cellVertices[cellHexahedron] : nullptr;
    for (int c = 0; v && c < m.cellCount[cellHexahedron]; ++c) {
        _DREAL3 s = {0, 0, 0};
        for (int q = 0; q < 8; ++q) {
            s.x += m.xyz[v[8 * c + q]].x / 8;
            s.y += m.xyz[v[8 * c + q]].y / 8;
            s.z += m.xyz[v[8 * c + q]].z / 8;
        }
        out.push_back(s);
    }
    return out;
}

// Volume of hexahedron c from its faces as the mesh draws them: positive
// when every face looks outwards.
double hexVolume(const MeshClass &m, int c)
{
    static const int quads[6][4] = {{0, 1, 5, 4}, {0, 3, 2, 1}, {0, 4, 7, 3},
                                    {6, 7, 4, 5}, {6, 2, 3, 7}, {6, 5, 1, 2}};
    const int *v = m.cellVertices[cellHexahedron] + 8 * c;
    double volume = 0;
    for (const int *q : quads)
        for (int t = 1; t < 3; ++t) {
            const _DREAL3 &a = m.xyz[v[q[0]]], &b = m.xyz[v[q[t]]], &d = m.xyz[v[q[t + 1]]];
            volume += (a.x * (b.y * d.z - b.z * d.y) - a.y * (b.x * d.z - b.z * d.x) +
                       a.z * (b.x * d.y - b.y * d.x)) / 6;
        }
    return volume;
}

void expectDerivedFrom(const ModelClass *result, const ModelClass &source)
{
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->parentModel, &source);
    EXPECT_TRUE(source.children.contains(const_cast<ModelClass *>(result)));
    EXPECT_TRUE(result->transformShared);
    EXPECT_EQ(result->transform, source.transform);
    EXPECT_EQ(result->vertexFunctionNames, source.vertexFunctionNames);
    EXPECT_EQ(result->cellFunctionNames, source.cellFunctionNames);
    EXPECT_EQ(result->functionKind, source.functionKind);
    EXPECT_TRUE(result->grids.isEmpty());
}

}  // namespace

// ---------------------------------------------------------------------------
// Hexahedral cut of a 3 x 3 x 3 grid (nodes 0..2) by planes x = const.

struct CubeCase
{
    double x;
    bool keepPositive;
    bool includeCut;
    int code;
    int hexahedra;
    int vertices;
    int side;  // every kept centre lies below (-1) or above (+1) x; 0: no check
};

class CubeCutTable : public ::testing::TestWithParam<CubeCase> {};

TEST_P(CubeCutTable, KeepsTheCellsOfTheChosenSide)
{
    const CubeCase c = GetParam();
    auto src = makeModel({makeGrid(3, 3, 3, lattice, {coded}, 1)}, 1, 1);
    ModelClass *result = reinterpret_cast<ModelClass *>(0x1);
    const int code = src->setCubesIntersection(false, {c.x, 0, 0}, {1, 0, 0}, result, src.get(), 0,
                                               c.includeCut, c.keepPositive);
    ASSERT_EQ(code, c.code);
    if (code != 0) {
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(src->children.isEmpty());
        return;
    }
    expectDerivedFrom(result, *src);
    ASSERT_EQ(result->meshes.size(), 1);
    const MeshClass &m = *result->meshes.first();
    EXPECT_EQ(m.cellCount[cellHexahedron], c.hexahedra);
    EXPECT_EQ(m.CountOfVertices, c.vertices);
    for (const _DREAL3 &centre : hexCentres(m)) {
        if (c.side != 0) {
            EXPECT_GT(c.side * (centre.x - c.x), 0) << centre.x;
        }
    }
    for (int h = 0; h < m.cellCount[cellHexahedron]; ++h)
        EXPECT_NEAR(hexVolume(m, h), 1.0, 1e-9) << "hexahedron " << h;
    // Shared vertices keep their own values, cells the value of their cell.
    ASSERT_EQ(m.vertexFunctionCount, 1);
    for (int v = 0; v < m.CountOfVertices; ++v)
        EXPECT_FLOAT_EQ(float(m.vertexFunctions[0][v]), float(coded(m.xyz[v])));
    ASSERT_EQ(m.cellFunctionCount, 1);
    const std::vector<_DREAL3> centres = hexCentres(m);
    for (size_t h = 0; h < centres.size(); ++h) {
        const int i = int(centres[h].x), j = int(centres[h].y), k = int(centres[h].z);
        EXPECT_EQ(m.cellFunctions[cellHexahedron][h], double(i + 2 * (j + 2 * k)));
    }
    EXPECT_GT(m.triangleVertexCount, 0);  // prepared and given faces
    EXPECT_EQ(result->name, QStringLiteral("Intersect src"));
    EXPECT_EQ(result->fileName, QStringLiteral("Intersect p:(%1,0.00,0.00) n:(1.00,0.00,0.00) src.vtk")
                                    .arg(QString::number(c.x, 'f', 2)));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, CubeCutTable,
    ::testing::Values(
        // Through a node plane: the cells touching it are cut cells.
        CubeCase{1.0, false, false, 0, 4, 18, -1}, CubeCase{1.0, false, true, 0, 8, 27, 0},
        CubeCase{1.0, true, false, 0, 4, 18, +1}, CubeCase{1.0, true, true, 0, 8, 27, 0},
        // Through the first layer of cells.
        CubeCase{0.5, false, false, -1, 0, 0, 0}, CubeCase{0.5, false, true, 0, 4, 18, 0},
        CubeCase{0.5, true, false, 0, 4, 18, +1}, CubeCase{0.5, true, true, 0, 8, 27, 0},
        // Beyond the grid: everything or nothing is kept.
        CubeCase{5.0, false, false, 0, 8, 27, -1}, CubeCase{5.0, true, true, -1, 0, 0, 0}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("x", c.x, c.keepPositive ? "above" : "below", orvix::test::flag(c.includeCut, "withCut"), "code", c.code);
    });

TEST(Cuts, RangeFilterOfOneCellGridGivesOneHexahedron)
{
    auto src = makeModel({makeGrid(2, 2, 2, lattice, {[](const _DREAL3 &p) { return 1 + p.x; }})}, 1);
    ModelClass *result = nullptr;
    ASSERT_EQ(src->setFuncIntersect(2, 1, 0, result, src.get(), 0, nullptr), 0);
    expectDerivedFrom(result, *src);
    ASSERT_EQ(result->meshes.size(), 1);
    EXPECT_EQ(result->meshes[0]->CountOfVertices, 8);
    EXPECT_EQ(result->meshes[0]->cellCount[cellHexahedron], 1);
    EXPECT_EQ(result->name, QStringLiteral("Intersect src"));
    EXPECT_TRUE(result->fileName.startsWith(QStringLiteral("Intersect p:(1.00,2.00,0.00) n:(1.00,2.00,0.00) ")))
        << result->fileName.toStdString();
}

struct RangeCase
{
    const char *name;
    float min, max;
    int kind;
    int code;
};

class RangeFilterOnGrids : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeFilterOnGrids, GivesNothingWithoutCellsInRange)
{
    const RangeCase c = GetParam();
    auto src = makeModel({makeGrid(3, 2, 2, lattice, {[](const _DREAL3 &p) { return p.x; }}, 1)}, 1, 1,
                         c.kind);
    ModelClass *result = reinterpret_cast<ModelClass *>(0x1);
    EXPECT_EQ(src->setFuncIntersect(c.max, c.min, 0, result, src.get(), 0, nullptr), c.code);
    if (c.code < 0) {
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(src->children.isEmpty());
    } else {
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->meshes[0]->cellCount[cellHexahedron], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, RangeFilterOnGrids,
                         ::testing::Values(RangeCase{"InRange", 0, 1, funcVertex, 0},
                                           RangeCase{"MinAboveMax", 2, 0, funcVertex, -1},
                                           RangeCase{"OutsideValues", 5, 6, funcVertex, -1},
                                           RangeCase{"CellValues", 1, 1, funcCell, 0},
                                           RangeCase{"NoFunctionChosen", 0, 2, funcNone, -1}),
                         orvix::test::NameBy<&RangeCase::name>());

// A square of two triangles with f = x over x 0..1: the range [0.5, 2]
// keeps no triangle, [0, 1] both.
TEST(Cuts, RangeFilterOnMeshesWorksInPlace)
{
    auto src = std::make_unique<ModelClass>();
    MeshClass *mesh = modeltest::squareMesh(0, 0, 1);
    mesh->vertexFunctionCount = 1;
    mesh->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    mesh->vertexFunctions[0] = static_cast<double *>(std::malloc(4 * sizeof(double)));
    for (int v = 0; v < 4; ++v)
        mesh->vertexFunctions[0][v] = mesh->xyz[v].x;
    src->meshes.append(mesh);
    src->vertexFunctionNames << QStringLiteral("f");
    src->functionKind = funcVertex;
    ASSERT_EQ(src->prepareData(), 0);

    ModelClass *result = nullptr;
    ASSERT_EQ(src->setFuncIntersect(2, 0.5f, 0, result, src.get(), 0, nullptr), 0);
    EXPECT_EQ(result, src.get());
    EXPECT_TRUE(src->children.isEmpty());
    ASSERT_NE(mesh->visibleCells, nullptr);
    EXPECT_FALSE(mesh->isVisible(3, 0));
    EXPECT_FALSE(mesh->isVisible(3, 1));
    ASSERT_EQ(src->setFuncIntersect(1, 0, 0, result, src.get(), 0, nullptr), 0);
    EXPECT_TRUE(mesh->isVisible(3, 0));
    EXPECT_TRUE(mesh->isVisible(3, 1));

    // With grids beside the meshes, the grids' result is a new child model.
    src->grids.append(makeGrid(2, 2, 2, lattice, {[](const _DREAL3 &p) { return p.x; }}));
    ASSERT_EQ(src->prepareData(), 0);
    result = nullptr;
    ASSERT_EQ(src->setFuncIntersect(1, 0, 0, result, src.get(), 0, nullptr), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, src.get());
    EXPECT_EQ(result->parentModel, src.get());
    EXPECT_EQ(result->meshes.size(), 1);
}

// The model names more functions than its grid has: only the grid's own are
// read and carried.
TEST(Cuts, ModelListsLongerThanTheGridsFunctions)
{
    auto src = makeModel({makeGrid(3, 3, 2, lattice, {coded}, 1)}, 3, 2);
    src->currentFunction = 0;
    ModelClass *cubes = nullptr, *smooth = nullptr;
    ASSERT_EQ(src->setCubesIntersection(false, {1, 0, 0}, {1, 0, 0}, cubes, src.get(), 0, false, false), 0);
    ASSERT_EQ(src->setSmoothIntersection({1.5, 0, 0}, {1, 0, 0}, smooth, src.get(), 0, false), 0);
    for (ModelClass *r : {cubes, smooth}) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->meshes[0]->vertexFunctionCount, 1);
        EXPECT_EQ(r->meshes[0]->cellFunctionCount, 1);
    }
}

// Large enough to pass the first buffer sizes, with and without vertex
// functions.
TEST(Cuts, LargeCutsWithAndWithoutVertexFunctions)
{
    QuietDebug quiet;
    for (int functions : {0, 1}) {
        SCOPED_TRACE(functions);
        std::vector<Field> fields;
        if (functions)
            fields.push_back(coded);
        auto src = makeModel({makeGrid(30, 30, 12, lattice, fields)}, functions);
        ModelClass *cubes = nullptr, *smooth = nullptr;
        ASSERT_EQ(src->setCubesIntersection(false, {14.5, 0, 0}, {1, 0, 0}, cubes, src.get(), 0, false,
                                            false), 0);
        ASSERT_EQ(cubes->meshes.size(), 1);
        EXPECT_EQ(cubes->meshes[0]->cellCount[cellHexahedron], 14 * 29 * 11);
        EXPECT_EQ(cubes->meshes[0]->CountOfVertices, 15 * 30 * 12);
        EXPECT_EQ(cubes->meshes[0]->vertexFunctionCount, functions);

        ASSERT_EQ(src->setSmoothIntersection({14.5, 0, 0}, {1, 0, 0}, smooth, src.get(), 0, true), 0);
        ASSERT_EQ(smooth->meshes.size(), 1);
        EXPECT_GT(smooth->meshes[0]->CountOfVertices, 1000);
        EXPECT_NEAR(polygonArea(*smooth->meshes[0]), 29.0 * 11.0, 1e-3);
    }
}

// ---------------------------------------------------------------------------
// Smooth section

TEST(Cuts, SmoothSectionOfUnitCube)
{
    auto src = makeModel({makeGrid(2, 2, 2, lattice, {[](const _DREAL3 &p) { return p.x; }})}, 1);
    ModelClass *result = nullptr;
    ASSERT_EQ(src->setSmoothIntersection({0.5, 0, 0}, {1, 0, 0}, result, src.get(), 0, true), 0);
    expectDerivedFrom(result, *src);
    EXPECT_EQ(result->name, QStringLiteral("Sm. intersect src"));
    ASSERT_EQ(result->meshes.size(), 1);
    const MeshClass &m = *result->meshes[0];
    ASSERT_EQ(m.vertexFunctionCount, 1);
    ASSERT_GT(m.CountOfVertices, 0);
    for (int v = 0; v < m.CountOfVertices; ++v) {
        EXPECT_FLOAT_EQ(float(m.xyz[v].x), 0.5f);
        EXPECT_FLOAT_EQ(float(m.vertexFunctions[0][v]), 0.5f);
    }
    EXPECT_NEAR(polygonArea(m), 1.0, 1e-6);
}

// The plane x = 1.5 through the middle layer of a 4 x 3 x 3 grid: nothing
// above the plane is kept; the kept cells bring their outer faces and their
// faces toward the cut cells, and those are left out with the plane alone.
TEST(Cuts, SmoothSectionKeepsOnlyThePartBelow)
{
    auto src = makeModel({makeGrid(4, 3, 3, lattice, {coded}, 1)}, 1, 1);
    for (bool onlyPlane : {false, true}) {
        SCOPED_TRACE(onlyPlane);
        ModelClass *result = nullptr;
        ASSERT_EQ(src->setSmoothIntersection({1.5, 0, 0}, {1, 0, 0}, result, src.get(), 0, onlyPlane), 0);
        const MeshClass &m = *result->meshes[0];
        for (int v = 0; v < m.CountOfVertices; ++v)
            EXPECT_LE(m.xyz[v].x, 1.5 + 1e-6);
        auto at = [](double x) { return [x](const _DREAL3 &p) { return std::fabs(p.x - x) < 1e-6; }; };
        EXPECT_NEAR(polygonArea(m, at(1.5)), 4.0, 1e-5);
        EXPECT_NEAR(polygonArea(m, at(0.0)), onlyPlane ? 0.0 : 4.0, 1e-5);
        EXPECT_NEAR(polygonArea(m, at(1.0)), onlyPlane ? 0.0 : 4.0, 1e-5);
        // Every polygon carries the value of a cell of the first two layers.
        ASSERT_EQ(m.cellFunctionCount, 1);
        for (int code : {3, 4})
            for (int c = 0; c < m.cellCount[code]; ++c) {
                const int cell = int(m.cellFunctions[code][c]);
                EXPECT_LT(cell % 3, 2) << cell;
            }
        // Vertex values follow their vertices (f is linear, so exact).
        for (int v = 0; v < m.CountOfVertices; ++v)
            EXPECT_NEAR(m.vertexFunctions[0][v], coded(m.xyz[v]), 1e-3);
    }
}

// A plane through a node plane holds the cut cells' faces that lie in it.
TEST(Cuts, SmoothSectionTakesFacesInThePlane)
{
    auto src = makeModel({makeGrid(3, 2, 2, lattice, {coded})}, 1);
    ModelClass *result = nullptr;
    ASSERT_EQ(src->setSmoothIntersection({1, 0, 0}, {1, 0, 0}, result, src.get(), 0, true), 0);
    const MeshClass &m = *result->meshes[0];
    EXPECT_EQ(m.cellCount[3], 0);
    EXPECT_EQ(m.cellCount[4], 1);
    EXPECT_NEAR(polygonArea(m), 1.0, 1e-6);
}

TEST(Cuts, SmoothSectionMissingTheGrid)
{
    auto src = makeModel({makeGrid(3, 2, 2, lattice, {coded})}, 1);
    ModelClass *result = reinterpret_cast<ModelClass *>(0x1);
    EXPECT_EQ(src->setSmoothIntersection({-4, 0, 0}, {1, 0, 0}, result, src.get(), 0, true), -1);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(src->children.isEmpty());
}

// The section through the plane alone visits exactly the cells the plane
// marker calls cut (flag 0), in the order i, j, then k, and runs its pass
// (the closing debug line) exactly when the marker says some cell takes
// part: planes missing the grid on either side, through nodes, tilted, past
// a node whose coordinate is not a number, and a flat grid lying in the
// plane.
QStringList sectionDebug;
void keepSectionDebug(QtMsgType, const QMessageLogContext &, const QString &msg) { sectionDebug << msg; }

TEST(Cuts, PlaneSectionVisitsTheCellsTheMarkerCallsCut)
{
    struct Case
    {
        const char *name;
        _DREAL3 point, normal;
        bool nanNode = false, flat = false;
    } cases[] = {
        {"grid above the plane", {-4, 0, 0}, {1, 0, 0}},
        {"grid below the plane", {9, 0, 0}, {1, 0, 0}},
        {"through a node layer", {2, 0, 0}, {1, 0, 0}},
        {"tilted", {2.3, 1.6, 1.4}, {0.6, 0.7, -0.39}},
        {"tilted, a node not a number", {2.3, 1.6, 1.4}, {0.6, 0.7, -0.39}, true},
        {"below all but the odd node", {9, 0, 0}, {1, 0, 0}, true},
        {"flat grid in the plane", {0, 0, 0}, {0, 0, 1}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Layers of an odd number of nodes: the nodes are measured in pairs
        // and one alone.
        auto src = makeModel({makeGrid(5, 3, 4, lattice, {coded})}, 1);
        GridClass &g = *src->grids[0];
        if (c.nanNode)
            g.xyz[g.nodeIndex(2, 1, 1)].y = std::nan("");
        for (int v = 0; c.flat && v < g.CountOfVertices; ++v)
            g.xyz[v].z = 0;
        signed char *flags = nullptr;
        const bool any = g.markCellsCutByPlane(c.point, c.normal, flags, false);
        QStringList expected;
        for (int i = 0; i + 1 < g.sizeI; ++i)
            for (int j = 0; j + 1 < g.sizeJ; ++j)
                for (int k = 0; k + 1 < g.sizeK; ++k)
                    if (any && flags[i + (j + k * (g.sizeJ - 1)) * (g.sizeI - 1)] == 0)
                        expected << QStringLiteral("\nweight == 0:  %1 ,  %2 ,  %3").arg(i).arg(j).arg(k);
        std::free(flags);
        if (any)
            expected << QStringLiteral("cicle finished");

        sectionDebug.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepSectionDebug);
        ModelClass *result = nullptr;
        const int code = src->setSmoothIntersection(c.point, c.normal, result, src.get(), 0, true);
        qInstallMessageHandler(previous);
        QStringList visited;
        for (const QString &line : sectionDebug)
            if (line.startsWith(QLatin1String("\nweight")) || line == QLatin1String("cicle finished"))
                visited << line;
        EXPECT_EQ(visited.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(code == 0, expected.size() > 1);
    }
}

// The section through a sheared, unevenly spaced grid against VTK's cutter:
// the cells have flat faces, so both are exact.
TEST(Cuts, SectionAreaMatchesVtkCutter)
{
    const Place sheared = [](int i, int j, int k) {
        const double x = std::pow(i, 1.3), y = 0.8 * j + 0.05 * j * j, z = 1.5 * k;
        return _DREAL3{x + 0.3 * y, y + 0.2 * z, z};
    };
    GridClass *grid = makeGrid(7, 6, 5, sheared, {coded});
    const QString path = writeVtkGrid(*grid, QStringLiteral("section.vtk"));
    auto src = makeModel({grid}, 1);
    struct Plane
    {
        _DREAL3 point, normal;
    };
    for (const Plane &p : {Plane{{3.1, 2.2, 2.9}, {1, 0.6, 0.3}}, Plane{{2, 2, 3}, {0, 0, 1}},
                           Plane{{4, 1, 1}, {-0.2, 1, -0.7}}}) {
        ModelClass *result = nullptr;
        ASSERT_EQ(src->setSmoothIntersection(p.point, p.normal, result, src.get(), 0, true), 0);
        const double reference =
            vtkArea(path, {QStringLiteral("cut"), QString::number(p.point.x), QString::number(p.point.y),
                           QString::number(p.point.z), QString::number(p.normal.x),
                           QString::number(p.normal.y), QString::number(p.normal.z)});
        ASSERT_FALSE(std::isnan(reference)) << "VTK did not run";
        EXPECT_NEAR(totalArea(*result), reference, 1e-4 * reference);
    }
}

// ---------------------------------------------------------------------------
// Shared pieces

TEST(Cuts, CopyMeshHeaderTakesSizesNotColours)
{
    auto grid = std::unique_ptr<GridClass>(makeGrid(3, 2, 2, lattice, {coded, coded}));
    ASSERT_EQ(grid->prepare(), 0);
    grid->name = QStringLiteral("zone");
    grid->zoneId = 7;
    grid->attributeCount = 2;
    grid->frontColor = {0.1f, 0.2f, 0.3f, 1};
    grid->viewState.showPoints = true;
    MeshClass mesh;
    mesh.frontColor = {0.9f, 0.9f, 0.9f, 1};
    mesh.vertexFunctionCount = 3;
    copyMeshHeader(mesh, grid.get());
    EXPECT_EQ(mesh.name, QStringLiteral("zone"));
    EXPECT_EQ(mesh.zoneId, 7);
    EXPECT_EQ(mesh.attributeCount, 0);
    EXPECT_FLOAT_EQ(mesh.frontColor.r, 0.9f);
    EXPECT_TRUE(mesh.viewState.showPoints);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(mesh.bboxMax[a], grid->bboxMax[a]);
        EXPECT_EQ(mesh.center[a], grid->center[a]);
    }
    EXPECT_EQ(mesh.extent, grid->extent);
    ASSERT_NE(mesh.vertexFunctionMin, nullptr);
    EXPECT_EQ(mesh.vertexFunctionMin[1], grid->vertexFunctionMin[1]);
    EXPECT_EQ(mesh.vertexFunctionMax[1], grid->vertexFunctionMax[1]);
    EXPECT_EQ(mesh.vertexFunctionMax[2], 0.0f);
    mesh.vertexFunctionCount = 0;  // the mesh has no function arrays to free
}

struct PolygonCase
{
    const char *name;
    int count;
    std::array<std::array<float, 3>, 4> xyz;
    std::array<std::array<int, 2>, 4> ends;
    std::array<int, 4> order;
};

class PolygonRule : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonRule, OrdersAndOrients)
{
    const PolygonCase &c = GetParam();
    float xyz[4][3];
    int ends[4][2];
    for (int p = 0; p < 4; ++p) {
        std::copy(c.xyz[p].begin(), c.xyz[p].end(), xyz[p]);
        std::copy(c.ends[p].begin(), c.ends[p].end(), ends[p]);
    }
    int order[4] = {-1, -1, -1, -1};
    orderPolygon(c.count, xyz, ends, order);
    for (int p = 0; p < c.count; ++p)
        EXPECT_EQ(order[p], c.order[p]) << "position " << p;
}

// Square corners: a (0,0), b (1,0), c (1,1), d (0,1).
#define SQ_A {0, 0, 0}
#define SQ_B {1, 0, 0}
#define SQ_C {1, 1, 0}
#define SQ_D {0, 1, 0}
INSTANTIATE_TEST_SUITE_P(
    Cuts, PolygonRule,
    ::testing::Values(
        // A ring in counter-clockwise order stays as it is.
        PolygonCase{"Ring", 4, {{SQ_A, SQ_B, SQ_C, SQ_D}}, {{{0, 2}, {0, 3}, {1, 3}, {1, 2}}}, {0, 1, 2, 3}},
        // Points 1 and 2 are not neighbours: 2 and 3 change places.
        PolygonCase{"SecondPairApart", 4, {{SQ_A, SQ_B, SQ_D, SQ_C}}, {{{0, 2}, {0, 3}, {1, 2}, {1, 3}}},
                    {0, 1, 3, 2}},
        // Points 0 and 1 are not neighbours: 1 and 2 change places.
        PolygonCase{"FirstPairApart", 4, {{SQ_A, SQ_C, SQ_B, SQ_D}}, {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                    {0, 2, 1, 3}},
        // Clockwise: turned round by exchanging 1 and 3.
        PolygonCase{"Clockwise", 4, {{SQ_A, SQ_D, SQ_C, SQ_B}}, {{{0, 2}, {0, 3}, {1, 3}, {1, 2}}}, {0, 3, 2, 1}},
        PolygonCase{"TriangleUp", 3, {{SQ_A, SQ_B, SQ_C, SQ_A}}, {{{0, 1}, {1, 2}, {2, 2}, {0, 0}}}, {0, 1, 2, 0}},
        PolygonCase{"TriangleDown", 3, {{SQ_A, SQ_C, SQ_B, SQ_A}}, {{{0, 1}, {1, 2}, {2, 2}, {0, 0}}}, {0, 2, 1, 0}}),
    orvix::test::NameBy<&PolygonCase::name>());
#undef SQ_A
#undef SQ_B
#undef SQ_C
#undef SQ_D
