// The bytes every writer puts on disk, pinned by hash: any change to the text
// of a number, a blank, a line or the order of cells shows here. The models
// carry what the writers treat differently: several meshes, every cell kind,
// materials on some codes only, flagged and plain functions, per-vertex
// attributes, grids (a block and a sheet), Cyrillic names and coordinates
// from tiny to huge.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/fnv.h"
#include "common/glcontext.h"
#include "meshbuild.h"
#include "model/modelclass.h"

using namespace orvix::test;

namespace {

// FNV-1a, 64 bits.
uint64_t fnv(const QByteArray &bytes, uint64_t h = fnvOffsetBasis)
{
    // Passing an earlier result as h continues that hash, so several buffers can be chained into
    // one value that depends on their order.
    return fnv1a(h, bytes.constData(), size_t(bytes.size()));
}

// Doubles of every magnitude from a fixed sequence, so that the digits of
// the shortest and the scientific texts both vary.
class Values {
public:
    // Each call advances the state once, so a value depends on how many were drawn before it.
    // Inserting, dropping or reordering a draw in a model shifts every later number and with it
    // the pinned hashes.
    double next()
    {
        // Unsigned arithmetic wraps modulo 2^64, which the language defines, so the sequence is
        // the same on every platform.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 53 bits, which a double holds exactly; the quotient lies in [0, 1) and
        // the mantissa in [-0.5, 0.5).
        const double mantissa = double(state >> 11) / double(1ULL << 53) - 0.5;
        // The remainder 0..12 becomes -6..6, and tripled it scales by 2^-18 to 2^18, so no value
        // exceeds 131072 in size.
        const int exponent = int((state >> 3) % 13) - 6;
        return std::ldexp(mantissa, exponent * 3);
    }
    std::vector<double> take(int n)
    {
        std::vector<double> v(size_t(n), 0.0);
        for (double &x : v)
            x = next();
        return v;
    }

private:
    uint64_t state = 12345;
};

// Corner i gets i * step plus the number of its cell, wrapped into the vertex range. For
// corners(3, 10, 40, 7) the first cell is 0 7 14 and the second 22 29 36, since i = 3 gives 21 +
// 1.
std::vector<int> corners(int count, int cells, int vertices, int step)
{
    std::vector<int> v(size_t(count) * cells);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = int((i * size_t(step) + i / size_t(count)) % size_t(vertices));
    return v;
}

// The zone must have its vertices already, because their count sizes the array. The block holds
// count floats per vertex.
void addAttributes(BasicClass *zone, int count, Values &values)
{
    zone->attributeCount = count;
    const size_t n = size_t(zone->CountOfVertices) * count;
    // The extra byte keeps the request above zero when there are no vertices or no attributes;
    // malloc(0) may return null.
    zone->vertexAttributes = static_cast<float *>(std::malloc(n * sizeof(float) + 1));
    for (size_t i = 0; i < n; ++i)
        zone->vertexAttributes[i] = float(values.next());
}

// Surfaces and solids in two meshes, with materials and functions.
std::unique_ptr<ModelClass> meshModel()
{
    Values values;
    auto *surface = new MeshClass;
    surface->name = QStringLiteral("Крышка");
    std::vector<double> xyz = values.take(40 * 3);
    // Special values overwrite drawn ones instead of replacing the draw, so the rest of the
    // sequence stays where it was. Negative zero equals zero in a comparison but keeps its sign
    // bit.
    xyz[0] = -0.0;
    xyz[1] = 1e-40;  // below the smallest normal float
    xyz[2] = 3e38;
    xyz[3] = 0.1;
    setVertices(surface, xyz);
    // Ten triangles with ten materials, one of them negative. The polygons with 5, 7 and 12
    // corners below get none, so this zone mixes cells with and without materials.
    addCells(surface, 3, corners(3, 10, 40, 7), {1, 2, 3, 4, 5, 6, 7, 8, 9, -10});
    addCells(surface, 4, corners(4, 5, 40, 3), {11, 12, 13, 14, 15});
    addCells(surface, 5, corners(5, 2, 40, 5));
    addCells(surface, 7, corners(7, 1, 40, 11));
    addCells(surface, 12, corners(12, 1, 40, 13));
    std::vector<double> references(40);
    // Gives 0, 1, 2 repeating, except vertex 5, which gets 2 + 0.5 = 2.5, a fraction among whole
    // numbers.
    for (int v = 0; v < 40; ++v)
        references[size_t(v)] = v % 3 + (v == 5 ? 0.5 : 0.0);
    addVertexFunction(surface, references, 1);
    std::vector<double> second = values.take(40);
    second[7] = std::numeric_limits<double>::quiet_NaN();
    addVertexFunction(surface, second);
    addAttributes(surface, 3, values);

    auto *solid = new MeshClass;
    std::vector<double> solidXyz = values.take(20 * 3);
    solidXyz[5] = 1e39;  // no float holds it
    setVertices(solid, solidXyz);
    addCells(solid, 1, {0, 19});
    addCells(solid, 2, {1, 2, 3, 4});
    // For the solid codes the corner count is not the code: 101 has 4 corners, 103 has 5, 104 has
    // 6 and 108 has 8. The first argument of corners must match.
    addCells(solid, 101, corners(4, 3, 20, 3));
    addCells(solid, 103, corners(5, 2, 20, 7));
    addCells(solid, 104, corners(6, 2, 20, 9));
    addCells(solid, 108, corners(8, 2, 20, 11), {21, 22});
    addVertexFunction(solid, values.take(20));
    addAttributes(solid, 1, values);

    auto model = modelOf({surface, solid});
    model->name = QStringLiteral("Модель 1");
    // The surface has two functions and the solid only one, so the second name has no values in
    // the solid.
    model->vertexFunctionNames = QStringList{QStringLiteral("Давление"), QStringLiteral("t")};
    return model;
}

GridClass *shiftedGrid(int I, int J, int K, Values &values)
{
    GridClass *grid = gridOf(I, J, K);
    // Three draws per vertex, in separate statements so that their order is fixed. z is scaled
    // rather than shifted: a zero stays zero, though a negative factor gives it a minus sign.
    for (int v = 0; v < grid->CountOfVertices; ++v) {
        grid->xyz[v].x += values.next();
        grid->xyz[v].y -= values.next();
        grid->xyz[v].z *= 1.0 + values.next();
    }
    return grid;
}

// A block with two functions and a sheet with none.
std::unique_ptr<ModelClass> gridModel()
{
    Values values;
    GridClass *block = shiftedGrid(3, 4, 2, values);
    block->name = QStringLiteral("блок");
    addVertexFunction(block, values.take(block->CountOfVertices));
    addVertexFunction(block, values.take(block->CountOfVertices), 1);
    // With a single K layer the sheet has quads but no hexahedra. It draws its numbers after the
    // block's functions, so the block must be finished first.
    GridClass *sheet = shiftedGrid(3, 3, 1, values);
    auto model = modelOf({}, {block, sheet});
    model->name = QStringLiteral("grids");
    model->vertexFunctionNames = QStringList{QStringLiteral("p"), QStringLiteral("q")};
    return model;
}

// A mesh of triangles and hexahedra beside a grid.
std::unique_ptr<ModelClass> mixedModel()
{
    Values values;
    auto *mesh = new MeshClass;
    // The quotes are part of the name, so a writer's treatment of them enters the hash.
    mesh->name = QStringLiteral("part \"A\"");
    setVertices(mesh, values.take(16 * 3));
    // The triangles carry two materials and the hexahedron none, so the mesh is only partly
    // covered.
    addCells(mesh, 3, corners(3, 6, 16, 5), {4, 4, 4, 5, 5, 5});
    addCells(mesh, 108, corners(8, 1, 16, 3));
    addVertexFunction(mesh, values.take(16), 1);
    auto model = modelOf({mesh}, {shiftedGrid(2, 3, 4, values)});
    model->name = QStringLiteral("mixed");
    model->vertexFunctionNames = QStringList{QStringLiteral("f")};
    return model;
}

std::unique_ptr<ModelClass> emptyModel()
{
    auto model = std::make_unique<ModelClass>();
    // Lone surrogates inside and at the end: the text files hold UTF-8.
    const char16_t name[] = u"empty \xD800-\xDC00 \xD83D";
    // The size less one leaves out the terminating zero. No surrogate here has its partner
    // directly beside it: a hyphen follows D800, a blank follows DC00 and the text ends after
    // D83D.
    model->name = QString::fromUtf16(name, int(std::size(name)) - 1);
    return model;
}

struct Writer {
    const char *name;
    int (*save)(ModelClass &, const QString &);
};

// The position in this table is the index into Pinned::hashes. A writer added here needs a hash at
// the same place in every row of `pinned`.
const Writer writers[] = {
    {"stl-text", [](ModelClass &m, const QString &p) { return m.saveStlAscii(p + ".stl"); }},
    {"stl-binary", [](ModelClass &m, const QString &p) { return m.saveStlBinary(p + ".stl"); }},
    {"ply", [](ModelClass &m, const QString &p) { return m.savePly(p + ".ply"); }},
    {"obj", [](ModelClass &m, const QString &p) { return m.saveObj(p + ".obj"); }},
    {"off", [](ModelClass &m, const QString &p) { return m.saveOff(p + ".off", false, false); }},
    {"off-colour", [](ModelClass &m, const QString &p) { return m.saveOff(p + ".off", true, false); }},
    {"off-materials", [](ModelClass &m, const QString &p) { return m.saveOff(p + ".off", false, true); }},
    {"vtk", [](ModelClass &m, const QString &p) { return m.saveVtk(p + ".vtk"); }},
    {"tecplot", [](ModelClass &m, const QString &p) { return m.saveTecplot(p + ".dat"); }},
    {"mesh", [](ModelClass &m, const QString &p) { return m.saveMesh(p + ".mesh", false); }},
    {"mesh-colour", [](ModelClass &m, const QString &p) { return m.saveMesh(p + ".mesh", true); }},
    {"starcd", [](ModelClass &m, const QString &p) { return m.saveStarCD(p + ".vrt"); }},
};

// The result code, then the hash of every file the writer left, by name.
std::string writtenHash(const Writer &writer, ModelClass &model)
{
    // A fresh folder per call means that just the files of this one writer are hashed, including
    // companions it may put beside the main file.
    const QString folder = tempDir();
    const int result = writer.save(model, QDir(folder).filePath(QStringLiteral("out")));
    uint64_t h = fnv(QByteArray());
    // Sorting by name makes the chained hash independent of the order in which the file system
    // lists the folder.
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            h = fnv(file.readAll(), fnv(name.toUtf8() + '\0', h));
    }
    // The hash is printed without leading zeros, so a pinned text can be shorter than 16 digits,
    // as "c5965eaa818e362" is with 15.
    return std::to_string(result) + ":" + QByteArray::number(qulonglong(h), 16).toStdString();
}

