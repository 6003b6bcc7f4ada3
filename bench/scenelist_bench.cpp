// Opening a scene list of many small surfaces through the main window's open
// road, at two list lengths, with the objects panel (second argument 1) and
// without it (0): the ratio of the two lengths' times shows whether the cost
// grows linearly with the number of surfaces.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <map>

#include "app/orvix_fixture.h"
#include "benchwindow.h"

namespace {

// A folder holding n one-triangle surfaces and "scene.hx" naming them all;
// made once per length.
QString sceneList(int n)
{
    static std::map<int, QString> lists;
    QString &path = lists[n];
    if (!path.isEmpty())
        return path;
    const QString folder = orvix::test::tempDir();
    QFile list(folder + "/scene.hx");
    list.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream out(&list);
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("s%1_skin.surf").arg(i, 5, 10, QLatin1Char('0'));
        orvix::test::writeTriangle(folder + "/" + name, 1, float(i % 100));
        out << "[ load ${SCRIPTDIR}/" << name << " ] setLabel " << name << "\n";
    }
    path = list.fileName();
    return path;
}

void BM_OpenSceneList(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QString path = sceneList(n);
    orvix::bench::freshHome("[Config]\nlanguage=0\n[Window]\nMaximized=false\n");
    for (auto _ : state) {
        state.PauseTiming();
        Orvix *window = orvix::bench::openWindow(800, 600);
        if (state.range(1) == 0)
            window->removeObjectsControl();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        window->openModelFile(path);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (window->ui.glWidget->models.count() != n + 1)
            state.SkipWithError("the list did not load every surface");
        orvix::bench::closeWindow(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_OpenSceneList)
    ->Args({1000, 1})
    ->Args({4000, 1})
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

// freshHome() creates the application object before the first window.
BENCHMARK_MAIN();
