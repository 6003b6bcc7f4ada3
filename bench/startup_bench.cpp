// Start-up to the first frame and the cost of one redraw, for a surface of
// two million triangles (a 1001 x 1001 vertex sheet with a gentle wave).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTest>

#include <GL/gl.h>

#include <cmath>

#include "app/orvix.h"
#include "benchwindow.h"
#include "common/glcontext.h"
#include "model/modelclass.h"
#include "view/glwidget.h"

namespace {

QString bigSurface()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    path = orvix::test::tempDir() + "/sheet.surf";
    const int n = 1001;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    const QByteArray vertices = "Vertices " + QByteArray::number(n * n) + "\n";
    out.writeRawData(vertices.constData(), vertices.size());
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            out << float(i) << float(j) << float(std::sin(i * 0.05) * std::cos(j * 0.05) * 20);
    const QByteArray triangles = "Triangles " + QByteArray::number(2 * (n - 1) * (n - 1)) + "\n";
    out.writeRawData(triangles.constData(), triangles.size());
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const qint32 a = j * n + i + 1, b = a + 1, c = a + n, d = c + 1;
            out << a << b << d << a << d << c;
        }
    return path;
}

using orvix::bench::closeWindow;

// A window of the size a first start has, with the big surface loaded.
Orvix *startWithSurface(benchmark::State &state, const QString &path)
{
    Orvix *window = new Orvix;
    window->resize(1024, 768);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        state.SkipWithError("no window");
    window->loadSettings(false);
    window->openModelFile(path);
    return window;
}

// Window construction, loading and the first painted frame.
void BM_StartToFirstFrame(benchmark::State &state)
{
    orvix::bench::freshHome();
    const QString path = bigSurface();
    for (auto _ : state) {
        Orvix *window = startWithSurface(state, path);
        window->ui.glWidget->updateGL();
        glFinish();
        state.PauseTiming();
        closeWindow(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

// One redraw as after a turn of the mouse: projection and paint.
void BM_Redraw(benchmark::State &state)
{
    orvix::bench::freshHome();
    Orvix *window = startWithSurface(state, bigSurface());
    GLWidget *view = window->ui.glWidget;
    for (auto _ : state) {
        view->callResizeGL();
        view->updateGL();
        glFinish();
    }
    closeWindow(window);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    orvix::test::app();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
