// Colour-band lines and the single isoline (with its "iso.off" text) over
// a strip of triangles, at two sizes, to see that the cost grows with the
// triangle count and no faster, and that writing the file stays a small
// part of it.

#include "model/basicclass.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<BasicClass> strip(int triangles)
{
    auto z = std::make_unique<BasicClass>();
    z->triangleVertexCount = 3 * triangles;
    z->triangleVertices = static_cast<float *>(std::malloc(sizeof(float) * 9 * std::size_t(triangles)));
    z->texCoords = static_cast<float *>(std::malloc(sizeof(float) * 3 * std::size_t(triangles)));
    for (int t = 0; t < triangles; ++t) {
        const float x = float(t) * 0.001f;
        const float corners[9] = {x, 0, 0, x + 0.001f, 0, 0, x, 1, 0};
        for (int k = 0; k < 9; ++k)
            z->triangleVertices[9 * t + k] = corners[k];
        // A slow ramp with some steep triangles, so bands and isolines cross
        // a fair share of them.
        const float base = float(t % 1000) / 1000.0f;
        z->texCoords[3 * t] = base;
        z->texCoords[3 * t + 1] = base + (t % 7 == 0 ? 0.5f : 0.001f);
        z->texCoords[3 * t + 2] = base + 0.0005f;
    }
    return z;
}

void BM_ColourBands(benchmark::State &state)
{
    auto z = strip(int(state.range(0)));
    for (auto _ : state) {
        z->generateLines(9, 9, 255, 0.8f);
        benchmark::DoNotOptimize(z->colorLines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ColourBands)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

void BM_IsoLineWithFile(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    auto z = strip(int(state.range(0)));
    for (auto _ : state) {
        z->generateIsoLine(0.5);
        benchmark::DoNotOptimize(z->colorLines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    QDir::setCurrent(previous);
}
BENCHMARK(BM_IsoLineWithFile)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
