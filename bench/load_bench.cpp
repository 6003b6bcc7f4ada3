// Reading surface files and reading and writing OFF files at two sizes, next
// to what the machine needs to just read the same bytes (cat) and to what
// meshio needs for the same OFF file. The ratio of the two sizes shows that
// the cost grows linearly.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <map>

#include "common/glcontext.h"
#include "formats/meshbuild.h"
#include "formats/surffile.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace {

// A wavy sheet of n x n vertices cut into 2 (n-1)^2 triangles.
std::vector<float> sheetPoints(int n)
{
    std::vector<float> xyz;
    xyz.reserve(size_t(n) * n * 3);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            xyz.insert(xyz.end(), {float(i), float(j), std::sin(i * 0.05f) * std::cos(j * 0.07f)});
    return xyz;
}

std::vector<int> sheetTriangles(int n, int base)
{
    std::vector<int> corners;
    corners.reserve(size_t(n - 1) * (n - 1) * 6);
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = base + i + j * n, b = a + 1, c = a + n, d = c + 1;
            corners.insert(corners.end(), {a, b, d, a, d, c});
        }
    return corners;
}

QString surfFile()
{
    static QString path;
    if (path.isEmpty()) {
        // 1000 x 1000 vertices and 2 x 999^2 (about 2 million) triangles.
        const int n = 1000;
        orvix::test::SurfFile file;
        file.text("# benchmark surface\n").vertices(sheetPoints(n)).triangles(sheetTriangles(n, 1));
        path = QDir(orvix::test::tempDir()).filePath(QStringLiteral("bench.surf"));
        file.save(path);
    }
    return path;
}

MeshClass *sheetMesh(int n)
{
    auto *mesh = new MeshClass;
    const std::vector<float> xyz = sheetPoints(n);
    std::vector<double> wide(xyz.begin(), xyz.end());
    orvix::test::setVertices(mesh, wide);
    orvix::test::addCells(mesh, 3, sheetTriangles(n, 0));
    return mesh;
}

// n = 500 gives 250 thousand vertices and half a million triangles, n = 1000
// a million vertices and two million triangles.
QString offFile(int n)
{
    static std::map<int, QString> paths;
    QString &path = paths[n];
    if (path.isEmpty()) {
        ModelClass model;
        model.meshes.append(sheetMesh(n));
        path = QDir(orvix::test::tempDir()).filePath(QStringLiteral("bench%1.off").arg(n));
        model.saveOff(path, false, false);
    }
    return path;
}

void catFile(benchmark::State &state, const QString &path)
{
    for (auto _ : state)
        orvix::test::runProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat \"$0\" > /dev/null"), path});
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}

void BM_LoadSurf(benchmark::State &state)
{
    const QString path = surfFile();
    for (auto _ : state) {
        ModelClass model;
        if (model.loadSurf(path) != 0)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}
BENCHMARK(BM_LoadSurf)->Unit(benchmark::kMillisecond);

void BM_CatSurf(benchmark::State &state)
{
    catFile(state, surfFile());
}
BENCHMARK(BM_CatSurf)->Unit(benchmark::kMillisecond);

void BM_ReadOff(benchmark::State &state)
{
    const QString path = offFile(int(state.range(0)));
    for (auto _ : state) {
        ModelClass model;
        if (model.loadOff(path) != 0)
            state.SkipWithError("load failed");
    }
    state.counters["vertices"] = double(state.range(0) * state.range(0));
}
BENCHMARK(BM_ReadOff)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WriteOff(benchmark::State &state)
{
    const int n = int(state.range(0));
    ModelClass model;
    model.meshes.append(sheetMesh(n));
    const QString path = QDir(orvix::test::tempDir()).filePath(QStringLiteral("written.off"));
    for (auto _ : state)
        if (model.saveOff(path, false, false) != 0)
            state.SkipWithError("save failed");
    state.counters["vertices"] = double(n) * n;
}
BENCHMARK(BM_WriteOff)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CatOff(benchmark::State &state)
{
    catFile(state, offFile(int(state.range(0))));
}
BENCHMARK(BM_CatOff)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// meshio on the same file, timed inside Python (its start-up not counted):
// the counters are its read and write times in milliseconds.
void BM_MeshioOff(benchmark::State &state)
{
    const QString path = offFile(int(state.range(0)));
    const QString out = QDir(orvix::test::tempDir()).filePath(QStringLiteral("meshio.off"));
    const QString script = QStringLiteral(
        "import meshio, sys, time\n"
        "t = time.perf_counter(); m = meshio.read(sys.argv[1]); r = time.perf_counter() - t\n"
        "t = time.perf_counter(); meshio.write(sys.argv[2], m); w = time.perf_counter() - t\n"
        "print(r * 1000, w * 1000)\n");
    double readMs = 0, writeMs = 0;
    for (auto _ : state) {
        QString output;
        if (orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON), {QStringLiteral("-c"), script, path, out}, &output) != 0) {
            state.SkipWithError("meshio failed");
            break;
        }
        const QStringList parts = output.trimmed().split(QLatin1Char(' '));
        readMs = parts.value(parts.size() - 2).toDouble();
        writeMs = parts.value(parts.size() - 1).toDouble();
    }
    state.counters["meshio_read_ms"] = readMs;
    state.counters["meshio_write_ms"] = writeMs;
}
BENCHMARK(BM_MeshioOff)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
