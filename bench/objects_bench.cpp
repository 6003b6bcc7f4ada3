// The model tree with many models: showing and hiding all of them through the
// scene row, toggling each from outside, and one refresh of the tree, at two
// model counts so a cost that grows with the square of the count shows up.
#include <benchmark/benchmark.h>

#include <QTest>
#include <QTreeWidget>

#include <GL/gl.h>

#include "benchwindow.h"
#include "panels/objectscontrol.h"
#include "view/viewcommands_fixture.h"

namespace {

using namespace orvix::test;

// One window for every run: building the models dominates otherwise, and
// the library calls each benchmark several times.
Orvix *window = nullptr;

// The window with exactly n models besides the scene, all shown.
Orvix *windowWith(int n)
{
    if (!window) {
        orvix::bench::freshHome();
        window = orvix::bench::openWindow(800, 600);
    }
    GLWidget *view = window->ui.glWidget;
    view->makeCurrent();
    while (view->models.count() > n + 1)
        view->models.remove(view->models.count() - 1);
    while (view->models.count() < n + 1)
        addToView(view, quadGrid(2));
    for (ModelClass *m : view->models.models)
        if (!m->visible)
            m->setVisible(true);
    view->models.setCurrent(view->models.count() - 1);
    QCoreApplication::processEvents();
    return window;
}

void closeWindow()
{
    if (!window)
        return;
    orvix::bench::closeWindow(window);
    window = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Show/Hide" on the scene row: every model follows, with one tree refresh
// and one repaint for the whole command.
void BM_SceneShowHide(benchmark::State &state)
{
    const int n = int(state.range(0));
    windowWith(n);
    ObjectsControl *panel = window->ui.objectsControl;
    QTreeWidget *tree = panel->ui->treeWidget_objects;
    ModelClass *scene = window->ui.glWidget->models.scene();
    for (auto _ : state) {
        tree->clearSelection();
        scene->treeItem->setSelected(true);
        panel->contextMenuShowhideElement();
        glFinish();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SceneShowHide)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity();

// Every model toggled on its own, as other commands do: the eyes change at
// once and the rest of the refresh is gathered into one.
void BM_OutsideToggles(benchmark::State &state)
{
    const int n = int(state.range(0));
    windowWith(n);
    ModelListClass &list = window->ui.glWidget->models;
    bool shown = true;
    for (auto _ : state) {
        shown = !shown;
        {
            // The view repaints once afterwards, as a command would.
            const QSignalBlocker quiet(&list);
            for (int i = 1; i < list.count(); ++i)
                list.at(i)->setVisible(shown);
        }
        list.repaint();
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_OutsideToggles)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity();

// One refresh of the whole tree, as after every change of the model list.
void BM_TreeRefresh(benchmark::State &state)
{
    const int n = int(state.range(0));
    windowWith(n);
    ObjectsControl *panel = window->ui.objectsControl;
    for (auto _ : state)
        panel->updateFields();
    state.SetComplexityN(n);
}
BENCHMARK(BM_TreeRefresh)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

// The application object must exist before the first window.
int main(int argc, char **argv)
{
    app();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    closeWindow();
    return 0;
}
