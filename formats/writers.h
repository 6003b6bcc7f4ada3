#pragma once
// Pieces every model-file writer shares: the buffered sink the bytes go
// through, the face lines of structured grids, the face counts that headers
// announce, and the safe way of putting a file on disk.  Numbers are
// NumberText (model/numbertext.h), which the sink takes as they are.
//
// The face lines of meshes are ModelClass::writeMeshFaces (declared with the
// other ModelClass methods).

#include <QString>
#include <QTextCodec>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "model/gridclass.h"
#include "model/numbertext.h"

class BasicClass;
class MeshClass;
class QIODevice;

namespace orvix::formats {
class ByteSink;
}

// The quads of one grid in three families (constant k, constant j, constant
// i); each line "4 " (count style) or "f ", four numbers and a line feed, a
// number being indexBase + vertexOffset + node index.
void writeGridFaces(orvix::formats::ByteSink &stream, const GridClass *grid, int vertexOffset, bool countStyle,
                    int indexBase);

// The same quads, numbers from vertexOffset + 1, each line ending in " 0"
// when `reference` is set.
void writeGridQuads(orvix::formats::ByteSink &stream, const GridClass *grid, int vertexOffset, bool reference);

// One line of eight corners per grid cell, numbers from vertexOffset + 1:
// "8 " first (VTK style) or " 0" last (mesh style).
void writeGridHexahedra(orvix::formats::ByteSink &stream, const GridClass *grid, int vertexOffset, bool meshStyle);

namespace orvix::formats {

// The bytes of one file on their way to its device: gathered in a large
// buffer and handed over in big blocks, since a write per number would cost
// more than the numbers.  Text goes in as the files always held it: ASCII,
// numbers in the C locale, names in UTF-8.  A write the device refuses makes
// the sink drop everything after it and report the failure at flush().
class ByteSink {
public:
    explicit ByteSink(QIODevice *device);
    ~ByteSink();
    ByteSink(const ByteSink &) = delete;
    ByteSink &operator=(const ByteSink &) = delete;

    ByteSink &operator<<(char c)
    {
        *room(1) = c;
        ++cursor;
        return *this;
    }
    ByteSink &operator<<(const char *text) { return append(text, std::strlen(text)); }
    ByteSink &operator<<(const NumberText &number)
    {
        // The whole fixed-size text is copied, the length then kept.
        std::memcpy(room(NumberText::capacity), number.data(), NumberText::capacity);
        cursor += number.length();
        return *this;
    }
    // A name or other free text, in UTF-8 as the text stream once converted
    // it (an unpaired surrogate becomes '?').
    ByteSink &operator<<(const QString &text);

    template <class Int, std::enable_if_t<std::is_integral_v<Int> && !std::is_same_v<Int, char> &&
                                              !std::is_same_v<Int, bool>,
                                          int> = 0>
    ByteSink &operator<<(Int value)
    {
        char *at = room(24);
        cursor = std::to_chars(at, at + 24, value).ptr;
        return *this;
    }

    ByteSink &append(const char *bytes, size_t count)
    {
        if (count > shortText)
            return appendLong(bytes, count);
        std::memcpy(room(count), bytes, count);
        cursor += count;
        return *this;
    }

    // Hands the buffered bytes to the device; false once any write failed.
    bool flush();

private:
    static constexpr size_t capacity = size_t(1) << 20;
    static constexpr size_t shortText = 256;

    char *room(size_t count)
    {
        if (size_t(limit - cursor) < count)
            makeRoom(count);
        return cursor;
    }
    void makeRoom(size_t count);
    void drain();
    ByteSink &appendLong(const char *bytes, size_t count);
    void settleSurrogate();

    QIODevice *device;
    std::unique_ptr<char[]> buffer;
    char *cursor;
    char *limit;
    bool failed = false;
    // The UTF-8 conversion keeps a surrogate that ends one text for the
    // next, as the text stream did; `pending` marks one waiting.
    QTextCodec *utf8;
    QTextCodec::ConverterState utf8State{QTextCodec::IgnoreHeader};
    bool pending = false;
};

// Vertex function f of a zone at vertex v; 0 where the zone lacks the
// function, so that files whose zones differ still carry one value per name.
double vertexValueOr0(const BasicClass *zone, int f, int v);

// Node index of (i, j, k) in a grid with I x J nodes per layer.
struct NodeIndex {
    int64_t I, J;
    int64_t operator()(int64_t i, int64_t j, int64_t k) const { return i + (j + k * J) * I; }
};

// The quads of a grid as every writer lists them: constant k, then constant
// j, then constant i, the first index outermost and k innermost; `visit`
// gets the four node indices in drawing order.
template <class Visit> void forEachGridQuad(const GridClass *grid, Visit &&visit)
{
    const int64_t I = grid->sizeI, J = grid->sizeJ, K = grid->sizeK;
    const NodeIndex n{I, J};
    for (int64_t i = 0; i + 1 < I; ++i)
        for (int64_t j = 0; j + 1 < J; ++j)
            for (int64_t k = 0; k < K; ++k)
                visit(n(i, j, k), n(i + 1, j, k), n(i + 1, j + 1, k), n(i, j + 1, k));
    for (int64_t i = 0; i + 1 < I; ++i)
        for (int64_t j = 0; j < J; ++j)
            for (int64_t k = 0; k + 1 < K; ++k)
                visit(n(i, j, k), n(i + 1, j, k), n(i + 1, j, k + 1), n(i, j, k + 1));
    for (int64_t i = 0; i < I; ++i)
        for (int64_t j = 0; j + 1 < J; ++j)
            for (int64_t k = 0; k + 1 < K; ++k)
                visit(n(i, j, k), n(i, j, k + 1), n(i, j + 1, k + 1), n(i, j + 1, k));
}

// Lines writeGridFaces writes for this grid.
int64_t gridQuadCount(const GridClass *grid);
// Cells writeGridHexahedra writes for this grid.
int64_t gridHexahedronCount(const GridClass *grid);
// Lines ModelClass::writeMeshFaces writes for this mesh: one per polygon
// of `fewestCorners` (at least 1) to 100 vertices, 4 per tetrahedron, 5 per
// pyramid and prism, 6 per hexahedron.
int64_t meshFaceLineCount(const MeshClass *mesh, int fewestCorners = 1);

// Writes `target` through `body` so that a failure never destroys what was
// there before: the text goes to a temporary file in the same folder, which
// replaces the target only after a complete write. Returns 2 when the file
// cannot be opened or written, the code of what `body` throws (1 for anything
// but an `errors` value), or `body`'s own result.
int writeTextFile(const QString &target, const std::function<int(ByteSink &)> &body);
// The same for binary files.
int writeBinaryFile(const QString &target, const std::function<int(ByteSink &)> &body);

}  // namespace orvix::formats
