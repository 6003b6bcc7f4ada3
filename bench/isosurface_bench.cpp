// Cuts and isosurfaces of structured zones at two sizes each: the mid-plane
// cut of a cube of nodes (hexahedral and smooth, with the per-cell debug
// lines dropped or formatted), and the isosurfaces of a distance field at
// five values, with VTK's contour filter timed on the same field in the same
// run.  Counters: peak resident memory during the run and the size of the
// result.

#include "benchutil.h"
#include "common/glcontext.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// A cube of n nodes a side at (i, j, k), with the distance from its centre as
// vertex function 0 and the cell number as cell function 0.
std::unique_ptr<ModelClass> cubeModel(int n)
{
    const double c = 0.5 * (n - 1);
    GridClass *g = orvix::bench::cubeGrid(
        n, [c](int i, int j, int k) { return std::sqrt((i - c) * (i - c) + (j - c) * (j - c) + (k - c) * (k - c)); });
    auto m = std::make_unique<ModelClass>();
    m->grids.append(g);
    m->vertexFunctionNames << QStringLiteral("r");
    m->cellFunctionNames << QStringLiteral("cell");
    m->functionKind = funcVertex;
    m->prepareData();
    return m;
}

// The peak resident size is reset before a run and read after it (Linux).
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double peakMegabytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double resultMegabytes(const ModelClass *m)
{
    double bytes = 0;
    for (const MeshClass *mesh : m ? m->meshes : QList<MeshClass *>()) {
        bytes += double(mesh->CountOfVertices) * (sizeof(_DREAL3) + sizeof(double) * mesh->vertexFunctionCount);
        for (int code = 0; code < MeshClass::codeCount; ++code)
            bytes += double(mesh->cellCount[code]) *
                (sizeof(int) * (MeshClass::verticesPerCell(code) + 1) + sizeof(double) * mesh->cellFunctionCount);
    }
    return bytes / (1024.0 * 1024.0);
}

long long debugLines = 0;
void dropMessages(QtMsgType, const QMessageLogContext &, const QString &) { ++debugLines; }

// range(0): nodes per side; range(1): 1 to format the debug lines (and drop
// them), 0 to switch them off as a user would.
void setDebug(bool formatted)
{
    QLoggingCategory::setFilterRules(formatted ? QStringLiteral("default.debug=true")
                                               : QStringLiteral("default.debug=false"));
}

// Times `make(result)` on the source, with the peak memory of the run and
// the size of what it made as counters; each result is dropped untimed.
template <typename Make>
void timeResults(benchmark::State &state, ModelClass &src, Make make)
{
    double peak = 0, size = 0;
    for (auto _ : state) {
        resetPeak();
        ModelClass *result = nullptr;
        benchmark::DoNotOptimize(make(result));
        peak = peakMegabytes();
        size = resultMegabytes(result);
        state.PauseTiming();
        src.children.removeAll(result);
        delete result;
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peak;
    state.counters["result_MB"] = size;
    state.SetItemsProcessed(state.iterations() * src.grids[0]->cellCount());
}

template <typename Cut>
void runCut(benchmark::State &state, Cut cut)
{
    auto src = cubeModel(int(state.range(0)));
    setDebug(state.range(1) != 0);
    const double mid = 0.5 * (state.range(0) - 1) + 0.25;
    debugLines = 0;
    timeResults(state, *src, [&](ModelClass *&result) { return cut(*src, mid, result); });
    setDebug(false);
    state.counters["debug_lines"] = double(debugLines) / double(state.iterations());
}

void BM_HexahedralMidCut(benchmark::State &state)
{
    runCut(state, [](ModelClass &m, double mid, ModelClass *&result) {
        return m.setCubesIntersection(false, {mid, mid, mid}, {1, 0, 0}, result, &m, 0, true, false);
    });
}
BENCHMARK(BM_HexahedralMidCut)->Args({50, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond);

void BM_SmoothMidCut(benchmark::State &state)
{
    runCut(state, [](ModelClass &m, double mid, ModelClass *&result) {
        return m.setSmoothIntersection({mid, mid, mid}, {1, 0, 0}, result, &m, 0, false);
    });
}
BENCHMARK(BM_SmoothMidCut)->Args({50, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond);

// Five spheres between a tenth and nine tenths of the half width.
void sphereValues(int n, float values[5])
{
    for (int v = 0; v < 5; ++v)
        values[v] = float((0.1 + 0.2 * v) * 0.5 * (n - 1));
}

void BM_Isosurfaces(benchmark::State &state)
{
    const int n = int(state.range(0));
    auto src = cubeModel(n);
    setDebug(false);
    timeResults(state, *src, [&](ModelClass *&result) {
        float values[5];
        sphereValues(n, values);
        return src->createIsosurfaces(values, 5, result, src.get(), 0);
    });
}
BENCHMARK(BM_Isosurfaces)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// VTK's contour filter on the same field and values, as a structured grid
// of the same nodes; only the filter is timed (inside Python).  The counter
// vtk_ms is that time; the benchmark's own time includes Python's start-up.
void BM_VtkContourFilter(benchmark::State &state)
{
    const int n = int(state.range(0));
    float values[5];
    sphereValues(n, values);
    QStringList args{QStringLiteral("-c"), QStringLiteral(
        "import sys, time, numpy as np, vtk\n"
        "from vtk.util import numpy_support as ns\n"
        "n = int(sys.argv[1]); vals = [float(v) for v in sys.argv[2:]]\n"
        "k, j, i = np.meshgrid(np.arange(n), np.arange(n), np.arange(n), indexing='ij')\n"
        "xyz = np.stack([i.ravel(), j.ravel(), k.ravel()], axis=1).astype(np.float64)\n"
        "c = 0.5 * (n - 1)\n"
        "f = np.sqrt(((xyz - c) ** 2).sum(axis=1))\n"
        "pts = vtk.vtkPoints(); pts.SetData(ns.numpy_to_vtk(xyz, deep=1))\n"
        "g = vtk.vtkStructuredGrid(); g.SetDimensions(n, n, n); g.SetPoints(pts)\n"
        "a = ns.numpy_to_vtk(f, deep=1); a.SetName('r'); g.GetPointData().SetScalars(a)\n"
        "cf = vtk.vtkContourFilter(); cf.SetInputData(g)\n"
        "for x, v in enumerate(vals): cf.SetValue(x, v)\n"
        "t = time.perf_counter(); cf.Update(); t = time.perf_counter() - t\n"
        "print(t * 1000, cf.GetOutput().GetNumberOfCells())\n"), QString::number(n)};
    for (float v : values)
        args << QString::number(double(v), 'g', 9);
    double ms = 0, cells = 0;
    for (auto _ : state) {
        QString output;
        if (orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON), args, &output, 600000) != 0) {
            state.SkipWithError("VTK did not run");
            break;
        }
        const QStringList parts = output.trimmed().split(QLatin1Char('\n')).last().split(QLatin1Char(' '));
        ms = parts.value(0).toDouble();
        cells = parts.value(1).toDouble();
    }
    state.counters["vtk_ms"] = ms;
    state.counters["vtk_triangles"] = cells;
}
BENCHMARK(BM_VtkContourFilter)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropMessages);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
