// StarCD vertex and cell files: "base.vrt" holds one vertex per line, "base.cel"
// one cell per line with eight vertex numbers counted from 1. Every cell is
// read as a hexahedron; the writer turns the other kinds into collapsed
// hexahedra (repeated corners), which is how StarCD itself stores them.
#include "formats/loadentry.h"
#include "formats/readerutil.h"
#include "formats/writers.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <memory>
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

void readVertices(QTextStream &stream, int &lineCounter, MeshClass *mesh)
{
    int64_t capacity = 0;
    QString line;
    while (!stream.atEnd()) {
        readNextLine(stream, line, lineCounter);
        if (line.isEmpty())
            break;  // blank lines at the end are no vertex
        QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.size() < 4)
            repairGluedNumbers(tokens);
        if (tokens.size() < 4)
            throw errUnexpectedEnd;
        growArray(mesh->xyz, capacity, int64_t(mesh->CountOfVertices) + 1);
        _DREAL3 &p = mesh->xyz[mesh->CountOfVertices];
        p.x = tokens[1].toDouble();
        p.y = tokens[2].toDouble();
        p.z = tokens[3].toDouble();
        mesh->CountOfVertices = checkedInt(int64_t(mesh->CountOfVertices) + 1);
    }
    if (mesh->CountOfVertices == 0)
        throw errNoPoints;
    resizeArray(mesh->xyz, mesh->CountOfVertices);
}

void readCells(QTextStream &stream, int &lineCounter, MeshClass *mesh)
{
    mesh->cellVertices = allocZeroed<int *>(MeshClass::codeCount);
    int *&hexahedra = mesh->cellVertices[cellHexahedron];
    int &count = mesh->cellCount[cellHexahedron];
    int64_t capacity = 0;
    QString line;
    while (!stream.atEnd()) {
        readNextLine(stream, line, lineCounter);
        if (line.isEmpty())
            break;
        const Tokens tokens(line);
        tokens.require(9);
        growArray(hexahedra, capacity, checkedMul(int64_t(count) + 1, 8));
        int *corners = hexahedra + int64_t(count) * 8;
        for (int m = 0; m < 8; ++m) {
            const int64_t index = int64_t(tokens.toInt(m + 1)) - 1;
            checkIndex(index, mesh->CountOfVertices);
            corners[m] = int(index);
        }
        count = checkedInt(int64_t(count) + 1);
    }
    resizeArray(hexahedra, int64_t(count) * 8);
}

// ---- writing ------------------------------------------------------------

// Corner positions of a cell padded to the eight numbers of a cell line.
std::vector<int> paddedCorners(int code)
{
    switch (code) {
    case cellTetrahedron: return {0, 1, 2, 2, 3, 3, 3, 3};
    case cellPyramid: return {0, 1, 2, 3, 4, 4, 4, 4};
    case cellPrism: return {0, 1, 2, 2, 3, 4, 5, 5};
    case cellHexahedron: return {0, 1, 2, 3, 4, 5, 6, 7};
    default: break;
    }
    std::vector<int> corners;
    for (int m = 0; m < 8; ++m)
        corners.push_back(qMin(m, code - 1));
    return corners;
}

const char *const cellLineEnd = "  7\t1\t1\n";

void writeVertexLines(QTextStream &stream, const QList<BasicClass *> &zones)
{
    int64_t number = 1;
    for (const BasicClass *zone : zones) {
        for (int v = 0; v < zone->CountOfVertices; ++v, ++number) {
            const _DREAL3 &p = zone->xyz[v];
            stream << "  " << number << "  " << p.x << "  " << p.y << "  " << p.z << "\n";
        }
    }
}

struct CellWriter {
    QTextStream &stream;
    int64_t number = 1;

    void line(const int *vertices, const std::vector<int> &corners, int64_t base)
    {
        stream << "  " << number++;
        for (int c : corners)
            stream << "  " << (vertices[c] + base);
        stream << cellLineEnd;
    }

    // Polygons of more than eight vertices do not fit a cell line, so they
    // go out as a fan of triangles.
    void polygonFan(const int *vertices, int size, int64_t base)
    {
        const std::vector<int> triangle = paddedCorners(3);
        for (int t = 1; t + 1 < size; ++t) {
            const int fan[3] = {vertices[0], vertices[t], vertices[t + 1]};
            line(fan, triangle, base);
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
            const std::vector<int> corners = paddedCorners(code);
            for (int cell = 0; cell < mesh->cellCount[code]; ++cell) {
                const int *cellVertices = vertices + int64_t(cell) * size;
                if (code <= cellPolygonMax && size > 8)
                    polygonFan(cellVertices, size, base);
                else
                    line(cellVertices, corners, base);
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
                    stream << "  " << number++ << "  " << n(i, j, k + 1) << ' ' << n(i + 1, j, k + 1) << ' '
                           << n(i + 1, j, k) << ' ' << n(i, j, k) << ' ' << n(i, j + 1, k + 1) << ' '
                           << n(i + 1, j + 1, k + 1) << ' ' << n(i + 1, j + 1, k) << ' ' << n(i, j + 1, k)
                           << cellLineEnd;
                }
    }
};

}  // namespace

int ModelClass::loadStarCD(QString path)
{
    QFile vertexFile(pairPath(path, ".vrt"));
    if (!vertexFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return errOpenFile;
    std::unique_ptr<MeshClass> mesh(new MeshClass);
    int lineCounter = 0;
    const int result = guardReader(&lineCounter, [&] {
        QTextStream vertices(&vertexFile);
        readVertices(vertices, lineCounter, mesh.get());
        QFile cellFile(pairPath(path, ".cel"));
        if (!cellFile.open(QIODevice::ReadOnly | QIODevice::Text))
            throw errOpenFile;
        QTextStream cells(&cellFile);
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
        return writeTextFile(pairPath(path, ".vrt"), [&](QTextStream &vertexStream) {
            writeVertexLines(vertexStream, zones);
            return writeTextFile(pairPath(path, ".cel"), [&](QTextStream &cellStream) {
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
