// The OFF text format with its COFF (one value per vertex) and NOFF (colour
// per vertex) variants: reader and writer.

#include <QCoreApplication>
#include <QTextStream>

#include "formats/loadentry.h"
#include "formats/readerutil.h"
#include "formats/writers.h"
#include "model/colorconv.h"
#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

using namespace orvix::formats;

namespace {

enum class OffKind { Plain, Colour, Normal };

// The shortest vertex or face line the counts may announce: three one-digit
// numbers, two blanks and the line feed.
const int64_t shortestLine = 6;
const int largestFace = 100;

OffKind headerKind(std::string_view line)
{
    static const struct {
        const char *text;
        OffKind kind;
    } headers[] = {{"OFF", OffKind::Plain}, {"COFF", OffKind::Colour}, {"NOFF", OffKind::Normal}};
    for (const auto &h : headers)
        if (equalsCaseless(line, h.text))
            return h.kind;
    throw errFileType;
}

// Extra values a vertex line must hold: COFF needs its one value, NOFF the
// three colour components the function is made of.
int extraValues(OffKind kind, int tokensOnFirstLine)
{
    const int extra = tokensOnFirstLine - 3;
    if (kind == OffKind::Plain)
        return 0;
    if (extra < (kind == OffKind::Colour ? 1 : 3))
        throw errUnexpectedEnd;
    return extra;
}

// Faces as read, before they are sorted into the arrays of their sizes.
struct FaceList {
    MallocPtr<int> sizes;
    MallocPtr<int> materials;
    int *corners = nullptr;  // grows while faces are read
    int64_t cornerCount = 0;
    int64_t capacity = 0;

    FaceList() = default;
    FaceList(const FaceList &) = delete;
    FaceList &operator=(const FaceList &) = delete;
    ~FaceList() { std::free(corners); }
};

class OffReader {
public:
    OffReader(ByteText &text, int &lineCounter, MeshClass *mesh) : text(text), lineCounter(lineCounter), mesh(mesh)
    {
    }

    OffKind kind = OffKind::Plain;

    void read()
    {
        kind = headerKind(text.nextLine(lineCounter));
        readCounts();
        readVertices();
        FaceList faces;
        readFaces(faces);
        storeFaces(faces);
        if (kind != OffKind::Plain)
            makeVertexFunction();
    }

private:
    // Below the header line, lines starting with "#" are comments (meshio
    // writes "# Created by meshio" under it); the header itself must stay the
    // first line, as it names the format.
    void nextLine() { tokens.assign(text.dataLine(lineCounter)); }

    void readCounts()
    {
        nextLine();
        tokens.require(2);
        vertexCount = tokens.toCount(0);
        faceCount = tokens.toCount(1);
        if (vertexCount < 1)
            throw errNoPoints;
        checkCount(checkedAdd(vertexCount, faceCount), shortestLine, text.fileSize());
        mesh->xyz = allocArray<_DREAL3>(vertexCount);
        mesh->CountOfVertices = vertexCount;
    }

    void readVertices()
    {
        nextLine();
        // COFF keeps the one value it makes its function of, so that the
        // writer puts the same file down again; NOFF keeps all its values.
        const int extra = extraValues(kind, tokens.count());
        const int kept = kind == OffKind::Colour ? 1 : extra;
        // Every value takes at least a digit and a blank: a first line that
        // announces more values than the file can hold allocates nothing.
        checkCount(checkedMul(vertexCount, 3 + kept), 2, text.fileSize());
        mesh->attributeCount = kept;
        mesh->vertexAttributes = allocArray<float>(checkedMul(vertexCount, kept));
        for (int v = 0; v < vertexCount; ++v) {
            const ByteTokens &t = tokens;
            t.require(3 + kept);
            mesh->xyz[v] = {t.toDouble(0), t.toDouble(1), t.toDouble(2)};
            for (int j = 0; j < kept; ++j)
                mesh->vertexAttributes[int64_t(v) * kept + j] = t.toFloat(3 + j);
            nextLine();
        }
    }

