// ASCII PLY: a header that announces the vertex and face elements, then the
// vertex lines and the face lines (n i1 ... in).  Only the x, y, z of a
// vertex and the index list of a face are read; other properties are passed
// over.

#include <QDebug>
#include <QTextStream>

#include "formats/loadentry.h"
#include "formats/readerutil.h"
#include "formats/vertexlines.h"
#include "formats/writers.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

using namespace orvix::formats;

namespace {

// Shortest lines the body can hold: "x y z" and "n".
constexpr int minVertexLineBytes = 6;
constexpr int minFaceLineBytes = 2;

struct PlyHeader
{
    int vertexCount = 0;
    int faceCount = 0;
};

// The header lines after the format line, up to "end_header" or the end of
// the file.  A repeated element line replaces the count before it.
PlyHeader readHeader(ByteText &text, int &lineCounter)
{
    PlyHeader header;
    const int64_t bytes = text.fileSize();
    ByteTokens tokens;
    while (!text.atEnd()) {
        const std::string_view line = text.nextLine(lineCounter);
        tokens.assign(line);
        if (tokens.count() > 0 && tokens.at(0) == "element") {
            const std::string_view kind = tokens.at(1);
            if (kind == "vertex") {
                const int n = tokens.toCount(2);
                if (n < 1)
                    throw errNoPoints;
                checkCount(n, minVertexLineBytes, bytes);
                header.vertexCount = n;
            } else if (kind == "face") {
                const int n = tokens.toCount(2);
                checkCount(n, minFaceLineBytes, bytes);
                header.faceCount = n;
            }
        }
        // An element line that also holds the end marker still counts.
        if (line.find("end_header") != std::string_view::npos)
            break;
    }
    if (header.vertexCount < 1)
        throw errNoPoints;
    return header;
}

void readVertices(ByteText &text, int &lineCounter, MeshClass *mesh, int count)
{
    mesh->xyz = allocZeroed<_DREAL3>(count);
    mesh->CountOfVertices = count;
    ByteTokens tokens;
    for (int v = 0; v < count; ++v) {
        tokens.assign(text.nextLine(lineCounter));
        mesh->xyz[v] = {tokens.toDouble(0), tokens.toDouble(1), tokens.toDouble(2)};
    }
}

void readFaces(ByteText &text, int &lineCounter, MeshClass *mesh, int count)
{
    mesh->cellVertices = allocZeroed<int *>(cellTypeCount);
    int64_t capacity[cellPolygonMax + 1] = {};
    ByteTokens tokens;
    for (int f = 0; f < count; ++f) {
        tokens.assign(text.nextLine(lineCounter));
        const int n = tokens.toInt(0);
        if (n < 0 || n > cellPolygonMax)
            throw errPrimitiveType;
        if (n == 0)
            continue;  // a face without corners is nothing a zone can hold
        tokens.require(n + 1);
        const int64_t first = int64_t(mesh->cellCount[n]) * n;
        growArray(mesh->cellVertices[n], capacity[n], first + n);
        int *corners = mesh->cellVertices[n] + first;
        for (int j = 0; j < n; ++j) {
            const int index = tokens.toIndex(j + 1);
            checkIndex(index, mesh->CountOfVertices);
            corners[j] = index;
        }
        ++mesh->cellCount[n];
    }
    for (int n = 0; n <= cellPolygonMax; ++n)
        resizeArray(mesh->cellVertices[n], int64_t(mesh->cellCount[n]) * n);
}

}  // namespace

int ModelClass::loadPly(const QString &path)
{
    return readByteTextMesh(path, TextCodec::locale, meshes, [](ByteText &text, int &lineCounter, MeshClass *mesh) {
        if (text.nextLine(lineCounter) != "ply")
            throw errFileType;
        if (text.nextLine(lineCounter).find("format ascii") == std::string_view::npos)
            throw errFileType;
        const PlyHeader header = readHeader(text, lineCounter);
        // The body holds the vertices first whatever order the header gives.
        readVertices(text, lineCounter, mesh, header.vertexCount);
        readFaces(text, lineCounter, mesh, header.faceCount);
    });
}

int ModelClass::savePly(const QString &path)
{
    return writeTextFile(writerTargetPath(path, QStringLiteral(".ply")), [this](ByteSink &out) {
        int64_t vertices = 0;
        int64_t faces = 0;
        for (const MeshClass *mesh : meshes) {
            vertices += mesh->CountOfVertices;
            faces += meshFaceLineCount(mesh);
        }
        for (const GridClass *grid : grids) {
            vertices += grid->CountOfVertices;
            faces += gridQuadCount(grid);
        }
        out << "ply\nformat ascii 1.0\nelement vertex " << vertices << "\n"
            << "property float x\nproperty float y\nproperty float z\n"
            << "element face " << faces << "\nproperty list uchar int vertex_index\nend_header\n";
        writeVertexLines(out, *this, "", Precision::single);  // the header says float
        writeMeshFaces(out, true, 0, false);
        return 0;
    });
}
