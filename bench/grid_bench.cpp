// Preparing a structured zone and marking its cells by a plane, at two
// sizes, to see that the cost grows with the node count and no faster.

#include "model/gridclass.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<GridClass> cube(int n)
{
    auto g = std::make_unique<GridClass>();
    g->sizeI = g->sizeJ = g->sizeK = n;
    g->CountOfVertices = n * n * n;
    g->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * g->CountOfVertices));
    g->vertexFunctionCount = 1;
    g->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    g->vertexFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * g->CountOfVertices));
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int v = g->nodeIndex(i, j, k);
                g->xyz[v] = {double(i), double(j), double(k)};
                g->vertexFunctions[0][v] = i + j + k;
            }
    g->cellFunctionCount = 1;
    g->cellFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    g->cellFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * g->cellCount()));
    for (int c = 0; c < g->cellCount(); ++c)
        g->cellFunctions[0][c] = c;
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
