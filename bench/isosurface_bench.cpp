// Cuts and isosurfaces of a structured zone, each beside the VTK filter that
// does the same job, on the same grid in the same run, one thread each.
//
// The grid is a cube of n nodes a side at (i, j, k) with the distance from
// its centre as vertex function 0 and the cell number as cell function 0;
// n = 126 and n = 200 give 125^3 and 199^3 cells, 4.03 times as many.
//
// What is timed on each side:
// - ours: the whole model operation as the view calls it, that is the pass
//   over the grid, the result mesh and its display preparation
//   (initDerivedModel: prepareData with the faces of the cells, and the
//   coloured triangles).  No GL context: the display lists themselves are not
//   compiled (display list base 0).  Debug output is on as by default and
//   dropped by a message handler, so its formatting is paid but no terminal.
// - VTK: the filter's Update() on the data set already in memory; its output
//   is neither rendered nor given normals.
// The heap is set up as the program's main sets it (keepFreedMemory), for
// both sides: a run after the first refills pages an earlier one freed, as a
// cut made again does in the program (fresh:0).  With fresh:1 the heap's free
// pages go back to the system before every call on either side, so each run
// is a first cut on fresh pages, and the peak rise is the memory the call
// really needs.
// Counters: ours_ms, vtk_ms (medians), ratio = ours/vtk, ours_worst_ms (the
// slowest of our runs: the first, on fresh pages, or a stall), the rise of
// the peak resident size during each side's call (ours_MB, vtk_MB) and the
// resident size kept after the last run above what it was before the first
// (ours_kept_MB, vtk_kept_MB).

// VTK first: its thread tools include TBB, whose headers use the word that
// Qt defines as the signal keyword.
#include "vtkside.h"

#include "model/memorypolicy.h"
#include "benchutil.h"
#include "common/procstatus.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <vtkContourFilter.h>
#include <vtkCutter.h>
#include <vtkDataSetSurfaceFilter.h>
#include <vtkExtractGeometry.h>
#include <vtkFlyingEdges3D.h>
#include <vtkImageData.h>
#include <vtkPlane.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using orvix::bench::SideBySide;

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

// The same nodes and field as an image (unit spacing), for flying edges.
vtkSmartPointer<vtkImageData> toVtkImage(const GridClass &g)
{
    auto image = vtkSmartPointer<vtkImageData>::New();
    image->SetDimensions(g.sizeI, g.sizeJ, g.sizeK);
    orvix::bench::addVtkPointFunction(image, g, 0, "f");
    return image;
}

using orvix::test::proc::statusMegabytes;

// The peak resident size reached while one call runs, above what was
// resident before it, and what stays resident once its result is gone.  The
// heap runs as the program's does (keepFreedMemory): freed pages stay with
// the process, so after the first run a call mostly refills pages an earlier
// one left, its rise is small and the retained size shows the memory kept.
class PeakRise
{
public:
    void start()
    {
        orvix::test::proc::resetPeakResident();
        before_ = statusMegabytes("VmRSS");
        if (first_ < 0)
            first_ = before_;
    }
    void stop() { rise_ = std::max(rise_, statusMegabytes("VmHWM") - before_); }
    // After the result is released: resident memory above what it was
    // before the first call.
    void released() { retained_ = statusMegabytes("VmRSS") - first_; }
    double rise() const { return rise_; }
    double retained() const { return retained_; }

private:
    double before_ = 0, rise_ = 0, first_ = -1, retained_ = 0;
};

void dropMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

// Median time in ms of `runs` updates of a filter, its output dropped after
// each.
double filterMs(vtkAlgorithm &filter, int runs)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        filter.Modified();
        filter.Update();
        ms.push_back(orvix::bench::msSince(t0));
        filter.GetOutputDataObject(0)->Initialize();
    }
    return orvix::bench::median(ms);
}

// Runs our model operation `make` and the VTK pipeline (its stages in
// order, every one run again each time) side by side; the result model is
// removed from the source and deleted untimed, and every stage's output is
// released untimed.
template <typename Make>
void sideBySide(benchmark::State &state, ModelClass &src, Make make,
                std::initializer_list<vtkAlgorithm *> stages)
{
    const bool fresh = state.range(1) != 0;
    vtkAlgorithm &last = **(stages.end() - 1);
    orvix::bench::vtkOneThread();
    SideBySide sides;
    PeakRise ourPeak, vtkPeak;
    double made = 0, vtkCells = 0, oursWorst = 0;
    for (auto _ : state) {
        ModelClass *result = nullptr;
        if (fresh)
            malloc_trim(0);
        ourPeak.start();
        sides.ours([&] {
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(make(result));
            oursWorst = std::max(oursWorst, orvix::bench::msSince(t0));
        });
        ourPeak.stop();
        made = 0;
        for (const MeshClass *mesh : result ? result->meshes : QList<MeshClass *>())
            made += mesh->CountOfVertices;
        src.children.removeAll(result);
        delete result;
        ourPeak.released();

        if (fresh)
            malloc_trim(0);
        vtkPeak.start();
        sides.vtk([&] {
            for (vtkAlgorithm *stage : stages)
                stage->Modified();
            last.Update();
        });
        vtkPeak.stop();
        vtkCells = double(vtkDataSet::SafeDownCast(last.GetOutputDataObject(0))->GetNumberOfCells());
        for (vtkAlgorithm *stage : stages)
            stage->GetOutputDataObject(0)->Initialize();
        vtkPeak.released();
    }
    sides.report(state);
    state.counters["ours_worst_ms"] = oursWorst;
    state.counters["ours_MB"] = ourPeak.rise();
    state.counters["vtk_MB"] = vtkPeak.rise();
    state.counters["ours_kept_MB"] = ourPeak.retained();
    state.counters["vtk_kept_MB"] = vtkPeak.retained();
    state.counters["ours_vertices"] = made;
    state.counters["vtk_cells"] = vtkCells;
}

