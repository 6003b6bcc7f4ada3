// Every writer on a triangle sheet at two sizes, timed in the same loop as
// VTK's writer of the same format (where it has one) and as a bare write()
// of the bytes ours wrote, so that what is left beyond the file itself is
// the formatting.  Files go to /dev/shm; VTK runs on one thread.

// VTK first: its thread headers use a name Qt defines as a macro.
#include "vtkside.h"

#include <vtkOBJWriter.h>
#include <vtkPLYWriter.h>
#include <vtkSTLWriter.h>
#include <vtkUnstructuredGridWriter.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "benchutil.h"
#include "formats/meshbuild.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "sheetmesh.h"

namespace {

using namespace orvix::bench;

// A wavy sheet of n x n vertices cut into 2 (n-1)^2 triangles, with
// coordinates of full digits.
MeshClass *sheetMesh(int n)
{
    return triangleSheet(n, [](int i, int j) {
        return std::array<double, 3>{i * 0.0137 + 0.1 * std::sin(j * 0.3), j * 0.0171 - 0.05 * std::cos(i * 0.2),
                                     std::sin(i * 0.05) * std::cos(j * 0.07)};
    });
}

// Nodes a side for about this many triangles.
int sideFor(int64_t triangles)
{
    return int(std::lround(std::sqrt(double(triangles) / 2))) + 1;
}

const QString &folder()
{
    static QTemporaryDir dir(QStringLiteral("/dev/shm/orvix-writers-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

QString fileIn(const char *name)
{
    return QDir(folder()).filePath(QString::fromLatin1(name));
}

// The form VTK's writer of the same format is given: polygons or cells.
enum class Input { none, polyData, cells };

struct Format {
    const char *name;
    const char *extension;
    std::function<int(ModelClass &, const QString &)> write;
    Input input;
    std::function<void(vtkDataObject *, const char *)> vtkWrite;
    // Files ours leaves besides the named one (the pair formats).
    std::vector<const char *> companions;
};

template <class Writer, class Setup>
std::function<void(vtkDataObject *, const char *)> vtkWriter(Setup setup)
{
    return [setup](vtkDataObject *data, const char *path) {
        vtkNew<Writer> w;
        w->SetFileName(path);
        w->SetInputData(data);
        setup(w.Get());
        w->Write();
    };
}

const auto ascii = [](auto *w) { w->SetFileTypeToASCII(); };
const auto binary = [](auto *w) { w->SetFileTypeToBinary(); };
const auto asIs = [](auto *) {};

const Format formats[] = {
    {"stl_text", ".stl", [](ModelClass &m, const QString &p) { return m.saveStlAscii(p); }, Input::polyData,
     vtkWriter<vtkSTLWriter>(ascii), {}},
    {"stl_binary", ".stl", [](ModelClass &m, const QString &p) { return m.saveStlBinary(p); }, Input::polyData,
     vtkWriter<vtkSTLWriter>(binary), {}},
    {"ply", ".ply", [](ModelClass &m, const QString &p) { return m.savePly(p); }, Input::polyData,
     vtkWriter<vtkPLYWriter>(ascii), {}},
    {"obj", ".obj", [](ModelClass &m, const QString &p) { return m.saveObj(p); }, Input::polyData,
     vtkWriter<vtkOBJWriter>(asIs), {}},
    {"vtk", ".vtk", [](ModelClass &m, const QString &p) { return m.saveVtk(p); }, Input::cells,
     vtkWriter<vtkUnstructuredGridWriter>(ascii), {}},
    {"tecplot", ".dat", [](ModelClass &m, const QString &p) { return m.saveTecplot(p); }, Input::none, {}, {}},
    {"off", ".off", [](ModelClass &m, const QString &p) { return m.saveOff(p, false, false); }, Input::none, {},
     {}},
    {"medit", ".mesh", [](ModelClass &m, const QString &p) { return m.saveMesh(p, false); }, Input::none, {},
     {".bb"}},
    {"starcd", ".vrt", [](ModelClass &m, const QString &p) { return m.saveStarCD(p); }, Input::none, {},
     {".cel"}},
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a program does at the least to put these bytes in a file.
void bareWrite(const std::vector<QByteArray> &files, const char *path)
{
    for (const QByteArray &bytes : files) {
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
        benchmark::DoNotOptimize(written);
        ::close(fd);
    }
}

void writeSideBySide(benchmark::State &state, const Format *f)
{
    vtkOneThread();
    ModelClass model;
    model.meshes.append(sheetMesh(sideFor(state.range(0))));
    model.name = QStringLiteral("sheet");
    vtkSmartPointer<vtkDataObject> data;
    if (f->input == Input::polyData)
        data = toVtkPolyData(*model.meshes.first());
    else if (f->input == Input::cells)
        data = toVtkUnstructuredGrid(*model.meshes.first());
    const QString ours = fileIn("ours") + QLatin1String(f->extension);
    const QByteArray theirs = fileIn("vtk").toLocal8Bit() + f->extension;
    const QByteArray bare = fileIn("bare").toLocal8Bit();
    std::vector<QByteArray> written;
    std::vector<double> oursMs, vtkMs, bareMs;
    for (auto _ : state) {
        oursMs.push_back(msOf([&] {
            if (f->write(model, ours) != 0)
                state.SkipWithError("save failed");
        }));
        if (written.empty()) {
            written.push_back(bytesOf(ours));
            for (const char *companion : f->companions)
                written.push_back(bytesOf(fileIn("ours") + QLatin1String(companion)));
        }
        if (data)
            vtkMs.push_back(msOf([&] { f->vtkWrite(data, theirs.constData()); }));
        bareMs.push_back(msOf([&] { bareWrite(written, bare.constData()); }));
    }
    const double a = median(oursMs), v = median(vtkMs), b = median(bareMs);
    state.counters["ours_ms"] = a;
    state.counters["vtk_ms"] = v;
    state.counters["bare_ms"] = b;
    state.counters["x_vtk"] = v > 0 ? a / v : 0;
    state.counters["x_bare"] = b > 0 ? a / b : 0;
    int64_t bytes = 0;
    for (const QByteArray &file : written)
        bytes += file.size();
    state.counters["MB"] = double(bytes) / 1e6;
    for (const QString &name : QDir(folder()).entryList(QDir::Files))
        QFile::remove(QDir(folder()).filePath(name));
}

void registerAll()
{
    for (const Format &f : formats) {
        const int64_t large = f.name == std::string("stl_binary") ? 2000000 : 1000000;
        benchmark::RegisterBenchmark((std::string("write/") + f.name).c_str(), writeSideBySide, &f)
            ->Arg(large / 4)
            ->Arg(large)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
