// Reading and writing STL (text and binary), PLY, OBJ and legacy VTK at two
// sizes, with VTK's own reader and writer timed on the same files in the
// same run.  The ratio between the two sizes shows whether the cost grows
// linearly (4x the data should take about 4x the time).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <functional>

#include "benchutil.h"
#include "common/glcontext.h"
#include "formats/meshbuild.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "sheetmesh.h"
#include "model/viewsettings.h"

namespace {

// A wavy sheet of n x n vertices cut into 2 (n-1)^2 triangles: n = 500 is a
// quarter of a million vertices, n = 1000 a million with two million faces;
// for STL, n = 355 and 708 give a quarter and one million facets.
MeshClass *sheetMesh(int n)
{
    return orvix::bench::triangleSheet(n, [](int i, int j) {
        return std::array<double, 3>{double(i), double(j), std::sin(i * 0.05) * std::cos(j * 0.07)};
    });
}

struct Format
{
    const char *name;
    const char *extension;
    std::function<int(ModelClass &, const QString &)> write;
    std::function<int(ModelClass &, const QString &)> read;
    // VTK's classes for the same file: reader, writer, and a line that sets
    // the writer's form.
    const char *vtkReader;
    const char *vtkWriter;
    const char *vtkWriterSetup;
};

const ViewSettings settings;

const Format formats[] = {
    {"stl_text", ".stl", [](ModelClass &m, const QString &p) { return m.saveStlAscii(p); },
     [](ModelClass &m, const QString &p) { return m.loadStl(p); }, "vtkSTLReader", "vtkSTLWriter",
     "w.SetFileTypeToASCII()"},
    {"stl_binary", ".stl", [](ModelClass &m, const QString &p) { return m.saveStlBinary(p); },
     [](ModelClass &m, const QString &p) { return m.loadStl(p); }, "vtkSTLReader", "vtkSTLWriter",
     "w.SetFileTypeToBinary()"},
    {"ply", ".ply", [](ModelClass &m, const QString &p) { return m.savePly(p); },
     [](ModelClass &m, const QString &p) { return m.loadPly(p); }, "vtkPLYReader", "vtkPLYWriter",
     "w.SetFileTypeToASCII()"},
    {"obj", ".obj", [](ModelClass &m, const QString &p) { return m.saveObj(p); },
     [](ModelClass &m, const QString &p) { return m.loadObj(p); }, "vtkOBJReader", "vtkOBJWriter", "pass"},
    {"vtk", ".vtk", [](ModelClass &m, const QString &p) { return m.saveVtk(p); },
     [](ModelClass &m, const QString &p) { return m.loadVtk(p, &settings); }, "vtkUnstructuredGridReader",
     "vtkUnstructuredGridWriter", "w.SetFileVersion(42)"},
};

const QString &folder()
{
    static const QString path = orvix::test::tempDir();
    return path;
}

// One file per format and size, written once by our writer.
QString fileFor(const Format &f, int n)
{
    return orvix::bench::fileOnce(&f, n, [&] {
        ModelClass model;
        model.meshes.append(sheetMesh(n));
        const QString path = QDir(folder()).filePath(QStringLiteral("%1_%2%3").arg(f.name).arg(n).arg(f.extension));
        f.write(model, path);
        return path;
    });
}

void setCounters(benchmark::State &state, int n, const QString &path)
{
    state.counters["vertices"] = double(n) * n;
    state.counters["faces"] = 2.0 * (n - 1) * (n - 1);
    state.counters["MB"] = QFileInfo(path).size() / 1e6;
}

void ourWrite(benchmark::State &state, const Format *f)
{
    const int n = int(state.range(0));
    ModelClass model;
    model.meshes.append(sheetMesh(n));
    const QString path = QDir(folder()).filePath(QStringLiteral("written_%1%2").arg(f->name, f->extension));
    for (auto _ : state)
        if (f->write(model, path) != 0)
            state.SkipWithError("save failed");
    setCounters(state, n, path);
}

void ourRead(benchmark::State &state, const Format *f)
{
    const int n = int(state.range(0));
    const QString path = fileFor(*f, n);
    for (auto _ : state) {
        ModelClass model;
        if (f->read(model, path) != 0)
            state.SkipWithError("load failed");
    }
    setCounters(state, n, path);
}

// VTK's reader on our file and its writer on what it read, timed inside
// Python (the interpreter's start-up not counted): the counters are
// milliseconds.
void vtkReadWrite(benchmark::State &state, const Format *f)
{
    const int n = int(state.range(0));
    const QString path = fileFor(*f, n);
    const QString out = QDir(folder()).filePath(QStringLiteral("vtk_%1%2").arg(f->name, f->extension));
    const QString script = QStringLiteral(
        "import sys, time, vtk\n"
        "r = vtk.%1(); r.SetFileName(sys.argv[1])\n"
        "t = time.perf_counter(); r.Update(); rt = time.perf_counter() - t\n"
        "w = vtk.%2(); w.SetFileName(sys.argv[2]); %3; w.SetInputData(r.GetOutput())\n"
        "t = time.perf_counter(); w.Write(); wt = time.perf_counter() - t\n"
        "print(r.GetOutput().GetNumberOfCells(), rt * 1000, wt * 1000)\n")
                               .arg(QString::fromLatin1(f->vtkReader), QString::fromLatin1(f->vtkWriter),
                                    QString::fromLatin1(f->vtkWriterSetup));
    double readMs = 0, writeMs = 0, cells = 0;
    for (auto _ : state) {
        QString output;
        if (orvix::test::runProgram(QStringLiteral(ORVIX_PYTHON), {QStringLiteral("-c"), script, path, out},
                                    &output, 600000) != 0) {
            state.SkipWithError("VTK failed");
            break;
        }
        const QStringList parts = output.trimmed().split(QLatin1Char('\n')).last().split(QLatin1Char(' '));
        cells = parts.value(0).toDouble();
        readMs = parts.value(1).toDouble();
        writeMs = parts.value(2).toDouble();
    }
    setCounters(state, n, path);
    state.counters["vtk_cells"] = cells;
    state.counters["vtk_read_ms"] = readMs;
    state.counters["vtk_write_ms"] = writeMs;
}

void registerAll()
{
    for (const Format &f : formats) {
        const bool stl = QByteArray(f.name).startsWith("stl");
        const int small = stl ? 355 : 500, large = stl ? 708 : 1000;
        const std::string name(f.name);
        benchmark::RegisterBenchmark(("write_" + name).c_str(), ourWrite, &f)
            ->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("read_" + name).c_str(), ourRead, &f)
            ->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("vtk_" + name).c_str(), vtkReadWrite, &f)
            ->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
