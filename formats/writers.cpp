#include "formats/writers.h"

#include <QIODevice>
#include <QSaveFile>

#include <algorithm>

#include "formats/readerutil.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

using namespace orvix::formats;

namespace orvix::formats {

ByteSink::ByteSink(QIODevice *target)
    : device(target), buffer(new char[capacity]), cursor(buffer.get()), limit(buffer.get() + capacity),
      utf8(QTextCodec::codecForName("UTF-8"))
{
}

ByteSink::~ByteSink() = default;

ByteSink &ByteSink::operator<<(const QString &text)
{
    // A surrogate left by the text before pairs with this one's start.
    if (pending) {
        pending = false;
        limit = buffer.get() + capacity;
    }
    const QByteArray bytes = utf8->fromUnicode(text.constData(), text.size(), &utf8State);
    append(bytes.constData(), size_t(bytes.size()));
    if (utf8State.remainingChars != 0) {
        pending = true;
        limit = cursor;  // the next append settles it first
    }
    return *this;
}

// A high surrogate that ended a text and is followed by plain bytes is
// unpaired: the conversion writes its replacement, which a character that
// can pair with nothing brings out (its own byte is dropped again).
void ByteSink::settleSurrogate()
{
    pending = false;
    limit = buffer.get() + capacity;
    const QChar unpairable(u'\0');
    const QByteArray bytes = utf8->fromUnicode(&unpairable, 1, &utf8State);
    append(bytes.constData(), size_t(std::max(bytes.size() - 1, 0)));
}

void ByteSink::makeRoom(size_t count)
{
    if (pending)
        settleSurrogate();
    if (size_t(limit - cursor) < count)
        drain();
}

void ByteSink::drain()
{
    const size_t used = size_t(cursor - buffer.get());
    if (!failed && used > 0 && device->write(buffer.get(), qint64(used)) != qint64(used))
        failed = true;
    cursor = buffer.get();
    limit = pending ? cursor : buffer.get() + capacity;
}

ByteSink &ByteSink::appendLong(const char *bytes, size_t count)
{
    while (count > 0) {
        const size_t piece = std::min(count, capacity);
        std::memcpy(room(piece), bytes, piece);
        cursor += piece;
        bytes += piece;
        count -= piece;
    }
    return *this;
}

// A surrogate still waiting stays for what comes next; at the end of the
// file it never had a character after it, and the text stream left it out.
bool ByteSink::flush()
{
    drain();
    return !failed;
}

double vertexValueOr0(const BasicClass *zone, int f, int v)
{
    if (!zone->vertexFunctions || f < 0 || f >= zone->vertexFunctionCount || !zone->vertexFunctions[f])
        return 0.0;
    return zone->vertexFunctions[f][v];
}

}  // namespace orvix::formats

