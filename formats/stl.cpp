// STL in its text and binary forms.  STL holds unconnected triangles: the
// readers give every facet its own three corners and merge nothing, and the
// writers cut every cell into triangles.

#include "formats/stl.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QTextStream>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "formats/loadentry.h"
#include "formats/readerutil.h"
#include "formats/writers.h"
#include "model/gridclass.h"
#include "model/memorypolicy.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

using namespace orvix::formats;

namespace {

constexpr int headerBytes = 80;
constexpr int countBytes = 4;
constexpr int facetBytes = 50;
constexpr int probeBytes = 9;

// ---- which form a file is in -------------------------------------------

// A header that starts with "solid" usually means text, but many binary
// writers put their own name there; a file whose size is exactly what its
// facet count announces is binary whatever the header says.
bool hasBinarySize(const QByteArray &head, qint64 fileSize)
{
    if (head.size() < headerBytes + countBytes)
        return false;
    const quint32 count = qFromLittleEndian<quint32>(head.constData() + headerBytes);
    return fileSize == headerBytes + countBytes + qint64(facetBytes) * count;
}

bool isText(const QByteArray &head, qint64 fileSize)
{
    // The test reads the first bytes as zero-terminated text.
    QByteArray probe = head.left(probeBytes);
    const int zero = probe.indexOf('\0');
    if (zero >= 0)
        probe.truncate(zero);
    return probe.contains("solid") && !hasBinarySize(head, fileSize);
}

// ---- binary decoding ------------------------------------------------------

float floatAt(const char *bytes)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One facet's corners as vertices 3 f .. 3 f + 2 of the arrays.
void decodeFacet(const char *facet, int64_t f, int first, _DREAL3 *xyz, int *indices)
{
    const char *corner = facet + 3 * sizeof(float);  // normal dropped
    for (int c = 0; c < 3; ++c, corner += 3 * sizeof(float)) {
        const int64_t v = 3 * f + c;
        xyz[v] = {floatAt(corner), floatAt(corner + 4), floatAt(corner + 8)};
        indices[v] = first + int(v);
    }
}

#if defined(__SSE2__)
constexpr int blockFacets = 4;  // whole 16-byte lines of both arrays

bool onLine(const void *p)
{
    return (reinterpret_cast<uintptr_t>(p) & 15) == 0;
}

// Four facets at `facets` as vertices 3 f .. 3 f + 11, both arrays 16-byte
// aligned there. The arrays are far larger than the caches and not read
// again during the load: stores that bypass the cache spare reading every
// line from memory before it is overwritten. The file is little-endian, as
// every SSE2 machine is.
void streamFacetBlock(const char *facets, int64_t f, int first, _DREAL3 *xyz, int *indices)
{
    alignas(16) float corners[4 * 9];
    for (int k = 0; k < blockFacets; ++k)
        std::memcpy(corners + 9 * k, facets + k * facetBytes + 3 * sizeof(float), 9 * sizeof(float));
    double *to = &xyz[3 * f].x;
    for (int q = 0; q < 4 * 9; q += 4) {
        const __m128 four = _mm_load_ps(corners + q);
        _mm_stream_pd(to + q, _mm_cvtps_pd(four));
        _mm_stream_pd(to + q + 2, _mm_cvtps_pd(_mm_movehl_ps(four, four)));
    }
    const int v = first + int(3 * f);
    auto *lines = reinterpret_cast<__m128i *>(indices + 3 * f);
    for (int q = 0; q < 3; ++q)
        _mm_stream_si128(lines + q, _mm_setr_epi32(v + 4 * q, v + 4 * q + 1, v + 4 * q + 2, v + 4 * q + 3));
}
#endif

// Decodes `count` facets into the next vertices of the mesh.
void decodeFacets(const char *facets, int count, MeshClass *mesh)
{
    const int first = mesh->CountOfVertices;
    _DREAL3 *xyz = mesh->xyz + first;
    int *indices = mesh->cellVertices[3] + first;
    int64_t f = 0;
#if defined(__SSE2__)
    if (onLine(xyz) && onLine(indices)) {
        for (; f + blockFacets <= count; f += blockFacets)
            streamFacetBlock(facets + f * facetBytes, f, first, xyz, indices);
        _mm_sfence();
    }
#endif
    for (; f < count; ++f)
        decodeFacet(facets + f * facetBytes, f, first, xyz, indices);
    mesh->CountOfVertices = first + 3 * count;
}

// ---- text reading -----------------------------------------------------------

bool hasEndSolid(std::string_view line)
{
    return containsCaseless(line, "endsolid");
}

// Room for one more vertex in the growing coordinate and index arrays.
struct GrowingTriangles
{
    int64_t vertexCapacity = 0;
    int64_t indexCapacity = 0;
    void reserveOne(MeshClass *mesh)
    {
        const int64_t needed = int64_t(mesh->CountOfVertices) + 1;
        if (needed > vertexCapacity || needed > indexCapacity) {
            growArray(mesh->xyz, vertexCapacity, needed);
            growArray(mesh->cellVertices[3], indexCapacity, needed);
        }
    }
};

// A vertex line "vertex x y z": only the position of the tokens matters.
void readVertexLine(ByteText &text, int &lineCounter, MeshClass *mesh, GrowingTriangles &room, ByteTokens &tokens)
{
    tokens.assign(text.requireDataLine(lineCounter));
    const _DREAL3 p{tokens.toDouble(1), tokens.toDouble(2), tokens.toDouble(3)};
    room.reserveOne(mesh);
    const int v = mesh->CountOfVertices++;
    mesh->xyz[v] = p;
    mesh->cellVertices[3][v] = v;
}

void readStlText(ByteText &text, MeshClass *mesh, int &result)
{
    int lineCounter = 0;
    result = guardReader(&lineCounter, [&] {
        std::string_view line = text.dataLine(lineCounter);
        const QStringList pieces = decodeText(line).split(QLatin1String("solid"), Qt::SkipEmptyParts);
        mesh->name = pieces.isEmpty() ? QString() : pieces.first();
        mesh->cellVertices = allocZeroed<int *>(cellTypeCount);
        GrowingTriangles room;
        ByteTokens tokens;
        while (!text.atEnd() && !hasEndSolid(line)) {
            line = text.dataLine(lineCounter);  // the facet line
            if (line.empty() || hasEndSolid(line))
                break;
            text.requireDataLine(lineCounter);  // the loop line
            for (int c = 0; c < 3; ++c)
                readVertexLine(text, lineCounter, mesh, room, tokens);
            text.requireDataLine(lineCounter);  // end of loop
            line = text.requireDataLine(lineCounter);  // end of facet
        }
        mesh->cellCount[3] = mesh->CountOfVertices / 3;
        if (mesh->cellCount[3] == 0)
            throw errNoMemory;
        resizeArray(mesh->xyz, mesh->CountOfVertices);
        resizeArray(mesh->cellVertices[3], mesh->CountOfVertices);
        qDebug() << "load: Mesh_one->CountOfVertices =" << mesh->CountOfVertices;
        return 0;
    });
}

// The binary form: an 80-byte header, the facet count and the facets. They
// are decoded in runs, the pages of each run (of the file and of the arrays)
// brought in just before it, so that a file coming from disk is read ahead
// while the runs before are decoded instead of wholly before the first.
constexpr int64_t runFacets = 16384;
#if defined(__SSE2__)
static_assert(runFacets % blockFacets == 0, "every run starts on whole lines of the arrays");
#endif

void readStlBinary(const FileBytes &bytes, MeshClass *mesh, int &result)
{
    result = guardReader(nullptr, [&] {
        if (bytes.size() < headerBytes + countBytes)
            throw errUnexpectedEnd;
        const quint32 count = qFromLittleEndian<quint32>(bytes.data() + headerBytes);
        qDebug() << "count = " << count;
        mesh->name = QString();
        checkCount(count, facetBytes, bytes.size() - headerBytes - countBytes);
        if (count == 0)
            throw errNoPoints;  // a zone without vertices cannot be measured
        const int vertices = checkedInt(checkedMul(count, 3));
        mesh->xyz = allocArray<_DREAL3>(vertices);
        mesh->cellVertices = allocZeroed<int *>(cellTypeCount);
        mesh->cellVertices[3] = allocArray<int>(vertices);
        for (int64_t f = 0; f < count; f += runFacets) {
            const int run = int(std::min<int64_t>(runFacets, count - f));
            const int64_t at = headerBytes + countBytes + f * facetBytes;
            bytes.prefetch(at, int64_t(run) * facetBytes);
            prefaultPages(mesh->xyz + 3 * f, sizeof(_DREAL3) * 3 * size_t(run));
            prefaultPages(mesh->cellVertices[3] + 3 * f, sizeof(int) * 3 * size_t(run));
            decodeFacets(bytes.data() + at, run, mesh);
        }
        mesh->cellCount[3] = mesh->CountOfVertices / 3;
        qDebug() << "load: Mesh_one->CountOfVertices =" << mesh->CountOfVertices;
        return 0;
    });
}

// ---- writing ------------------------------------------------------------------

// Corner positions of the triangles of each solid, within the cell.
struct SolidTriangles
{
    int code;
    int count;
    int corners[12][3];
};

const SolidTriangles solidTriangles[] = {
    {101, 4, {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}},
    {103, 6, {{0, 1, 2}, {0, 2, 3}, {0, 1, 4}, {0, 3, 4}, {1, 2, 4}, {2, 3, 4}}},
    {104, 8, {{0, 1, 2}, {3, 4, 5}, {0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}, {2, 0, 3}, {2, 3, 5}}},
    {108, 12, {{0, 1, 2}, {0, 2, 3}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6},
               {3, 0, 4}, {3, 4, 7}, {0, 1, 5}, {0, 5, 4}, {6, 5, 4}, {6, 4, 7}}},
};