struct Pinned {
    const char *model;
    std::unique_ptr<ModelClass> (*make)();
    const char *hashes[std::size(writers)];
};

// Equal hashes within a row mean that an option changed nothing: the three OFF variants agree for
// the grid, while all three differ for the mixed model. File names enter the hash too, but these
// variants all write "out.off".
const Pinned pinned[] = {
    {"mesh",
     meshModel,
     {"0:b4ad428d0165bdc1", "0:1ccac4c52ab04444", "0:8b1af9560f041491",
      "0:28eb29484a6fa968", "0:495e77c033d4df15", "0:495e77c033d4df15",
      "0:d977ebbfc89eacca", "0:1f4d156afa961bad", "0:9e08267c940651a3",
      "0:4face770160a60d9", "0:edbd768d82cb5daa", "0:c0c2def6f13ea50d"}},
    {"grid",
     gridModel,
     {"0:2cec82a58825f936", "0:946548ace4eb41e7", "0:d5c663ac5c7f48a3",
      "0:44fe44f1e196a4e1", "0:c5965eaa818e362", "0:c5965eaa818e362",
      "0:c5965eaa818e362", "0:3f30acfd5bd68dfd", "0:a71a188ad7acc13e",
      "0:57e3caed97aa0798", "0:57e3caed97aa0798", "0:45246a26d868234e"}},
    {"mixed",
     mixedModel,
     {"0:979dde9032ed2098", "0:cc0524d96eaeb2a7", "0:ce6d4a2a0245036b",
      "0:9d89d49a64dd970d", "0:de48e58cfeaf86aa", "0:704f5a168cf55705",
      "0:b419265da1f602b3", "0:7cc4862e175f6f41", "0:32c260bbdbe812ca",
      "0:84af6944f02185fa", "0:84af6944f02185fa", "0:4b2829f7df515dfc"}},
    {"empty",
     emptyModel,
     {"0:f823c5a1ebe0b332", "0:1b8472d7173f779a", "0:1d92b56d52780bde",
      "0:a537de277eff0c62", "0:a494ceadd1f2ae65", "0:a494ceadd1f2ae65",
      "0:a494ceadd1f2ae65", "0:67fc3d5bb9a0a2e2", "0:b8db9246c59601ab",
      "0:3a4d036aef60b7c1", "0:3a4d036aef60b7c1", "0:d0687f8692fa0ff9"}},
};

TEST(WrittenBytes, EveryWriterOnEveryModelKeepsItsBytes)
{
    for (const Pinned &p : pinned) {
        // One instance serves all writers in table order, so a writer that altered the model would
        // also show in the hashes after its own.
        const std::unique_ptr<ModelClass> model = p.make();
        for (size_t w = 0; w < std::size(writers); ++w)
            EXPECT_EQ(writtenHash(writers[w], *model), p.hashes[w])
                << p.model << " " << writers[w].name;
    }
}

}  // namespace
