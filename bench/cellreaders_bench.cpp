// Reading legacy VTK, Tecplot, Medit and StarCD files of a quarter of a
// million and of a million triangles, each beside VTK's own reader of the
// format (where VTK has one) and beside a bare read() of the same bytes, in
// the same run on files in /dev/shm.  The counters are medians in
// milliseconds and the ratios ours / VTK and ours / bare; comparing the two
// sizes shows whether the cost grows linearly.  Every large array is mapped
// afresh (runWithFreshPages): with glibc's moving threshold the arrays of the
// quarter size came from pages the runs before had faulted in, while those
// of the full size were fresh mappings, so the full size alone paid a page
// fault per 4 KB of its result and the ratio of the two sizes showed that
// rather than the reader.

#include <benchmark/benchmark.h>

// VTK first: its thread headers use a name Qt defines as a macro.
#include <vtkAlgorithm.h>
#include <vtkDataSet.h>
#include <vtkMultiBlockDataSet.h>
#include <vtkNew.h>
#include <vtkTecplotReader.h>
#include <vtkUnstructuredGridReader.h>

#include "benchmain.h"
#include "benchutil.h"
#include "vtkside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "common/glcontext.h"
#include "formats/meshbuild.h"
#include "model/meshclass.h"
#include "model/modelclass.h"
#include "sheetmesh.h"
#include "model/viewsettings.h"

namespace {

// A rippled square of side x side vertices, each square of it split into two
// triangles: side 355 gives a quarter of a million triangles, 708 a million.
MeshClass *rippledSquare(int side)
{
    return orvix::bench::triangleSheet(side, [](int column, int row) {
        return std::array<double, 3>{0.5 * column, 0.5 * row, 0.25 * std::sin(0.1 * (row + column))};
    });
}

enum class VtkSide { none, unstructured, tecplot };

struct Format
{
    const char *name;
    std::function<int(ModelClass &, const QString &)> write;
    std::function<int(ModelClass &, const QString &)> read;
    VtkSide vtk;
    // The files a read takes: the written path's base with these endings.
    std::vector<const char *> endings;
};

const ViewSettings settings;

const Format formats[] = {
    {"vtk", [](ModelClass &m, const QString &p) { return m.saveVtk(p); },
     [](ModelClass &m, const QString &p) { return m.loadVtk(p, &settings); }, VtkSide::unstructured, {".vtk"}},
    {"tecplot", [](ModelClass &m, const QString &p) { return m.saveTecplot(p); },
     [](ModelClass &m, const QString &p) { return m.loadTecplot(p); }, VtkSide::tecplot, {".dat"}},
    {"medit", [](ModelClass &m, const QString &p) { return m.saveMesh(p, false); },
     [](ModelClass &m, const QString &p) { return m.loadMesh(p); }, VtkSide::none, {".mesh"}},
    {"starcd", [](ModelClass &m, const QString &p) { return m.saveStarCD(p); },
     [](ModelClass &m, const QString &p) { return m.loadStarCD(p); }, VtkSide::none, {".vrt", ".cel"}},
};

// Files go to memory, so that the disk's speed is not what is measured.
const QString &folder()
{
    static QTemporaryDir dir(QStringLiteral("/dev/shm/orvix-cellreaders-XXXXXX"));
    static const QString path = dir.isValid() ? dir.path() : orvix::test::tempDir();
    return path;
}

// The base path of a format and size, its files written once by our writer.
QString fileFor(const Format &f, int side)
{
    return orvix::bench::fileOnce(&f, side, [&] {
        ModelClass model;
        model.meshes.append(rippledSquare(side));
        const QString path =
            QDir(folder()).filePath(QStringLiteral("%1_%2%3").arg(f.name).arg(side).arg(f.endings.front()));
        return f.write(model, path) == 0 ? path : QStringLiteral("-");
    });
}

QStringList allFiles(const Format &f, const QString &path)
{
    const QString base = path.left(path.lastIndexOf(QLatin1Char('.')));
    QStringList files;
    for (const char *ending : f.endings)
        files << base + QLatin1String(ending);
    return files;
}

// Every byte of the files through read() into one buffer; the bytes read.
int64_t bareRead(const QStringList &files)
{
    static std::vector<char> buffer(size_t(1) << 20);
    int64_t total = 0;
    for (const QString &file : files) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
        if (fd < 0)
            return -1;
        for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
            total += got;
        ::close(fd);
    }
    return total;
}