namespace {

void writeFour(ByteSink &out, int64_t base, int64_t a, int64_t b, int64_t c, int64_t d)
{
    out << base + a << ' ' << base + b << ' ' << base + c << ' ' << base + d;
}

int64_t nodeSteps(int64_t nodes)
{
    return nodes > 1 ? nodes - 1 : 0;
}

int64_t nodeCount(int64_t nodes)
{
    return nodes > 0 ? nodes : 0;
}

// The grid quads with an optional text behind each (" 0" where the file
// carries a material on every face).
void writeGridFaceLines(ByteSink &out, const GridClass *grid, int vertexOffset, bool countStyle, int indexBase,
                        const char *suffix)
{
    const int64_t base = int64_t(indexBase) + vertexOffset;
    const char *prefix = countStyle ? "4 " : "f ";
    forEachGridQuad(grid, [&](int64_t a, int64_t b, int64_t c, int64_t d) {
        out << prefix;
        writeFour(out, base, a, b, c, d);
        if (suffix)
            out << suffix;
        out << '\n';
    });
}

// One face of a cell: its corners as positions in the cell, and whether the
// indices are each followed by a blank (material right behind) or joined by
// blanks (material after one more blank).
struct CellFace {
    int size;
    int corners[4];
    bool trailing;
};

struct CellKind {
    int code;
    int faceCount;
    CellFace faces[6];
};

const CellKind solidKinds[] = {
    {101, 4, {{3, {0, 1, 2}, true}, {3, {1, 2, 3}, true}, {3, {2, 3, 0}, true}, {3, {3, 0, 1}, true}}},
    {103, 5,
     {{3, {0, 1, 4}, false},
      {3, {1, 2, 4}, false},
      {3, {2, 3, 4}, false},
      {3, {3, 0, 4}, false},
      {4, {0, 1, 2, 3}, false}}},
    {104, 5,
     {{3, {0, 1, 2}, true},
      {3, {3, 4, 5}, true},
      {4, {0, 2, 5, 3}, false},
      {4, {2, 1, 4, 5}, false},
      {4, {1, 0, 3, 4}, false}}},
    {108, 6,
     {{4, {0, 1, 2, 3}, false},
      {4, {5, 4, 7, 6}, false},
      {4, {4, 5, 1, 0}, false},
      {4, {5, 6, 2, 1}, false},
      {4, {6, 7, 3, 2}, false},
      {4, {7, 4, 0, 3}, false}}},
};

const int largestPolygon = 100;

// A face needs a corner at least: cells without any are never written.
int smallestPolygon(int fewestCorners)
{
    return fewestCorners > 1 ? fewestCorners : 1;
}

// Writes the face lines of one mesh. `material` is null when the file carries
// no materials; a mesh without materials in a file with them writes 0.
class MeshFaceWriter {
public:
    MeshFaceWriter(ByteSink &out, bool countStyle, int64_t base, bool withMaterials, int fewestCorners)
        : out(out), countStyle(countStyle), base(base), withMaterials(withMaterials), fewestCorners(fewestCorners)
    {
    }

    void write(const MeshClass *mesh)
    {
        if (!mesh->cellVertices)
            return;
        for (int code = smallestPolygon(fewestCorners); code <= largestPolygon; ++code)
            writePolygons(mesh, code);
        for (const CellKind &kind : solidKinds)
            writeSolids(mesh, kind);
    }

private:
    const int *cellsOf(const MeshClass *mesh, int code) const
    {
        return mesh->cellCount[code] > 0 ? mesh->cellVertices[code] : nullptr;
    }

    int materialOf(const MeshClass *mesh, int code, int cell) const
    {
        if (!mesh->cellMaterials || !mesh->cellMaterials[code])
            return 0;
        return mesh->cellMaterials[code][cell];
    }

    void prefix(int size)
    {
        if (countStyle)
            out << size << ' ';
        else
            out << "f ";
    }

    void writePolygons(const MeshClass *mesh, int code)
    {
        const int *v = cellsOf(mesh, code);
        if (!v)
            return;
        for (int cell = 0; cell < mesh->cellCount[code]; ++cell, v += code) {
            prefix(code);
            for (int i = 0; i < code; ++i)
                out << base + v[i] << ' ';
            if (withMaterials)
                out << materialOf(mesh, code, cell);
            out << '\n';
        }
    }

    void writeSolids(const MeshClass *mesh, const CellKind &kind)
    {
        const int *v = cellsOf(mesh, kind.code);
        if (!v)
            return;
        const int stride = MeshClass::verticesPerCell(kind.code);
        for (int cell = 0; cell < mesh->cellCount[kind.code]; ++cell, v += stride)
            for (int f = 0; f < kind.faceCount; ++f)
                writeFace(kind.faces[f], v, materialOf(mesh, kind.code, cell));
    }

    void writeFace(const CellFace &face, const int *v, int material)
    {
        prefix(face.size);
        for (int i = 0; i < face.size; ++i) {
            if (i > 0 && !face.trailing)
                out << ' ';
            out << base + v[face.corners[i]];
            if (face.trailing)
                out << ' ';
        }
        if (withMaterials) {
            if (!face.trailing)
                out << ' ';
            out << material;
        }
        out << '\n';
    }

    ByteSink &out;
    bool countStyle;
    int64_t base;
    bool withMaterials;
    int fewestCorners;
};

}  // namespace

void writeGridFaces(ByteSink &stream, const GridClass *grid, int vertexOffset, bool countStyle, int indexBase)
{
    writeGridFaceLines(stream, grid, vertexOffset, countStyle, indexBase, nullptr);
}

