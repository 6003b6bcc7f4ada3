#pragma once
// Pieces every model-file writer shares: number formatting, the face lines of
// structured grids, the face counts that headers announce, and the safe way of
// putting a file on disk.
//
// The face lines of meshes are ModelClass::writeMeshFaces (declared with the
// other ModelClass methods).

#include <QDataStream>
#include <QString>
#include <QTextStream>

#include <cstdint>
#include <functional>

#include "model/gridclass.h"

class BasicClass;
class MeshClass;

// A coordinate or value as the text writers put it: scientific, 8 decimals
// (nine significant digits, which give back every float exactly).
QString floatToText(float value);

// The quads of one grid in three families (constant k, constant j, constant
// i); each line "4 " (count style) or "f ", four numbers and a line feed, a
// number being indexBase + vertexOffset + node index.
void writeGridFaces(QTextStream &stream, const GridClass *grid, int vertexOffset, bool countStyle,
                    int indexBase);

// The same quads, numbers from vertexOffset + 1, each line ending in " 0"
// when `reference` is set.
void writeGridQuads(QTextStream &stream, const GridClass *grid, int vertexOffset, bool reference);

// One line of eight corners per grid cell, numbers from vertexOffset + 1:
// "8 " first (VTK style) or " 0" last (mesh style).
void writeGridHexahedra(QTextStream &stream, const GridClass *grid, int vertexOffset, bool meshStyle);

namespace orvix::formats {

// A number as a text writer puts it, made with std::to_chars: the shortest
// text that reads back as exactly the value in the type the file declares,
// with a decimal point whatever the locale. Streams into a QTextStream.
class NumberText {
public:
    // Reads back as exactly this double (files that say "double" or say
    // nothing: the zones hold doubles).
    static NumberText exact(double value);
    // Reads back as exactly this float (files that declare single precision).
    static NumberText single(float value);
    // Scientific with `decimals` digits after the point, as printf's %.*e.
    static NumberText scientific(double value, int decimals);

    QLatin1String text() const { return QLatin1String(chars, size); }

private:
    char chars[40];
    int size = 0;
};

inline QTextStream &operator<<(QTextStream &out, const NumberText &number)
{
    return out << number.text();
}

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
int writeTextFile(const QString &target, const std::function<int(QTextStream &)> &body);
// The same for binary files; `body` sets the byte order and precision.
int writeBinaryFile(const QString &target, const std::function<int(QDataStream &)> &body);

}  // namespace orvix::formats