// VTK's reader of the format, set to read the file.
vtkAlgorithm *vtkReaderOf(VtkSide side, const QByteArray &path)
{
    if (side == VtkSide::unstructured) {
        vtkUnstructuredGridReader *reader = vtkUnstructuredGridReader::New();
        reader->SetFileName(path.constData());
        return reader;
    }
    vtkTecplotReader *reader = vtkTecplotReader::New();
    reader->SetFileName(path.constData());
    return reader;
}

// The cells VTK's reader gave.
int64_t vtkCellsOf(vtkAlgorithm *reader)
{
    vtkDataObject *output = reader->GetOutputDataObject(0);
    if (auto *set = vtkDataSet::SafeDownCast(output))
        return set->GetNumberOfCells();
    auto *blocks = vtkMultiBlockDataSet::SafeDownCast(output);
    int64_t cells = 0;
    for (unsigned b = 0; blocks && b < blocks->GetNumberOfBlocks(); ++b)
        if (auto *set = vtkDataSet::SafeDownCast(blocks->GetBlock(b)))
            cells += set->GetNumberOfCells();
    return cells;
}

using orvix::bench::evictCaches;
using orvix::bench::median;
using orvix::bench::msOf;

// Each iteration times our reader, VTK's and the bare read once, in turn,
// each from empty caches.
void readSideBySide(benchmark::State &state, const Format *f)
{
    const int side = int(state.range(0));
    const QString path = fileFor(*f, side);
    const QByteArray nativePath = QFile::encodeName(path);
    const QStringList files = allFiles(*f, path);
    orvix::bench::ReadTimes ours, vtk;
    std::vector<double> bare;
    int64_t vtkCells = 0, bytes = 0;
    for (auto _ : state) {
        // A reader is timed on its read; releasing what it read is in the with_free counters.
        auto model = std::make_unique<ModelClass>();
        evictCaches();
        ours.time([&] {
            if (f->read(*model, path) != 0)
                state.SkipWithError("our read failed");
        }, [&] { model.reset(); });
        if (f->vtk != VtkSide::none) {
            vtkAlgorithm *reader = vtkReaderOf(f->vtk, nativePath);
            evictCaches();
            vtk.time([&] { reader->Update(); }, [&] {
                vtkCells = vtkCellsOf(reader);
                reader->Delete();
            });
        }
        evictCaches();
        bare.push_back(msOf([&] { bytes = bareRead(files); }));
    }
    const double a = ours.report(state, "ours"), c = median(bare);
    state.counters["bare_ms"] = c;
    state.counters["x_bare"] = c > 0 ? a / c : 0;
    if (f->vtk != VtkSide::none) {
        const double b = vtk.report(state, "vtk");
        state.counters["x_vtk"] = b > 0 ? a / b : 0;
        state.counters["vtk_cells"] = double(vtkCells);
    }
    state.counters["MB"] = bytes / 1e6;
    state.counters["triangles"] = 2.0 * (side - 1) * (side - 1);
}

void registerAll()
{
    for (const Format &f : formats)
        benchmark::RegisterBenchmark((std::string("read_") + f.name).c_str(), readSideBySide, &f)
            ->Arg(355)->Arg(708)->Unit(benchmark::kMillisecond)->Iterations(5);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    orvix::bench::vtkOneThread();
    registerAll();
    return orvix::bench::runWithFreshPages(argc, argv);
}
