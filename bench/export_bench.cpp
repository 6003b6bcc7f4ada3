// Pictures of the view: vector drawings of flat sheets at several sizes with
// either sort asked for, and PNG files at oversampling factors 1 to 4.
#include <benchmark/benchmark.h>

#include "benchwindow.h"
#include "view/export_fixture.h"

namespace {

using namespace orvix::test;

using orvix::bench::closeWindow;

Orvix *openWindow()
{
    // The settings of a person's first start, in English.
    orvix::bench::freshHome("[Config]\nlanguage=0\n[Window]\nMaximized=false\n");
    return orvix::bench::openWindow(800, 600);
}

// A sheet of about `triangles` triangles, shown the way the loader shows a file.
bool showSheet(GLWidget *view, int triangles)
{
    int n = 1;
    while (2 * n * n < triangles)
        ++n;
    return addToView(view, triangleSheet(n)) == 0;
}

// Above the size limit both settings take the simple sort; the rows below
// it show what the BSP sort costs where it is still used.
void BM_VectorExport(benchmark::State &state)
{
    Orvix *window = openWindow();
    GLWidget *view = window->ui.glWidget;
    view->settings.isBSPenable = state.range(1) != 0;
    if (!showSheet(view, int(state.range(0))))
        state.SkipWithError("sheet not added");
    const QString path = tempDir() + QStringLiteral("/view.eps");
    for (auto _ : state)
        if (view->saveView(path) != 0)
            state.SkipWithError("export failed");
    state.SetLabel(view->settings.isBSPenable ? "BSP asked" : "simple");
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
    closeWindow(window);
}
BENCHMARK(BM_VectorExport)
    ->ArgsProduct({{5000, 20000, 50000, 100000, 500000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_RasterExport(benchmark::State &state)
{
    Orvix *window = openWindow();
    GLWidget *view = window->ui.glWidget;
    view->settings.printingQuality = int(state.range(0));
    if (!showSheet(view, 100000))
        state.SkipWithError("sheet not added");
    const QString path = tempDir() + QStringLiteral("/view.png");
    for (auto _ : state)
        if (view->saveView(path) != 0)
            state.SkipWithError("export failed");
    closeWindow(window);
}
BENCHMARK(BM_RasterExport)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    app();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
