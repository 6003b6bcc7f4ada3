// The surface readers (STL text and binary, PLY, OBJ, OFF) on files our
// writers put in /dev/shm, each run beside VTK's reader of that format (OFF
// has none) and a bare read() of the same bytes, all in the same loop: the
// counters are the medians of each and their ratios. Two sizes a factor 4
// apart show whether the cost grows linearly.

#include <benchmark/benchmark.h>

// VTK before Qt: Qt's "emit" keyword would break VTK's threading headers.
#include <vtkAlgorithm.h>
#include <vtkOBJReader.h>
#include <vtkPLYReader.h>
#include <vtkSTLReader.h>

#include "benchutil.h"
#include "vtkside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "benchmain.h"
#include "formats/meshbuild.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace {

// A torus of n x n vertices, closed both ways round, cut into 2 n^2
// triangles: n = 707 gives a million triangles, 354 a quarter of them, 1000
// two million.
MeshClass *torusMesh(int n)
{
    const double turn = 2.0 * M_PI / n;
    std::vector<double> xyz;
    xyz.reserve(size_t(n) * n * 3);
    for (int j = 0; j < n; ++j) {
        const double ring = 3.0 + std::cos(j * turn);
        for (int i = 0; i < n; ++i)
            xyz.insert(xyz.end(), {ring * std::cos(i * turn), ring * std::sin(i * turn), std::sin(j * turn)});
    }
    const auto node = [n](int i, int j) { return i % n + (j % n) * n; };
    std::vector<int> corners;
    corners.reserve(size_t(n) * n * 6);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            corners.insert(corners.end(), {node(i, j), node(i + 1, j), node(i + 1, j + 1),  //
                                           node(i, j), node(i + 1, j + 1), node(i, j + 1)});
    auto *mesh = new MeshClass;
    orvix::test::setVertices(mesh, xyz);
    orvix::test::addCells(mesh, 3, corners);
    return mesh;
}

using ModelCall = std::function<int(ModelClass &, const QString &)>;

struct Format
{
    const char *name;
    const char *extension;
    ModelCall write;
    ModelCall read;
    std::function<vtkAlgorithm *(const char *path)> vtkReader;  // null: VTK has none
};

template <class Reader> vtkAlgorithm *vtkReaderOf(const char *path)
{
    Reader *reader = Reader::New();
    reader->SetFileName(path);
    return reader;
}

// Our STL readers keep every facet's own corners; VTK merges equal points
// unless told not to, which is other work.
vtkAlgorithm *vtkStlReaderOf(const char *path)
{
    vtkSTLReader *reader = vtkSTLReader::New();
    reader->SetFileName(path);
    reader->MergingOff();
    return reader;
}

const Format formats[] = {
    {"stl_text", ".stl", [](ModelClass &m, const QString &p) { return m.saveStlAscii(p); },
     [](ModelClass &m, const QString &p) { return m.loadStl(p); }, vtkStlReaderOf},
    {"stl_binary", ".stl", [](ModelClass &m, const QString &p) { return m.saveStlBinary(p); },
     [](ModelClass &m, const QString &p) { return m.loadStl(p); }, vtkStlReaderOf},
    {"ply", ".ply", [](ModelClass &m, const QString &p) { return m.savePly(p); },
     [](ModelClass &m, const QString &p) { return m.loadPly(p); }, vtkReaderOf<vtkPLYReader>},
    {"obj", ".obj", [](ModelClass &m, const QString &p) { return m.saveObj(p); },
     [](ModelClass &m, const QString &p) { return m.loadObj(p); }, vtkReaderOf<vtkOBJReader>},
    {"off", ".off", [](ModelClass &m, const QString &p) { return m.saveOff(p, false, false); },
     [](ModelClass &m, const QString &p) { return m.loadOff(p); }, nullptr},
};

// The files live in memory, so that the disk is not what is measured.
const QString &folder()
{
    static const QString path = [] {
        const QString p = QStringLiteral("/dev/shm/orvix-surfreaders-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(p);
        return p;
    }();
    return path;
}

// Each format's file of each size, written by our writer the first time.
QString fileFor(const Format &f, int n)
{
    const QString path = QDir(folder()).filePath(QStringLiteral("%1_%2%3").arg(f.name).arg(n).arg(f.extension));
    if (!QFileInfo::exists(path)) {
        ModelClass model;
        model.meshes.append(torusMesh(n));
        f.write(model, path);
    }
    return path;
}

// The bytes of the file read into memory with read(), as cheap as reading
// gets.
bool bareRead(const QString &path, std::vector<char> &buffer)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t done = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data() + done, buffer.size() - done)) > 0;)
        done += size_t(got);
    ::close(fd);
    return done == buffer.size();
}

using orvix::bench::evictCaches;
using orvix::bench::median;
using orvix::bench::msSince;

void readSideBySide(benchmark::State &state, const Format *f)
{
    orvix::bench::vtkOneThread();
    const int n = int(state.range(0));
    const QString path = fileFor(*f, n);
    const QByteArray nativePath = QFile::encodeName(path);
    std::vector<char> buffer(size_t(QFileInfo(path).size()));
    orvix::bench::ReadTimes ours, vtk;
    std::vector<double> bare;
    for (auto _ : state) {
        // A reader is timed on its read; releasing what it read is in the with_free counters.
        auto model = std::make_unique<ModelClass>();
        evictCaches();
        ours.time([&] {
            if (f->read(*model, path) != 0)
                state.SkipWithError("load failed");
        }, [&] { model.reset(); });
        if (f->vtkReader) {
            vtkAlgorithm *reader = f->vtkReader(nativePath.constData());
            evictCaches();
            vtk.time([&] { reader->Update(); }, [&] { reader->Delete(); });
        }
        evictCaches();
        const auto t0 = std::chrono::steady_clock::now();
        if (!bareRead(path, buffer))
            state.SkipWithError("read failed");
        bare.push_back(msSince(t0));
    }
    const double o = ours.report(state, "ours"), b = median(bare);
    state.counters["triangles"] = 2.0 * n * n;
    state.counters["MB"] = double(buffer.size()) / 1e6;
    state.counters["bare_ms"] = b;
    state.counters["x_bare"] = b > 0 ? o / b : 0;
    if (!vtk.read.empty()) {
        const double v = vtk.report(state, "vtk");
        state.counters["x_vtk"] = v > 0 ? o / v : 0;
    }
}

void registerAll()
{
    for (const Format &f : formats) {
        const bool binary = QByteArray(f.name) == "stl_binary";
        benchmark::RegisterBenchmark(("read_" + std::string(f.name)).c_str(), readSideBySide, &f)
            ->Arg(binary ? 500 : 354)
            ->Arg(binary ? 1000 : 707)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerAll();
    const int result = orvix::bench::runWithFreshPages(argc, argv);
    QDir(folder()).removeRecursively();
    return result;
}