// The plane x = const between two node layers near the middle, so that no
// node lies on it.
_DREAL3 midPoint(int n)
{
    const double m = 0.5 * (n - 1) + 0.25;
    return {m, m, m};
}
constexpr _DREAL3 planeNormal = {1, 0, 0};

vtkSmartPointer<vtkPlane> midPlane(int n)
{
    auto plane = vtkSmartPointer<vtkPlane>::New();
    const _DREAL3 p = midPoint(n);
    plane->SetOrigin(p.x, p.y, p.z);
    plane->SetNormal(planeNormal.x, planeNormal.y, planeNormal.z);
    return plane;
}

// One size of a benchmark: the source model and its grid as VTK's.
struct Input
{
    int n;
    std::unique_ptr<ModelClass> src;
    vtkSmartPointer<vtkStructuredGrid> grid;

    explicit Input(const benchmark::State &state)
        : n(int(state.range(0))), src(cubeModel(n)), grid(orvix::bench::toVtkStructuredGrid(*src->grids[0]))
    {}
};

// The sphere of half the half width.
float isoValue(int n) { return float(0.25 * (n - 1)); }

// createIsosurfaces of one value against vtkContourFilter on the structured
// grid; vtkFlyingEdges3D on an image of the same field is timed after them
// (median of three runs) for information (flying_edges_ms).
void BM_IsosurfaceVsContourFilter(benchmark::State &state)
{
    const Input in(state);
    vtkNew<vtkContourFilter> contour;
    contour->SetInputData(in.grid);
    contour->SetValue(0, isoValue(in.n));
    sideBySide(state, *in.src, [&](ModelClass *&result) {
        float value = isoValue(in.n);
        return in.src->createIsosurfaces(&value, 1, result, in.src.get(), 0);
    }, {contour});

    const int n = in.n;
    auto image = toVtkImage(*in.src->grids[0]);
    vtkNew<vtkFlyingEdges3D> edges;
    edges->SetInputData(image);
    edges->SetValue(0, isoValue(n));
    state.counters["flying_edges_ms"] = filterMs(*edges, 3);
}

// setSmoothIntersection, only the plane, against vtkCutter on the
// structured grid.
void BM_SmoothSectionVsCutter(benchmark::State &state)
{
    const Input in(state);
    vtkNew<vtkCutter> cutter;
    cutter->SetInputData(in.grid);
    cutter->SetCutFunction(midPlane(in.n));
    sideBySide(state, *in.src, [&](ModelClass *&result) {
        return in.src->setSmoothIntersection(midPoint(in.n), planeNormal, result, in.src.get(), 0, true);
    }, {cutter});
}

// setCubesIntersection with the cut cells included, the side the normal
// points away from kept, against vtkExtractGeometry (inside the plane, with
// the cells it crosses) followed by vtkDataSetSurfaceFilter: VTK's way to
// the same cells and the faces a view of them needs.  The extraction alone
// is reported for information (extract_ms, median of three runs).
void BM_CubeCutVsExtractGeometry(benchmark::State &state)
{
    const Input in(state);
    vtkNew<vtkExtractGeometry> extract;
    extract->SetInputData(in.grid);
    extract->SetImplicitFunction(midPlane(in.n));
    extract->ExtractInsideOn();
    extract->ExtractBoundaryCellsOn();
    vtkNew<vtkDataSetSurfaceFilter> surface;
    surface->SetInputConnection(extract->GetOutputPort());
    sideBySide(state, *in.src, [&](ModelClass *&result) {
        return in.src->setCubesIntersection(false, midPoint(in.n), planeNormal, result, in.src.get(), 0,
                                            true, false);
    }, {extract, surface});
    state.counters["extract_ms"] = filterMs(*extract, 3);
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgsProduct({{126, 200}, {0, 1}})->ArgNames({"n", "fresh"})->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_IsosurfaceVsContourFilter)->Apply(sizes);
BENCHMARK(BM_SmoothSectionVsCutter)->Apply(sizes);
BENCHMARK(BM_CubeCutVsExtractGeometry)->Apply(sizes);

}  // namespace

int main(int argc, char **argv)
{
    keepFreedMemory();
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropMessages);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
