// Derived-model work at two sizes each, to see that it grows with the mesh
// and not faster: the splice of a triangle soup (every point listed twice),
// timed beside VTK's point merging on the same data, the topology repair of
// collapsed hexahedra, the join of ten models into one zone, and the model
// report of a triangle mesh.

// VTK first: its threading headers use names that Qt's keyword macros take.
#include "vtkside.h"

#include <vtkCleanPolyData.h>
#include <vtkStaticCleanPolyData.h>

#include "common/glcontext.h"
#include "benchutil.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "view/glwidget.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using orvix::bench::copyOut;

MeshClass *meshOf(const std::vector<_DREAL3> &pts, int code, const std::vector<int> &cells, bool materials)
{
    auto *m = new MeshClass();
    m->CountOfVertices = int(pts.size());
    m->xyz = copyOut(pts);
    m->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    m->cellCount[code] = int(cells.size() / size_t(MeshClass::verticesPerCell(code)));
    m->cellVertices[code] = copyOut(cells);
    if (materials) {
        m->cellMaterials = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
        m->cellMaterials[code] = static_cast<int *>(std::calloc(size_t(m->cellCount[code]), sizeof(int)));
    }
    return m;
}

// Two triangles per unit square of an s x s sheet; shared vertices are
// either listed once or once per triangle (the soup a splice repairs).
MeshClass *sheet(int s, bool soup)
{
    std::vector<_DREAL3> pts;
    std::vector<int> cells;
    auto corner = [&](int i, int j) {
        if (soup) {
            pts.push_back({double(i), double(j), 0});
            cells.push_back(int(pts.size()) - 1);
        } else {
            cells.push_back(i + j * (s + 1));
        }
    };
    if (!soup)
        for (int j = 0; j <= s; ++j)
            for (int i = 0; i <= s; ++i)
                pts.push_back({double(i), double(j), 0});
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
            corner(i, j), corner(i + 1, j), corner(i + 1, j + 1);
            corner(i, j), corner(i + 1, j + 1), corner(i, j + 1);
        }
    return meshOf(pts, 3, cells, true);
}

// Six tetrahedra per cube of an n^3 block, each stored as a hexahedron with
// corners 0-3 at one point and 6, 7 at another, the way some files write
// tetrahedra.
MeshClass *collapsedBlock(int n)
{
    const int side = n + 1;
    std::vector<_DREAL3> pts;
    for (int k = 0; k < side; ++k)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i)
                pts.push_back({double(i), double(j), double(k)});
    auto id = [side](int i, int j, int k) { return i + side * (j + side * k); };
    const int axes[6][3] = {{1, 2, 4}, {1, 4, 2}, {2, 1, 4}, {2, 4, 1}, {4, 1, 2}, {4, 2, 1}};
    std::vector<int> cells;
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                int c[8];
                for (int q = 0; q < 8; ++q)
                    c[q] = id(i + (q & 1), j + (q >> 1 & 1), k + (q >> 2 & 1));
                for (const auto &a : axes) {
                    const int t[4] = {c[0], c[a[0]], c[a[0] | a[1]], c[7]};
                    cells.insert(cells.end(), {t[0], t[0], t[0], t[0], t[1], t[2], t[3], t[3]});
                }
            }
    return meshOf(pts, 108, cells, false);
}

std::unique_ptr<ModelClass> modelWith(MeshClass *mesh)
{
    auto m = std::make_unique<ModelClass>();
    m->meshes.append(mesh);
    return m;
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// A triangle soup of about `entries` vertices in which every point is listed
// twice: points of a jittered, gently bent sheet (coordinates with many
// decimals, as read from files) under two layers of triangles over
// consecutive points, each triangle with three entries of its own.
MeshClass *doubledSoup(int entries)
{
    const int n = entries / 6 * 3;
    const int side = int(std::ceil(std::sqrt(double(n))));
    std::vector<_DREAL3> points(static_cast<size_t>(n));
    uint32_t seed = 12345;
    auto jitter = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (double(seed >> 8) / double(1u << 24) - 0.5) * 0.2;
    };
    for (int p = 0; p < n; ++p) {
        const double x = (p % side) * 0.731 + jitter(), y = (p / side) * 0.613 + jitter();
        points[size_t(p)] = {x, y, 0.5 * std::sin(0.01 * x) * std::cos(0.013 * y)};
    }
    std::vector<_DREAL3> pts;
    std::vector<int> cells;
    for (int layer = 0; layer < 2; ++layer)
        for (int p = 0; p < n; ++p) {
            pts.push_back(points[size_t((p + layer) % n)]);
            cells.push_back(int(pts.size()) - 1);
        }
    return meshOf(pts, 3, cells, true);
}

