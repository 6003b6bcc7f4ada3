// Preparing a structured zone and marking its cells by a plane, at two
// sizes, to see that the cost grows with the node count and no faster.

#include "benchutil.h"
#include "model/gridclass.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<GridClass> cube(int n)
{
    std::unique_ptr<GridClass> g(orvix::bench::cubeGrid(n, [](int i, int j, int k) { return i + j + k; }));
    g->viewState.edgeMode = edgeSurface;
    return g;
}

void prepareGrid(benchmark::State &state)
{
    auto g = cube(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(g->prepare());
    state.SetItemsProcessed(state.iterations() * g->CountOfVertices);
}

void markByPlane(benchmark::State &state)
{
    auto g = cube(int(state.range(0)));
    const double mid = 0.5 * (state.range(0) - 1) + 0.25;
    for (auto _ : state) {
        int *flags = nullptr;
        benchmark::DoNotOptimize(g->markCellsCutByPlane({mid, mid, mid}, {1, 1, 1}, flags, false));
        std::free(flags);
    }
    state.SetItemsProcessed(state.iterations() * g->cellCount());
}

}  // namespace

BENCHMARK(prepareGrid)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(markByPlane)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