void writeGridQuads(ByteSink &stream, const GridClass *grid, int vertexOffset, bool reference)
{
    const int64_t base = int64_t(vertexOffset) + 1;
    forEachGridQuad(grid, [&](int64_t a, int64_t b, int64_t c, int64_t d) {
        writeFour(stream, base, a, b, c, d);
        stream << (reference ? " 0\n" : "\n");
    });
}

void writeGridHexahedra(ByteSink &stream, const GridClass *grid, int vertexOffset, bool meshStyle)
{
    const int64_t I = grid->sizeI, J = grid->sizeJ, K = grid->sizeK;
    const int64_t base = int64_t(vertexOffset) + 1;
    const NodeIndex n{I, J};
    for (int64_t i = 0; i + 1 < I; ++i)
        for (int64_t j = 0; j + 1 < J; ++j)
            for (int64_t k = 0; k + 1 < K; ++k) {
                if (!meshStyle)
                    stream << "8 ";
                writeFour(stream, base, n(i, j, k + 1), n(i + 1, j, k + 1), n(i + 1, j, k), n(i, j, k));
                stream << ' ';
                writeFour(stream, base, n(i, j + 1, k + 1), n(i + 1, j + 1, k + 1), n(i + 1, j + 1, k),
                          n(i, j + 1, k));
                stream << (meshStyle ? " 0\n" : "\n");
            }
}

// Materials are written on every face line or on none: once any mesh has
// them, meshes without them and grids write 0, since readers take the layout
// of the whole file from its first face line.
void ModelClass::writeMeshFaces(ByteSink &stream, bool countStyle, int indexBase, bool materialFlag,
                                int fewestCorners)
{
    bool withMaterials = false;
    if (materialFlag)
        for (const MeshClass *mesh : meshes)
            withMaterials = withMaterials || mesh->cellMaterials != nullptr;
    int64_t offset = 0;
    for (const MeshClass *mesh : meshes) {
        MeshFaceWriter(stream, countStyle, indexBase + offset, withMaterials, fewestCorners).write(mesh);
        offset += mesh->CountOfVertices;
    }
    for (const GridClass *grid : grids) {
        writeGridFaceLines(stream, grid, int(offset), countStyle, indexBase, withMaterials ? " 0" : nullptr);
        offset += grid->CountOfVertices;
    }
}

namespace orvix::formats {

int64_t gridQuadCount(const GridClass *grid)
{
    const int64_t I = nodeCount(grid->sizeI), J = nodeCount(grid->sizeJ), K = nodeCount(grid->sizeK);
    return nodeSteps(I) * nodeSteps(J) * K + nodeSteps(I) * J * nodeSteps(K) + I * nodeSteps(J) * nodeSteps(K);
}

int64_t gridHexahedronCount(const GridClass *grid)
{
    return nodeSteps(grid->sizeI) * nodeSteps(grid->sizeJ) * nodeSteps(grid->sizeK);
}

int64_t meshFaceLineCount(const MeshClass *mesh, int fewestCorners)
{
    int64_t lines = 0;
    for (int code = smallestPolygon(fewestCorners); code <= largestPolygon; ++code)
        lines += mesh->cellCount[code];
    for (const CellKind &kind : solidKinds)
        lines += int64_t(kind.faceCount) * mesh->cellCount[kind.code];
    return lines;
}

namespace {

int writeThrough(const QString &target, QIODevice::OpenMode mode, const std::function<int(ByteSink &)> &body)
{
    QSaveFile file(target);
    if (!file.open(mode))
        return int(errOpenFile);
    ByteSink sink(&file);
    int result = guardWriter([&] { return body(sink); });
    if (result != 0) {
        file.cancelWriting();
        return result;
    }
    if (!sink.flush() || !file.commit())
        return int(errOpenFile);
    return 0;
}

}  // namespace

int writeTextFile(const QString &target, const std::function<int(ByteSink &)> &body)
{
    return writeThrough(target, QIODevice::WriteOnly | QIODevice::Text, body);
}

int writeBinaryFile(const QString &target, const std::function<int(ByteSink &)> &body)
{
    return writeThrough(target, QIODevice::WriteOnly, body);
}

}  // namespace orvix::formats