    void readFaces(FaceList &faces)
    {
        faces.sizes.reset(allocArray<int>(faceCount));
        withMaterials = faceCount > 0 && firstFaceHasMaterial();
        if (withMaterials)
            faces.materials.reset(allocArray<int>(faceCount));
        for (int f = 0; f < faceCount; ++f) {
            const ByteTokens &t = tokens;
            t.require(2);
            const int n = t.toInt(0);
            if (n < 2)
                throw errFacePoints;
            if (n > largestFace)
                throw errPrimitiveType;
            t.require(n + 1 + (withMaterials ? 1 : 0));
            growArray(faces.corners, faces.capacity, faces.cornerCount + n);
            for (int i = 1; i <= n; ++i)
                faces.corners[faces.cornerCount++] = vertexNumber(t, i);
            faces.sizes.get()[f] = n;
            if (withMaterials)
                faces.materials.get()[f] = t.toInt(n + 1);
            ++cellCounts[n];
            if (f + 1 < faceCount)
                nextLine();
        }
    }

    bool firstFaceHasMaterial() const
    {
        return tokens.has(0) && int64_t(tokens.toInt(0)) + 1 < tokens.count();
    }

    // Numbers are read as decimals and truncated, as other programs write
    // "1.0"; anything outside the vertex list is refused before conversion.
    int vertexNumber(const ByteTokens &t, int index) const
    {
        const double value = t.toDouble(index);
        if (!(value > -1.0 && value < double(vertexCount)))
            throw errUnknown;
        return int(value);
    }

    void storeFaces(const FaceList &faces)
    {
        mesh->cellVertices = allocZeroed<int *>(MeshClass::codeCount);
        if (withMaterials)
            mesh->cellMaterials = allocZeroed<int *>(MeshClass::codeCount);
        for (int n = 0; n <= largestFace; ++n) {
            mesh->cellCount[n] = cellCounts[n];
            mesh->cellVertices[n] = allocArray<int>(checkedMul(cellCounts[n], n));
            if (withMaterials)
                mesh->cellMaterials[n] = allocArray<int>(cellCounts[n]);
        }
        int filled[largestFace + 1] = {};
        const int *corner = faces.corners;
        for (int f = 0; f < faceCount; ++f) {
            const int n = faces.sizes.get()[f];
            std::copy(corner, corner + n, mesh->cellVertices[n] + int64_t(filled[n]) * n);
            corner += n;
            if (withMaterials)
                mesh->cellMaterials[n][filled[n]] = faces.materials.get()[f];
            ++filled[n];
        }
    }

    void makeVertexFunction()
    {
        mesh->vertexFunctions = allocZeroed<double *>(1);
        mesh->vertexFunctionCount = 1;
        double *values = allocArray<double>(vertexCount);
        mesh->vertexFunctions[0] = values;
        const int extra = mesh->attributeCount;
        const float *a = mesh->vertexAttributes;
        for (int v = 0; v < vertexCount; ++v, a += extra)
            values[v] = kind == OffKind::Colour ? double(a[0]) : double(float(rgbToHue(a[0], a[1], a[2])));
        mesh->vertexFunctionFlags = allocZeroed<char>(1);
    }

    ByteText &text;
    int &lineCounter;
    MeshClass *mesh;
    ByteTokens tokens;  // of the line read last
    int vertexCount = 0;
    int faceCount = 0;
    bool withMaterials = false;
    int cellCounts[largestFace + 1] = {};
};

}  // namespace

int ModelClass::loadOff(const QString &path)
{
    OffKind kind = OffKind::Plain;
    const auto body = [&kind](ByteText &text, int &lineCounter, MeshClass *mesh) {
        OffReader reader(text, lineCounter, mesh);
        reader.read();
        kind = reader.kind;
    };
    const int result = readByteTextMesh(path, TextCodec::utf8, meshes, body);
    if (result == 0 && kind != OffKind::Plain)
        vertexFunctionNames.append(QCoreApplication::translate("ModelClass", "Variable0"));
    return result;
}

