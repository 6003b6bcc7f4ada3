// Rubber-band selection over flat grids of quadrilaterals at two sizes, and
// one repaint of the band over the grabbed frame as the pointer moves.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "benchwindow.h"
#include "view/viewcommands_fixture.h"

namespace {

using namespace orvix::test;

using orvix::bench::closeWindow;

Orvix *openWindow(int w, int h)
{
    orvix::bench::freshHome();
    return orvix::bench::openWindow(w, h);
}

// A band over the middle half of an n x n grid: frustum, vertices, cells,
// selected faces and triangles, display lists.
void BM_BandSelection(benchmark::State &state)
{
    Orvix *window = openWindow(1024, 768);
    GLWidget *view = window->ui.glWidget;
    const int n = int(state.range(0));
    ModelClass *m = quadGrid(n);
    if (addToView(view, m) != 0)
        state.SkipWithError("grid not added");
    const QPointF from = projected(m, n * 0.25, n * 0.75, 0);
    const QPointF to = projected(m, n * 0.75, n * 0.25, 0);
    for (auto _ : state) {
        view->massSelectClick(true);
        drag(view, from, to, Qt::LeftButton);
        glFinish();
    }
    state.SetComplexityN(int64_t(n) * n);
    closeWindow(window);
}
BENCHMARK(BM_BandSelection)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

// One pointer move while the band is dragged at 1920 x 1080.
void BM_BandRepaint(benchmark::State &state)
{
    Orvix *window = openWindow(1920, 1080);
    GLWidget *view = window->ui.glWidget;
    ModelClass *m = quadGrid(300);
    if (addToView(view, m) != 0)
        state.SkipWithError("grid not added");
    view->massSelectClick(true);
    mouse(view, QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton);
    int k = 0;
    for (auto _ : state) {
        mouse(view, QEvent::MouseMove, QPointF(800 + (k++ % 2) * 50, 600), Qt::NoButton, Qt::LeftButton);
        glFinish();
    }
    view->massSelectClick(false);
    mouse(view, QEvent::MouseButtonRelease, QPointF(800, 600), Qt::LeftButton, Qt::NoButton);
    closeWindow(window);
}
BENCHMARK(BM_BandRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    app();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
