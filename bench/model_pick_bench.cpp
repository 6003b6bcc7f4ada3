// Picking a vertex and a triangle of one large mesh through GL_SELECT, at two
// sizes: every view point or display triangle is issued with its own name, so
// the cost should grow with the element count and no faster.

#include "common/glcontext.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdlib>
#include <memory>

namespace {

// A square sheet of 2 n^2 triangles over [-1, 1]^2, with its display arrays
// and view points filled directly.
std::unique_ptr<ModelClass> sheet(int n)
{
    auto model = std::make_unique<ModelClass>();
    MeshClass *mesh = new MeshClass();
    const int nodes = (n + 1) * (n + 1);
    mesh->CountOfVertices = nodes;
    mesh->xyz = static_cast<_DREAL3 *>(malloc(sizeof(_DREAL3) * nodes));
    mesh->viewPoints = static_cast<double *>(malloc(sizeof(double) * 3 * nodes));
    mesh->viewPointIds = static_cast<int *>(malloc(sizeof(int) * nodes));
    mesh->viewPointCount = nodes;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const int v = i + j * (n + 1);
            mesh->xyz[v] = {-1 + 2.0 * i / n, -1 + 2.0 * j / n, 0};
            mesh->viewPoints[3 * v] = mesh->xyz[v].x;
            mesh->viewPoints[3 * v + 1] = mesh->xyz[v].y;
            mesh->viewPoints[3 * v + 2] = 0;
            mesh->viewPointIds[v] = v;
        }
    const int triangles = 2 * n * n;
    mesh->triangleVertexCount = 3 * triangles;
    mesh->triangleVertices = static_cast<float *>(malloc(sizeof(float) * 9 * triangles));
    float *out = mesh->triangleVertices;
    auto put = [&out, mesh](int v) {
        *out++ = float(mesh->xyz[v].x);
        *out++ = float(mesh->xyz[v].y);
        *out++ = 0;
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int v = i + j * (n + 1);
            for (int c : {v, v + 1, v + n + 2, v, v + n + 2, v + n + 1})
                put(c);
        }
    model->meshes.append(mesh);
    return model;
}

void pickAt(benchmark::State &state, int mode)
{
    orvix::test::gl(256);
    const GLint viewport[4] = {0, 0, 256, 256};
    const int n = int(state.range(0));
    std::unique_ptr<ModelClass> model = sheet(n);
    for (auto _ : state) {
        model->pick(128, 128, mode, viewport, false, false);
        benchmark::DoNotOptimize(model->pickElement);
    }
    state.SetComplexityN(2 * int64_t(n) * n);
}

void BM_PickTriangle(benchmark::State &state) { pickAt(state, 2); }
void BM_PickVertex(benchmark::State &state) { pickAt(state, 1); }

// 2 x 354^2 is about 250 000 triangles, 2 x 708^2 about a million.
BENCHMARK(BM_PickTriangle)->Arg(354)->Arg(708)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PickVertex)->Arg(354)->Arg(708)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
