// StarCD vertex and cell files: "base.vrt" holds one vertex per line, "base.cel"
// the cells. Files of version 4000 (the ones written here, and the ones the
// standard readers want) start with a keyword and a version line and give
// each cell a record line (number, shape, vertex count) and then its vertex
// numbers; older files give each cell one line of eight vertex numbers
// counted from 1. Every cell is read as a hexahedron, the other shapes as
// collapsed hexahedra (repeated corners).
#include "formats/loadentry.h"
#include "formats/readerutil.h"
#include "formats/writers.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

using namespace orvix::formats;

namespace {

// Both files of the pair come from the file name cut at its first dot; a dot
// in a folder name belongs to the folder.
QString pairPath(const QString &path, const char *extension)
{
    return writerTargetPath(path, QLatin1String(extension));
}

// ---- reading ------------------------------------------------------------

const char *const vertexKeyword = "PROSTAR_VERTEX";
const char *const cellKeyword = "PROSTAR_CELL";

// Corner positions of a cell padded to the eight numbers of a cell line.
using Corners = std::array<int, 8>;
Corners paddedCorners(int code)
{
    switch (code) {
    case cellTetrahedron: return {0, 1, 2, 2, 3, 3, 3, 3};
    case cellPyramid: return {0, 1, 2, 3, 4, 4, 4, 4};
    case cellPrism: return {0, 1, 2, 2, 3, 4, 5, 5};
    case cellHexahedron: return {0, 1, 2, 3, 4, 5, 6, 7};
    default: break;
    }
    Corners corners;
    for (int m = 0; m < 8; ++m)
        corners[size_t(m)] = qMin(m, code - 1);
    return corners;
}

QString withoutTrailingMinus(QString text)
{
    if (text.endsWith(QLatin1Char('-')))
        text.chop(1);
    return text;
}

// A glued number after the first: fixed-width columns leave only one digit
// (and perhaps a minus sign) of its integer part after the previous number's
// decimals, so everything before that belongs to the previous number.
QString gluedTail(const QString &piece, const QString &next)
{
    QString text = (piece + QLatin1Char('.') + next).mid(qMax(0, piece.size() - 2));
    if (!text.startsWith(QLatin1Char('-')))
        text = text.mid(1);
    return text;
}

// The two or three numbers of a token such as 1.000000000-2.000000000; empty
// when the token holds fewer than two dots. Numbers after the third are lost.
QStringList splitGlued(const QString &token)
{
    const QStringList pieces = token.split(QLatin1Char('.'));
    if (pieces.size() < 3)
        return {};
    const bool three = pieces.size() > 3;
    QString first = pieces[0] + QLatin1Char('.') + pieces[1];
    first.chop(1);
    QString second = gluedTail(pieces[1], pieces[2]);
    if (three) {
        second.chop(1);
        second = withoutTrailingMinus(second);
    }
    QStringList numbers{withoutTrailingMinus(first), second};
    if (three)
        numbers << gluedTail(pieces[2], pieces[3]);
    return numbers;
}

void repairGluedNumbers(QStringList &tokens)
{
    for (int p = 0; p < tokens.size(); ++p) {
        const QStringList numbers = splitGlued(tokens[p]);
        if (numbers.isEmpty())
            continue;
        for (int n = 0; n < numbers.size(); ++n)
            tokens.insert(p + 1 + n, numbers[n]);
        tokens.removeAt(p);
    }
}

// Files of version 4000 start with a keyword line and a version line; older
// ones with their first record. Returns the first record line (empty at the
// end of the file) and whether the header was there.
bool skipHeader(ByteText &text, int &lineCounter, const char *keyword, std::string_view &line)
{
    line = text.nextLine(lineCounter);
    if (line.substr(0, std::strlen(keyword)) != keyword)
        return false;
    text.requireNextLine(lineCounter);  // the version and its zeros
    line = text.nextLine(lineCounter);
    return true;
}

// A vertex line of fewer than four numbers may hold glued ones, which are
// cut apart on its text.
void readGluedVertex(std::string_view line, _DREAL3 &p)
{
    QStringList tokens = decodeText(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    repairGluedNumbers(tokens);
    if (tokens.size() < 4)
        throw errUnexpectedEnd;
    p = {tokens[1].toDouble(), tokens[2].toDouble(), tokens[3].toDouble()};
}

void readVertices(ByteText &text, int &lineCounter, MeshClass *mesh)
{
    int64_t capacity = 0;
    std::string_view line;
    ByteTokens tokens;
    skipHeader(text, lineCounter, vertexKeyword, line);
    for (; !line.empty(); line = text.nextLine(lineCounter)) {  // blank lines at the end are no vertex
        growArray(mesh->xyz, capacity, int64_t(mesh->CountOfVertices) + 1);
        _DREAL3 &p = mesh->xyz[mesh->CountOfVertices];
        tokens.assign(line);
        if (tokens.count() < 4)
            readGluedVertex(line, p);
        else
            p = {tokens.toDouble(1), tokens.toDouble(2), tokens.toDouble(3)};
        mesh->CountOfVertices = checkedInt(int64_t(mesh->CountOfVertices) + 1);
    }
    if (mesh->CountOfVertices == 0)
        throw errNoPoints;
    resizeArray(mesh->xyz, mesh->CountOfVertices);
}

// The vertex numbers of one cell of a version-4000 file: the record line
// "cell shape labels table type", then the labels, eight to a line, each line
// led by the cell number.
// A cell has at most eight labels.
Corners readLabels(ByteText &text, int &lineCounter, int labels, ByteTokens &tokens)
{
    Corners numbers{};
    int taken = 0;
    while (taken < labels) {
        tokens.assign(text.requireNextLine(lineCounter));
        tokens.require(2);
        for (int t = 1; t < tokens.count() && taken < labels; ++t)
            numbers[size_t(taken++)] = tokens.toInt(t);
    }
    return numbers;
}

// The cell code whose padding turns a shape of so many labels into the eight
// corners of a hexahedron; points, lines and shells are polygons of their
// label count.
int shapeCode(int shape, int labels)
{
    static const int solids[][3] = {{11, cellHexahedron, 8}, {12, cellPrism, 6}, {13, cellTetrahedron, 4},
                                    {14, cellPyramid, 5}};
    for (const auto &solid : solids)
        if (shape == solid[0])
            return labels == solid[2] ? solid[1] : -1;
    const bool polygon = shape >= 1 && shape <= 3;
    return polygon && labels >= 1 && labels <= 8 ? labels : -1;
}

class HexahedronList {
public:
    explicit HexahedronList(MeshClass *m) : mesh(m)
    {
        mesh->cellVertices = allocZeroed<int *>(MeshClass::codeCount);
    }

    // Vertex numbers from 1, at the positions `corners` picks.
    void add(const int *numbers, const Corners &corners)
    {
        int *&hexahedra = mesh->cellVertices[cellHexahedron];
        int &count = mesh->cellCount[cellHexahedron];
        growArray(hexahedra, capacity, checkedMul(int64_t(count) + 1, 8));
        int *cell = hexahedra + int64_t(count) * 8;
        for (int m = 0; m < 8; ++m) {
            const int64_t index = int64_t(numbers[corners[size_t(m)]]) - 1;
            checkIndex(index, mesh->CountOfVertices);
            cell[m] = int(index);
        }
        count = checkedInt(int64_t(count) + 1);
    }

    void finish() { resizeArray(mesh->cellVertices[cellHexahedron], int64_t(mesh->cellCount[cellHexahedron]) * 8); }

private:
    MeshClass *mesh;
    int64_t capacity = 0;
};

void readCells(ByteText &text, int &lineCounter, MeshClass *mesh)
{
    HexahedronList cells(mesh);
    std::string_view line;
    const bool version4000 = skipHeader(text, lineCounter, cellKeyword, line);
    const Corners asRead = paddedCorners(cellHexahedron);
    ByteTokens tokens;
    for (; !line.empty(); line = text.nextLine(lineCounter)) {
        tokens.assign(line);
        if (!version4000) {
            // One line per cell: its number and eight vertex numbers.
            tokens.require(9);
            int numbers[8];
            for (int m = 0; m < 8; ++m)
                numbers[m] = tokens.toInt(m + 1);
            cells.add(numbers, asRead);
            continue;
        }
        tokens.require(3);
        const int code = shapeCode(tokens.toInt(1), tokens.toInt(2));
        if (code < 0)
            throw errPrimitiveType;  // polyhedra and shapes of odd label counts
        const Corners numbers = readLabels(text, lineCounter, MeshClass::verticesPerCell(code), tokens);
        cells.add(numbers.data(), paddedCorners(code));
    }
    cells.finish();
}

// ---- writing ------------------------------------------------------------

const char *const versionLine = "4000 0 0 0 0 0 0 0\n";

void writeVertexLines(ByteSink &stream, const QList<BasicClass *> &zones)
{
    stream << vertexKeyword << '\n' << versionLine;
    int64_t number = 1;
    for (const BasicClass *zone : zones) {
        for (int v = 0; v < zone->CountOfVertices; ++v, ++number) {
            const _DREAL3 &p = zone->xyz[v];
            stream << "  " << number << "  " << NumberText::exact(p.x) << "  " << NumberText::exact(p.y) << "  "
                   << NumberText::exact(p.z) << "\n";
        }
    }
}

// The shape number a cell of `code` has in the file: point, line and shell
// for polygons by their corner count, then the solids.
int shapeOf(int code)
{
    static const int solids[][2] = {{cellHexahedron, 11}, {cellPrism, 12}, {cellTetrahedron, 13}, {cellPyramid, 14}};
    for (const auto &solid : solids)
        if (code == solid[0])
            return solid[1];
    return code < 3 ? code : 3;
}

const int labelsPerLine = 8;

struct CellWriter {
    ByteSink &stream;
    int64_t number = 1;

    // A record line, then the vertex numbers eight to a line, each line led
    // by the cell number. Vertex numbers count from 1.
    void cell(int shape, const int64_t *labels, int count)
    {
        stream << "  " << number << "  " << shape << "  " << count << "  1  1\n";
        for (int i = 0; i < count; ++i) {
            if (i % labelsPerLine == 0)
                stream << "  " << number;
            stream << "  " << labels[i];
            if (i % labelsPerLine == labelsPerLine - 1 || i + 1 == count)
                stream << '\n';
        }
        ++number;
    }

    void meshCell(int code, const int *vertices, int size, int64_t base)
    {
        int64_t labels[8];
        for (int i = 0; i < size; ++i)
            labels[i] = vertices[i] + base;
        cell(shapeOf(code), labels, size);
    }

    // Polygons of more than eight vertices do not fit the hexahedra our
    // reader makes of every cell, so they go out as a fan of triangles.
    void polygonFan(const int *vertices, int size, int64_t base)
    {
        for (int t = 1; t + 1 < size; ++t) {
            const int fan[3] = {vertices[0], vertices[t], vertices[t + 1]};
            meshCell(3, fan, 3, base);
        }
    }

    void mesh(const MeshClass *mesh, int64_t base)
    {
        if (!mesh->cellVertices)
            return;
        for (int code = 1; code < MeshClass::codeCount; ++code) {
            const int size = MeshClass::verticesPerCell(code);
            const int *vertices = mesh->cellVertices[code];
            if (!vertices || size == 0)
                continue;
            for (int cell = 0; cell < mesh->cellCount[code]; ++cell) {
                const int *cellVertices = vertices + int64_t(cell) * size;
                if (size > labelsPerLine)
                    polygonFan(cellVertices, size, base);
                else
                    meshCell(code, cellVertices, size, base);
            }
        }
    }

    void grid(const GridClass *grid, int64_t base)
    {
        const int64_t I = grid->sizeI, J = grid->sizeJ;
        auto n = [&](int64_t i, int64_t j, int64_t k) { return base + i + (j + k * J) * I; };
        for (int64_t i = 0; i + 1 < grid->sizeI; ++i)
            for (int64_t j = 0; j + 1 < grid->sizeJ; ++j)
                for (int64_t k = 0; k + 1 < grid->sizeK; ++k) {
                    const int64_t labels[8] = {n(i, j, k + 1),     n(i + 1, j, k + 1),     n(i + 1, j, k),
                                               n(i, j, k),         n(i, j + 1, k + 1),     n(i + 1, j + 1, k + 1),
                                               n(i + 1, j + 1, k), n(i, j + 1, k)};
                    cell(11, labels, 8);
                }
    }
};

}  // namespace

int ModelClass::loadStarCD(QString path)
{
    std::unique_ptr<MeshClass> mesh(new MeshClass);
    int lineCounter = 0;
    auto vertices = std::make_unique<ByteText>();
    if (!vertices->open(pairPath(path, ".vrt"), TextCodec::locale))
        return errOpenFile;
    const int result = guardReader(&lineCounter, [&] {
        readVertices(*vertices, lineCounter, mesh.get());
        vertices.reset();  // its bytes are done with: only one file is held at a time
        ByteText cells;
        if (!cells.open(pairPath(path, ".cel"), TextCodec::locale))
            throw errOpenFile;
        lineCounter = 0;
        readCells(cells, lineCounter, mesh.get());
        return 0;
    });
    if (result == 0)
        meshes.append(mesh.release());
    return result;
}

int ModelClass::saveStarCD(QString path)
{
    const QList<BasicClass *> zones = allZones();
    return guardWriter([&] {
        // The cell file is put in place inside the vertex file's write, so a
        // failure of either leaves both old files as they were.
        return writeTextFile(pairPath(path, ".vrt"), [&](ByteSink &vertexStream) {
            writeVertexLines(vertexStream, zones);
            return writeTextFile(pairPath(path, ".cel"), [&](ByteSink &cellStream) {
                cellStream << cellKeyword << '\n' << versionLine;
                CellWriter cells{cellStream};
                int64_t base = 1;
                for (const MeshClass *mesh : meshes) {
                    cells.mesh(mesh, base);
                    base += mesh->CountOfVertices;
                }
                for (const GridClass *grid : grids) {
                    cells.grid(grid, base);
                    base += grid->CountOfVertices;
                }
                return 0;
            });
        });
    });
}
