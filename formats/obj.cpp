// Wavefront OBJ: "v" lines give vertices and "f" lines faces; every other
// statement (normals, texture coordinates, groups, materials) is passed over.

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

// The growing arrays of the zone being read and their capacities.
struct ObjBuilder
{
    MeshClass *mesh;
    int64_t vertexCapacity = 0;
    int64_t capacity[cellPolygonMax + 1] = {};

    explicit ObjBuilder(MeshClass *m) : mesh(m) { mesh->cellVertices = allocZeroed<int *>(cellTypeCount); }

    void addVertex(const ByteTokens &tokens)
    {
        const _DREAL3 p{tokens.toDouble(1), tokens.toDouble(2), tokens.toDouble(3)};
        growArray(mesh->xyz, vertexCapacity, int64_t(mesh->CountOfVertices) + 1);
        mesh->xyz[mesh->CountOfVertices++] = p;
    }

    // A reference "v", "v/t", "v//n" or "v/t/n"; a negative v counts back
    // from the last vertex read so far, so it is resolved here.  Positive
    // numbers are checked once the whole file is read.
    int vertexIndex(std::string_view token) const
    {
        const int number = bytesToInt(token.substr(0, token.find('/')));
        if (number >= 0)
            return number - 1;
        const int index = mesh->CountOfVertices + number;
        checkIndex(index, mesh->CountOfVertices);
        return index;
    }

    void addFace(const ByteTokens &tokens)
    {
        const int n = tokens.count() - 1;
        if (n > cellPolygonMax)
            throw errPrimitiveType;
        if (n == 0)
            return;  // a face without corners is nothing a zone can hold
        const int64_t first = int64_t(mesh->cellCount[n]) * n;
        growArray(mesh->cellVertices[n], capacity[n], first + n);
        int *corners = mesh->cellVertices[n] + first;
        for (int j = 0; j < n; ++j)
            corners[j] = vertexIndex(tokens.at(j + 1));
        ++mesh->cellCount[n];
    }

    void finish()
    {
        if (mesh->CountOfVertices == 0)
            throw errNoPoints;
        resizeArray(mesh->xyz, mesh->CountOfVertices);
        for (int n = 0; n <= cellPolygonMax; ++n) {
            const int64_t size = int64_t(mesh->cellCount[n]) * n;
            resizeArray(mesh->cellVertices[n], size);
            for (int64_t i = 0; i < size; ++i)
                checkIndex(mesh->cellVertices[n][i], mesh->CountOfVertices);
        }
    }
};

}  // namespace

int ModelClass::loadObj(const QString &path)
{
    return readByteTextMesh(path, TextCodec::locale, meshes, [](ByteText &text, int &lineCounter, MeshClass *mesh) {
        ObjBuilder builder(mesh);
        ByteTokens tokens;
        while (!text.atEnd()) {
            tokens.assign(text.dataLine(lineCounter));
            if (tokens.count() == 0)
                break;  // only at the end of the file
            const std::string_view keyword = tokens.at(0);
            if (keyword == "v")
                builder.addVertex(tokens);
            else if (keyword == "f")
                builder.addFace(tokens);
        }
        builder.finish();
    });
}

int ModelClass::saveObj(const QString &path)
{
    return writeTextFile(writerTargetPath(path, QStringLiteral(".obj")), [this](ByteSink &out) {
        writeVertexLines(out, *this, "v ", Precision::exact);
        writeMeshFaces(out, false, 1, false);
        return 0;
    });
}
