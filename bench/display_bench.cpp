// Display preparation of a loaded triangle surface (prepareData, then the
// coloured triangles and the display lists), side by side with VTK's normals
// filter on the same triangles, at 0.5 M and 2 M triangles.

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

// range(0) squares a side: 2 range(0)^2 triangles, default display settings
// (faces shaded flat, edges and points off).  With range(1) 0 no GL context
// is current, so the GL calls do nothing and the model's own work is timed;
// with 1 Mesa's software renderer also compiles the display lists.
void prepareSurface(benchmark::State &state)
{
    QGLWidget *context = orvix::test::gl();
    if (state.range(1) == 0)
        context->doneCurrent();
    orvix::bench::vtkOneThread();
    ModelClass model;
    model.meshes = {wavySheet(int(state.range(0)))};
    // As the loader leaves a surface: its edges wait until they are shown.
    model.meshes[0]->edgesOnDemand = true;
    model.displayListBase = 1;
    auto poly = orvix::bench::toVtkPolyData(*model.meshes[0]);
    orvix::bench::SideBySide timing;
    for (auto _ : state) {
        timing.ours([&] {
            benchmark::DoNotOptimize(model.prepareData());
            model.rebuildColoring = true;
            model.buildDisplayLists();
        });
        timing.vtk([&] { orvix::bench::runVtkFilter<vtkPolyDataNormals>(poly); });
    }
    timing.report(state);
    state.counters["triangles"] = model.meshes[0]->cellCount[3];
    context->makeCurrent();
}

}  // namespace

BENCHMARK(prepareSurface)
    ->ArgsProduct({{500, 1000}, {0, 1}})
    ->ArgNames({"side", "gl"})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return orvix::bench::runWithFreshPages(argc, argv); }