namespace {

// The reader refuses faces of fewer corners (errFacePoints), so the writer
// leaves such cells out.
const int fewestOffCorners = 2;

// What every vertex line of one file carries after its coordinates. The
// first mesh decides, and zones that do not match write zeros, so that the
// file is the same all through (readers take the layout from the first lines).
struct VertexExtras {
    int count = 0;          // values per vertex line
    int colourFunction = -1;  // with count 1 under "OFF": the function written
};

VertexExtras chooseExtras(const ModelClass &model, bool saveColorAsMat)
{
    VertexExtras extras;
    if (model.meshes.isEmpty())
        return extras;
    const MeshClass *first = model.meshes.first();
    const int e = first->attributeCount;
    if (e == 1 || e == 3 || e == 4) {
        extras.count = e;
        return extras;
    }
    if (e != 0 || !saveColorAsMat || !first->vertexFunctionFlags)
        return extras;
    for (int f = 0; f < first->vertexFunctionCount; ++f)
        if (first->vertexFunctionFlags[f] != 0) {
            extras.colourFunction = f;
            extras.count = 1;
            break;
        }
    return extras;
}

const char *headerText(const VertexExtras &extras)
{
    if (extras.colourFunction < 0 && extras.count == 1)
        return "COFF";
    return extras.count >= 3 ? "NOFF" : "OFF";
}

void writeCoordinates(ByteSink &out, const _DREAL3 &p)
{
    out << floatToText(float(p.x)) << ' ' << floatToText(float(p.y)) << ' ' << floatToText(float(p.z));
}

void writeMeshVertices(ByteSink &out, const MeshClass *mesh, const VertexExtras &extras)
{
    const bool ownValues = extras.colourFunction < 0 && mesh->attributeCount == extras.count && mesh->vertexAttributes;
    for (int v = 0; v < mesh->CountOfVertices; ++v) {
        writeCoordinates(out, mesh->xyz[v]);
        if (extras.colourFunction >= 0) {
            out << ' ' << NumberText::exact(vertexValueOr0(mesh, extras.colourFunction, v));
        } else {
            for (int j = 0; j < extras.count; ++j)
                out << ' ' << floatToText(ownValues ? mesh->vertexAttributes[int64_t(v) * extras.count + j] : 0.0f);
        }
        out << '\n';
    }
}

void writeGridVertices(ByteSink &out, const GridClass *grid, const VertexExtras &extras)
{
    // A grid has none of the extras: each is a 0 in its column's form.
    const NumberText zero = extras.colourFunction >= 0 ? NumberText::exact(0.0) : floatToText(0.0f);
    for (int v = 0; v < grid->CountOfVertices; ++v) {
        writeCoordinates(out, grid->xyz[v]);
        for (int j = 0; j < extras.count; ++j)
            out << ' ' << zero;
        out << '\n';
    }
}

}  // namespace

int ModelClass::saveOff(const QString &path, bool saveColorAsMat, bool saveMatInOFF)
{
    return writeTextFile(writerTargetPath(path, QStringLiteral(".off")), [&](ByteSink &out) {
        const VertexExtras extras = chooseExtras(*this, saveColorAsMat);
        int64_t vertices = 0, faces = 0;
        for (const MeshClass *mesh : meshes) {
            vertices += mesh->CountOfVertices;
            faces += meshFaceLineCount(mesh, fewestOffCorners);
        }
        for (const GridClass *grid : grids) {
            vertices += grid->CountOfVertices;
            faces += gridQuadCount(grid);
        }
        out << headerText(extras) << '\n' << vertices << ' ' << faces << " 0\n";
        for (const MeshClass *mesh : meshes)
            writeMeshVertices(out, mesh, extras);
        for (const GridClass *grid : grids)
            writeGridVertices(out, grid, extras);
        writeMeshFaces(out, true, 0, saveMatInOFF, fewestOffCorners);
        return 0;
    });
}
