// Display preparation of a loaded triangle surface (prepareData, then the
// coloured triangles and the display lists), side by side with VTK's normals
// filter on the same triangles, from 0.5 M to 8 M triangles.

// VTK's thread headers first: Qt's keyword macros (emit) break them.
#include "vtkside.h"

#include <vtkPolyDataNormals.h>

#include "benchmain.h"
#include "benchutil.h"
#include "common/glcontext.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "sheetmesh.h"

#include <QGLWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Two triangles per square of an s x s sheet with a gentle wave in z.
MeshClass *wavySheet(int s)
{
    return orvix::bench::triangleSheet(s + 1, [](int i, int j) {
        return std::array<double, 3>{double(i), double(j), 3 * std::sin(i * 0.02) * std::cos(j * 0.03)};
    });
}

// A model holding a copy of the surface as the loader leaves it (its edges,
// as every mesh's, wait until they are shown).
std::unique_ptr<ModelClass> loadedModel(const MeshClass &surface)
{
    auto model = std::make_unique<ModelClass>();
    model->meshes = {surface.clone()};
    model->displayListBase = 1;
    return model;
}

// range(0) squares a side: 2 range(0)^2 triangles, default display settings
// (faces shaded flat, edges and points off).  With range(1) 0 no GL context
// is current, so the GL calls do nothing and the model's own work is timed;
// with 1 Mesa's software renderer also compiles the display lists.
// range(2) 0 times a first preparation: every run prepares a model just
// loaded (a fresh copy of the surface, made and freed outside the timing),
// so all its arrays are new pages.  With 1 every run prepares the same model
// again, as a change of the display settings does, and its arrays are
// refilled where they are.
void prepareSurface(benchmark::State &state)
{
    QGLWidget *context = orvix::test::gl();
    if (state.range(1) == 0)
        context->doneCurrent();
    const bool rebuild = state.range(2) != 0;
    orvix::bench::vtkOneThread();
    std::unique_ptr<MeshClass> surface(wavySheet(int(state.range(0))));
    auto poly = orvix::bench::toVtkPolyData(*surface);
    std::unique_ptr<ModelClass> model = loadedModel(*surface);
    if (rebuild) {
        model->prepareData();
        model->rebuildColoring = true;
        model->buildDisplayLists();
    }
    orvix::bench::SideBySide timing;
    for (auto _ : state) {
        if (!rebuild) {
            state.PauseTiming();
            model.reset();
            model = loadedModel(*surface);
            state.ResumeTiming();
        }
        timing.ours([&] {
            benchmark::DoNotOptimize(model->prepareData());
            model->rebuildColoring = true;
            model->buildDisplayLists();
        });
        timing.vtk([&] { orvix::bench::runVtkFilter<vtkPolyDataNormals>(poly); });
    }
    timing.report(state);
    state.counters["triangles"] = model->meshes[0]->cellCount[3];
    model.reset();
    context->makeCurrent();
}

}  // namespace

// 0.5 M and 2 M triangles, and 1 M and 4 M between them: whether 4x the
// size costs 4x the time shows at two steps, the smaller of them partly in
// the cache.
BENCHMARK(prepareSurface)
    ->ArgsProduct({{500, 707, 1000, 1414}, {0, 1}, {0, 1}})
    ->ArgNames({"side", "gl", "rebuild"})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);
// 8 M triangles: fewer runs, the VTK side alone takes seconds each.
BENCHMARK(prepareSurface)
    ->ArgsProduct({{2000}, {0, 1}, {0, 1}})
    ->ArgNames({"side", "gl", "rebuild"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return orvix::bench::runWithFreshPages(argc, argv); }