// range(0): vertex entries of the soup.  Our splice at 0.001 beside
// vtkCleanPolyData with its defaults on the same triangles (ours_ms, vtk_ms,
// ratio); vtkStaticCleanPolyData as static_ms and static_ratio.
void spliceSoup(benchmark::State &state)
{
    orvix::bench::vtkOneThread();
    const std::unique_ptr<MeshClass> source(doubledSoup(int(state.range(0))));
    const vtkSmartPointer<vtkPolyData> input = orvix::bench::toVtkPolyData(*source);
    orvix::bench::SideBySide clean, staticClean;
    // The loop's own time includes the copy of the soup; the counters are
    // the comparison.
    for (auto _ : state) {
        auto m = modelWith(source->clone());
        clean.ours([&] { benchmark::DoNotOptimize(m->splice(0.001)); });
        clean.vtk([&] { orvix::bench::runVtkFilter<vtkCleanPolyData>(input); });
        staticClean.vtk([&] { orvix::bench::runVtkFilter<vtkStaticCleanPolyData>(input); });
    }
    staticClean.report(state);
    const double staticMs = state.counters["vtk_ms"];
    clean.report(state);
    state.counters["static_ms"] = staticMs;
    state.counters["static_ratio"] = staticMs > 0 ? state.counters["ours_ms"] / staticMs : 0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// range(0): cubes along a side; 6 range(0)^3 collapsed hexahedra.
void topologyMerge(benchmark::State &state)
{
    auto source = modelWith(collapsedBlock(int(state.range(0))));
    for (auto _ : state) {
        std::unique_ptr<ModelClass> m(source->makeTopologyMergeVertices(0));
        benchmark::DoNotOptimize(m.get());
    }
    state.SetItemsProcessed(state.iterations() * 6 * state.range(0) * state.range(0) * state.range(0));
}

// The view holds the models; nothing is drawn, so the widget is not shown.
struct ViewWith
{
    GLWidget view{nullptr, nullptr};
    QList<int> indices;

    explicit ViewWith(const std::vector<MeshClass *> &meshes)
    {
        for (MeshClass *mesh : meshes) {
            auto *m = new ModelClass();
            m->meshes.append(mesh);
            m->materials = {0};
            indices.append(view.models.count());
            view.models.append(m);
        }
        view.models.setCurrent(1);
    }
    ~ViewWith()
    {
        for (int i = view.models.count() - 1; i >= 1; --i)
            view.models.remove(i);
        delete view.models.scene();
        view.models.models.clear();
    }
};

// Ten models of range(0) triangles each joined into one zone with their own
// material numbers.
void joinTen(benchmark::State &state)
{
    orvix::test::app();
    // Squares along a side for about range(0) triangles.
    int s = 1;
    while (2 * int64_t(s) * s < state.range(0))
        ++s;
    std::vector<MeshClass *> meshes;
    for (int i = 0; i < 10; ++i)
        meshes.push_back(sheet(s, false));
    ViewWith v(meshes);
    for (auto _ : state) {
        std::unique_ptr<ModelClass> m(v.view.joinModelsOneZone(v.indices, true));
        benchmark::DoNotOptimize(m.get());
    }
    state.SetItemsProcessed(state.iterations() * 10 * 2 * int64_t(s) * s);
}

// The report of a prepared sheet of about range(0) triangles.
void reportTriangles(benchmark::State &state)
{
    orvix::test::app();
    int s = 1;
    while (2 * int64_t(s) * s < state.range(0))
        ++s;
    ViewWith v({sheet(s, false)});
    ModelClass *m = v.view.models.current();
    m->prepareData();
    m->rebuildColoring = true;
    m->buildDisplayLists();
    for (auto _ : state) {
        QString title;
        benchmark::DoNotOptimize(v.view.modelInfo(title));
    }
    state.SetItemsProcessed(state.iterations() * 2 * int64_t(s) * s);
}

}  // namespace

BENCHMARK(spliceSoup)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(topologyMerge)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(joinTen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(reportTriangles)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The operations write progress lines; they would drown the table.
    qInstallMessageHandler(quiet);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
