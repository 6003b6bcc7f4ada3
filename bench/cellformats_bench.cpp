// Reading and writing StarCD pairs, Medit meshes and Tecplot zones at a
// quarter of a million and at a million vertices; the ratio between the two
// sizes shows whether the cost grows linearly (4x the data, about 4x the
// time).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <memory>

#include "common/glcontext.h"
#include "formats/meshbuild.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace {

// n^3 vertices on a slightly bent lattice cut into (n-1)^3 hexahedra; n = 63
// is a quarter of a million vertices, n = 100 a million.
MeshClass *latticeMesh(int n)
{
    std::vector<double> xyz;
    xyz.reserve(size_t(n) * n * n * 3);
    // i runs fastest and k slowest, the same order in which the index function below numbers the
    // vertices; changing one without the other would join the wrong corners.
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                xyz.insert(xyz.end(), {double(i), double(j) + 0.1 * std::sin(i * 0.1), double(k)});
    std::vector<int> corners;
    // Eight corner numbers per cell: n = 63 gives 62^3 = 238328 cells and 1906624 entries.
    corners.reserve(size_t(n - 1) * (n - 1) * (n - 1) * 8);
    auto at = [n](int i, int j, int k) { return i + (j + k * n) * n; };
    // Each cell lists its four corners at k going round the face, then the four above them in the
    // same order. With n = 3 the first cell is 0, 1, 4, 3, 9, 10, 13, 12.
    for (int k = 0; k + 1 < n; ++k)
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i)
                corners.insert(corners.end(), {at(i, j, k), at(i + 1, j, k), at(i + 1, j + 1, k), at(i, j + 1, k),
                                               at(i, j, k + 1), at(i + 1, j, k + 1), at(i + 1, j + 1, k + 1),
                                               at(i, j + 1, k + 1)});
    auto *mesh = new MeshClass;
    orvix::test::setVertices(mesh, xyz);
    orvix::test::addCells(mesh, cellHexahedron, corners);
    return mesh;
}

std::unique_ptr<ModelClass> meshModel(int n)
{
    auto model = std::make_unique<ModelClass>();
    model->meshes.append(latticeMesh(n));
    return model;
}

std::unique_ptr<ModelClass> gridModel(int n)
{
    auto model = std::make_unique<ModelClass>();
    model->grids.append(orvix::test::gridOf(n, n, n));
    return model;
}

// One row per format: the name starts both the benchmark names and the file name, build takes the
// vertices per side, and write and read return 0 on success.
struct Case {
    const char *name;
    const char *extension;
    std::function<std::unique_ptr<ModelClass>(int)> build;
    std::function<int(ModelClass &, const QString &)> write;
    std::function<int(ModelClass &, const QString &)> read;
};

const Case cases[] = {
    {"starcd", ".vrt", meshModel, [](ModelClass &m, const QString &p) { return m.saveStarCD(p); },
     [](ModelClass &m, const QString &p) { return m.loadStarCD(p); }},
    {"medit", ".mesh", meshModel, [](ModelClass &m, const QString &p) { return m.saveMesh(p, false); },
     [](ModelClass &m, const QString &p) { return m.loadMesh(p); }},
    {"tecplot_fe", ".dat", meshModel, [](ModelClass &m, const QString &p) { return m.saveTecplot(p); },
     [](ModelClass &m, const QString &p) { return m.loadTecplot(p); }},
    {"tecplot_ordered", ".dat", gridModel, [](ModelClass &m, const QString &p) { return m.saveTecplot(p); },
     [](ModelClass &m, const QString &p) { return m.loadTecplot(p); }},
};

// The folder is made once per process, so a read benchmark finds what the write benchmark of the
// same case and size left, for example medit_63.mesh.
QString fileFor(const Case &c, int n)
{
    static const QString folder = orvix::test::tempDir();
    return QDir(folder).filePath(QStringLiteral("%1_%2%3").arg(QLatin1String(c.name)).arg(n).arg(QLatin1String(c.extension)));
}

void writeBench(benchmark::State &state, const Case &c)
{
    const int n = int(state.range(0));
    // Built before the loop, so making the mesh is not part of the timed write.
    const std::unique_ptr<ModelClass> model = c.build(n);
    const QString path = fileFor(c, n);
    for (auto _ : state)
        if (c.write(*model, path) != 0)
            state.SkipWithError("write failed");
    state.counters["vertices"] = double(n) * n * n;
    // Counts the file at path alone, which for starcd is the .vrt file.
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void readBench(benchmark::State &state, const Case &c)
{
    const int n = int(state.range(0));
    const QString path = fileFor(c, n);
    // When a filter leaves out the write benchmark, the file is made here, outside the timing; an
    // existing file spares building the model.
    if (!QFileInfo::exists(path) && c.write(*c.build(n), path) != 0) {
        state.SkipWithError("fixture not written");
        return;
    }
    for (auto _ : state) {
        // A new model for each pass keeps earlier zones out of the read; its destruction falls
        // inside the timed loop.
        ModelClass model;
        if (c.read(model, path) != 0)
            state.SkipWithError("read failed");
    }
    state.counters["vertices"] = double(n) * n * n;
}

// Runs during static initialisation, before main looks for benchmarks, and must stay below cases,
// since objects in one source file are initialised in order. Each write is registered ahead of its
// read.
const bool registered = [] {
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark((std::string(c.name) + "_write").c_str(), writeBench, c)
            ->Arg(63)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark((std::string(c.name) + "_read").c_str(), readBench, c)
            ->Arg(63)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