// Receives each triangle of a mesh as positions in the code's index array,
// or each grid triangle as three node numbers.
struct TriangleSink
{
    virtual ~TriangleSink() = default;
    virtual void meshTriangle(const MeshClass *mesh, int code, int a, int b, int c) = 0;
    virtual void gridTriangle(const GridClass *grid, int a, int b, int c) = 0;
};

// Cells whose index array is missing or points outside the vertices would
// make the writer read foreign memory; such a model is refused.
void checkCells(const MeshClass *mesh, int code)
{
    const int n = MeshClass::verticesPerCell(code);
    const int *v = mesh->cellVertices ? mesh->cellVertices[code] : nullptr;
    const int64_t total = checkedMul(mesh->cellCount[code], n);
    if (total > 0 && !v)
        throw errUnknown;
    for (int64_t i = 0; i < total; ++i)
        checkIndex(v[i], mesh->CountOfVertices);
}

void meshTriangles(const MeshClass *mesh, TriangleSink &sink)
{
    for (int code = 3; code <= 99; ++code) {
        checkCells(mesh, code);
        for (int cell = 0; cell < mesh->cellCount[code]; ++cell) {
            const int first = cell * code;
            for (int j = 1; j <= code - 2; ++j)
                sink.meshTriangle(mesh, code, first, first + j, first + j + 1);
        }
    }
    for (const SolidTriangles &solid : solidTriangles) {
        checkCells(mesh, solid.code);
        const int n = MeshClass::verticesPerCell(solid.code);
        for (int cell = 0; cell < mesh->cellCount[solid.code]; ++cell) {
            const int first = cell * n;
            for (int t = 0; t < solid.count; ++t)
                sink.meshTriangle(mesh, solid.code, first + solid.corners[t][0],
                                  first + solid.corners[t][1], first + solid.corners[t][2]);
        }
    }
}

// The quads of the grid writers, in their three families and corner order,
// each cut along its first diagonal.
void gridTriangles(const GridClass *grid, TriangleSink &sink)
{
    if (!grid->hasValidShape())
        throw errUnknown;
    // A valid shape has no more nodes than the int vertex count.
    forEachGridQuad(grid, [&](int64_t q0, int64_t q1, int64_t q2, int64_t q3) {
        sink.gridTriangle(grid, int(q0), int(q1), int(q2));
        sink.gridTriangle(grid, int(q0), int(q2), int(q3));
    });
}

void modelTriangles(const ModelClass &model, TriangleSink &sink)
{
    for (const MeshClass *mesh : model.meshes)
        meshTriangles(mesh, sink);
    for (const GridClass *grid : model.grids)
        gridTriangles(grid, sink);
}

struct CountingSink : TriangleSink
{
    int64_t count = 0;
    void meshTriangle(const MeshClass *, int, int, int, int) override { ++count; }
    void gridTriangle(const GridClass *, int, int, int) override { ++count; }
};

const _DREAL3 &corner(const MeshClass *mesh, int code, int position)
{
    return mesh->xyz[mesh->cellVertices[code][position]];
}

// The facets themselves, in whichever form `writeFacet` puts them.
struct FacetSink : TriangleSink
{
    using Facet = void (*)(ByteSink &, const _DREAL3 &, const _DREAL3 &, const _DREAL3 &);
    ByteSink &out;
    Facet writeFacet;
    FacetSink(ByteSink &s, Facet facet) : out(s), writeFacet(facet) {}
    void meshTriangle(const MeshClass *mesh, int code, int a, int b, int c) override
    {
        writeFacet(out, corner(mesh, code, a), corner(mesh, code, b), corner(mesh, code, c));
    }
    void gridTriangle(const GridClass *grid, int a, int b, int c) override
    {
        writeFacet(out, grid->xyz[a], grid->xyz[b], grid->xyz[c]);
    }
};

}  // namespace

// ---- facets -----------------------------------------------------------------

namespace orvix::formats {

namespace {

// The facet's unit normal by the right-hand rule over its corner order, so
// that readers which trust it see the side the corners face; a facet without
// area has none and gets (0, 0, 0).
_DREAL3 facetNormal(const _DREAL3 &a, const _DREAL3 &b, const _DREAL3 &c)
{
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const _DREAL3 n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (!(length > 0.0) || !std::isfinite(length))
        return {0.0, 0.0, 0.0};
    return {n.x / length, n.y / length, n.z / length};
}

// STL keeps single precision: every number is the float the binary form
// would hold, in the fewest digits that give that float back.
void writeTriple(ByteSink &out, const _DREAL3 &p)
{
    out << NumberText::single(float(p.x)) << ' ' << NumberText::single(float(p.y)) << ' '
        << NumberText::single(float(p.z));
}

}  // namespace

void writeStlCornersText(ByteSink &out, const _DREAL3 &a, const _DREAL3 &b, const _DREAL3 &c)
{
    out << "  facet normal ";
    writeTriple(out, facetNormal(a, b, c));
    out << "\n    outer loop";
    for (const _DREAL3 *p : {&a, &b, &c}) {
        out << "\n      vertex ";
        writeTriple(out, *p);
    }
    out << "\n    endloop\n  endfacet\n";
}

// Normal, three corners as little-endian floats, and a zero attribute word.
void writeStlCornersBinary(ByteSink &out, const _DREAL3 &a, const _DREAL3 &b, const _DREAL3 &c)
{
    const _DREAL3 n = facetNormal(a, b, c);
    char facet[facetBytes] = {};
    char *at = facet;
    for (const _DREAL3 *p : {&n, &a, &b, &c})
        for (const double value : {p->x, p->y, p->z}) {
            qToLittleEndian(float(value), at);
            at += sizeof(float);
        }
    out.append(facet, sizeof facet);
}

}  // namespace orvix::formats

// ---- reading ------------------------------------------------------------------

int ModelClass::loadStl(const QString &path)
{
    FileBytes bytes;
    if (!bytes.open(path, FileBytes::Paging::byRuns))
        return int(errOpenFile);
    const QByteArray head =
        QByteArray::fromRawData(bytes.data(), int(std::min<int64_t>(bytes.size(), headerBytes + countBytes)));
    auto mesh = std::make_unique<MeshClass>();
    int result = 0;
    if (isText(head, bytes.size())) {
        bytes.prefetch(0, bytes.size());
        ByteText text;
        if (!text.adopt(std::move(bytes), TextCodec::locale))
            return int(errOpenFile);
        readStlText(text, mesh.get(), result);
    } else {
        readStlBinary(bytes, mesh.get(), result);
    }
    if (result == 0)
        meshes.append(mesh.release());
    return result;
}

// ---- writers ------------------------------------------------------------------

int ModelClass::saveStlAscii(const QString &path)
{
    return writeTextFile(writerTargetPath(path, QStringLiteral(".stl")), [this](ByteSink &out) {
        CountingSink check;  // refuses broken cells before anything is written
        modelTriangles(*this, check);
        out << "solid " << displayName() << "\n";
        FacetSink sink(out, writeStlCornersText);
        modelTriangles(*this, sink);
        out << "endsolid " << displayName();
        return 0;
    });
}

int ModelClass::saveStlBinary(const QString &path)
{
    return writeBinaryFile(writerTargetPath(path, QStringLiteral(".stl")), [this](ByteSink &out) {
        CountingSink counter;
        modelTriangles(*this, counter);
        if (counter.count > 0xffffffffLL)
            throw errUnknown;  // the format cannot announce that many facets
        char header[headerBytes + countBytes] = {};
        qToLittleEndian(quint32(counter.count), header + headerBytes);
        out.append(header, sizeof header);
        FacetSink sink(out, writeStlCornersBinary);
        modelTriangles(*this, sink);
        return 0;
    });
}
