// Display faces, triangles, edges and view points of an unstructured zone,
// and the two meshes derived from its cells (boundary surface, collapsed
// hexahedra turned into tetrahedra).

#include "model/meshclass.h"

#include "model/colorconv.h"
#include "model/errors.h"
#include "model/meshcells.h"
#include "model/vecmath.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

using namespace meshcells;

namespace {

// One solid face in the bucket of its smallest vertex: the other vertices
// sorted, the key that also tells faces apart (the material, or 0), and where
// it came from, so that the kept faces can be written in the cell's own
// vertex order.
template <int N>
struct BucketFace
{
    int rest[N - 1];
    int key;
    int cell;
    int origin;  // solid slot * 8 + face within the solid
};

template <int N>
bool sameFace(const BucketFace<N> &a, const BucketFace<N> &b)
{
    for (int i = 0; i < N - 1; ++i)
        if (a.rest[i] != b.rest[i])
            return false;
    return a.key == b.key;
}

// Sorting networks for the three or four vertices of a face.
template <int N>
void sortSmall(int *v)
{
    auto order = [v](int i, int j) {
        const int a = std::min(v[i], v[j]), b = std::max(v[i], v[j]);
        v[i] = a;
        v[j] = b;
    };
    if constexpr (N == 3) {
        order(0, 1), order(1, 2), order(0, 1);
    } else {
        order(0, 1), order(2, 3), order(0, 2), order(1, 3), order(1, 2);
    }
}

template <int N>
bool faceBefore(const BucketFace<N> &a, const BucketFace<N> &b)
{
    for (int i = 0; i < N - 1; ++i)
        if (a.rest[i] != b.rest[i])
            return a.rest[i] < b.rest[i];
    return a.key < b.key;
}

template <int N>
int facesOf(const SolidFaces &solid)
{
    return N == 3 ? solid.triangleCount : solid.quadCount;
}

template <int N>
const int *faceOf(const SolidFaces &solid, int f)
{
    if constexpr (N == 3)
        return solid.triangles[f];
    else
        return solid.quads[f];
}

// Every N-vertex face of the solids that pass `takes`, grouped by smallest
// vertex, each bucket in the fill order of the solids (solid by solid, cells
// in index order, faces in table order).
template <int N, typename Takes, typename Key>
bool bucketSolidFaces(const MeshClass &mesh, Takes takes, Key key, VertexBuckets<BucketFace<N>> &out)
{
    // A mesh of polygons alone (a section, an isosurface) has no solid face
    // to search; the buckets would be an array per vertex filled for nothing.
    size_t solidCells = 0;
    for (const SolidFaces &solid : solids)
        solidCells += facesOf<N>(solid) > 0 ? static_cast<size_t>(std::max(mesh.cellCount[solid.code], 0)) : 0;
    if (solidCells == 0) {
        out = VertexBuckets<BucketFace<N>>();
        return true;
    }
    auto generate = [&](auto add) {
        for (int slot = 0; slot < 4; ++slot) {
            const SolidFaces &solid = solids[slot];
            const int count = facesOf<N>(solid);
            for (int k = 0; count > 0 && k < mesh.cellCount[solid.code]; ++k) {
                if (!takes(solid.code, k))
                    continue;
                const int *v = mesh.verticesOf(solid.code, k);
                const int cellKey = key(solid.code, k);
                for (int f = 0; f < count; ++f) {
                    const int *corner = faceOf<N>(solid, f);
                    int sorted[N];
                    for (int i = 0; i < N; ++i)
                        sorted[i] = v[corner[i]];
                    int smallest = sorted[0];
                    for (int i = 1; i < N; ++i)
                        smallest = std::min(smallest, sorted[i]);
                    add(smallest, [&] {
                        sortSmall<N>(sorted);
                        BucketFace<N> b;
                        for (int i = 1; i < N; ++i)
                            b.rest[i - 1] = sorted[i];
                        b.key = cellKey;
                        b.cell = k;
                        b.origin = slot * 8 + f;
                        return b;
                    });
                }
            }
        }
    };
    return groupByVertex(mesh.CountOfVertices, generate, out);
}

// Sorts every bucket and keeps, of each run of equal faces, its first face
// (the first filled) when keep(run length) says so.  The kept faces move to
// the front of the item array in sorted order; returns their number.
template <int N, typename Keep>
size_t keepFaces(VertexBuckets<BucketFace<N>> &buckets, Keep keep)
{
    BucketFace<N> *items = buckets.items.get();
    size_t kept = 0;
    for (size_t v = 0; v < buckets.vertices; ++v) {
        const size_t first = buckets.begin(v), last = buckets.end[v];
        sortBucket(items + first, items + last,
                   [](const BucketFace<N> &a, const BucketFace<N> &b) { return faceBefore(a, b); });
        for (size_t i = first; i < last;) {
            size_t j = i + 1;
            while (j < last && sameFace(items[j], items[i]))
                ++j;
            if (keep(j - i))
                items[kept++] = items[i];
            i = j;
        }
    }
    return kept;
}

// Writes the kept faces' vertices in their cell's order, each followed by
// the ints of extra(out, face, code); returns the end of what was written.
template <int N, typename Extra>
int *writeKeptFaces(const MeshClass &mesh, const VertexBuckets<BucketFace<N>> &buckets, size_t kept, int *out,
                    Extra extra)
{
    for (size_t i = 0; i < kept; ++i) {
        const BucketFace<N> &b = buckets.items[i];
        const SolidFaces &solid = solids[b.origin >> 3];
        const int *v = mesh.verticesOf(solid.code, b.cell);
        const int *corner = faceOf<N>(solid, b.origin & 7);
        for (int p = 0; p < N; ++p)
            *out++ = v[corner[p]];
        out = extra(out, b, solid.code);
    }
    return out;
}

// The solid faces that survive the shared-face search, triangles and
// quadrilaterals, in sorted order.
struct KeptSolidFaces
{
    VertexBuckets<BucketFace<3>> tri;
    VertexBuckets<BucketFace<4>> quad;
    size_t triCount = 0;
    size_t quadCount = 0;

    size_t count(int n) const { return n == 3 ? triCount : n == 4 ? quadCount : 0; }

    // The kept faces of n vertices (see writeKeptFaces); out for other n.
    template <typename Extra>
    int *write(const MeshClass &mesh, int n, int *out, Extra extra) const
    {
        if (n == 3)
            return writeKeptFaces<3>(mesh, tri, triCount, out, extra);
        if (n == 4)
            return writeKeptFaces<4>(mesh, quad, quadCount, out, extra);
        return out;
    }
};

template <typename Takes, typename Key, typename Keep>
bool keepSolidFaces(const MeshClass &mesh, Takes takes, Key key, Keep keep, KeptSolidFaces &kept)
{
    if (!bucketSolidFaces<3>(mesh, takes, key, kept.tri) || !bucketSolidFaces<4>(mesh, takes, key, kept.quad))
        return false;
    kept.triCount = keepFaces<3>(kept.tri, keep);
    kept.quadCount = keepFaces<4>(kept.quad, keep);
    return true;
}

// A face entry or cell whose vertex indices all lie in the mesh's vertex
// array; face tables may outlive a change of the vertices (a splice shrinks
// them).
bool faceInRange(const int *e, int n, int vertexCount)
{
    for (int k = 0; k < n; ++k)
        if (e[k] < 0 || e[k] >= vertexCount)
            return false;
    return true;
}

bool validCell(const MeshClass &mesh, int code, int cell)
{
    const int *v = mesh.verticesOf(code, cell);
    const int per = MeshClass::verticesPerCell(code);
    return v ? faceInRange(v, per, mesh.CountOfVertices) : per == 0;
}

// The display arrays are written once, far beyond the cache, and read only
// when the lists are compiled: stores that bypass the cache spare reading
// every line from memory before it is overwritten.  Nothing reads the
// written values back before streamDone().
inline void streamInt(int *to, int value)
{
#if defined(__SSE2__)
    _mm_stream_si32(to, value);
#else
    *to = value;
#endif
}

inline void streamCopy(float *to, const float *from, int n)
{
    for (int i = 0; i < n; ++i) {
        int bits;
        std::memcpy(&bits, from + i, sizeof bits);
        streamInt(reinterpret_cast<int *>(to + i), bits);
    }
}

inline void streamDone()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

void floatPoint(const _DREAL3 &p, float *out)
{
    out[0] = static_cast<float>(p.x);
    out[1] = static_cast<float>(p.y);
    out[2] = static_cast<float>(p.z);
}

}  // namespace

int MeshClass::constructFaces(QList<int> materials)
{
    // The polygon tables are refilled in place (refillArray) and released
    // only when they end up empty or the build fails.
    for (int n = 1; n < faceSizes; ++n) {
        if (n < firstPolygon || n > lastPolygon)
            release(faces[n]);
        faceCount[n] = 0;
    }
    auto dropFrom = [this](int first) {
        for (int n = first; n <= lastPolygon; ++n)
            release(faces[n]);
        return errNoMemory;
    };
    const QSet<int> listed(materials.begin(), materials.end());
    auto takes = [&](int code, int cell) {
        return showType[code] && isVisible(code, cell) &&
               (listed.isEmpty() || !cellMaterials || listed.contains(materialOf(code, cell))) &&
               validCell(*this, code, cell);
    };
    auto material = [this](int code, int cell) { return materialOf(code, cell); };

    // Faces listed twice with one material lie inside a body; keeping one
    // copy shows the inner edges, keeping none shows only the outside.
    const bool inner = viewState.showInnerEdges;
    auto keep = [inner](size_t length) { return length == 1 || inner; };
    KeptSolidFaces kept;
    if (!keepSolidFaces(*this, takes, material, keep, kept))
        return dropFrom(firstPolygon);
    auto entryTail = [](int *out, const auto &face, int code) {
        *out++ = face.key;
        *out++ = code;
        *out++ = face.cell;
        return out;
    };

    for (int n = firstPolygon; n <= lastPolygon; ++n) {
        // Room for every polygon cell: the cells are tested once, while
        // they are written, and the table is cut to what was taken (cutting
        // a block keeps it in place).
        const size_t bound = static_cast<size_t>(std::max(cellCount[n], 0)) + kept.count(n);
        if (bound == 0) {
            release(faces[n]);
            continue;
        }
        if (bound > static_cast<size_t>(INT_MAX) || !refillArray(faces[n], bound * (n + 3)))
            return dropFrom(n);
        int *out = kept.write(*this, n, faces[n], entryTail);
        // Polygon cells are their own faces and are never merged.
        for (int k = 0; k < cellCount[n]; ++k) {
            if (!takes(n, k))
                continue;
            const int *v = verticesOf(n, k);
            out = std::copy(v, v + n, out);
            *out++ = materialOf(n, k);
            *out++ = n;
            *out++ = k;
        }
        const size_t total = static_cast<size_t>(out - faces[n]) / (n + 3);
        if (total == 0) {
            release(faces[n]);
            continue;
        }
        if (total < bound)
            if (int *cut = static_cast<int *>(std::realloc(faces[n], total * (n + 3) * sizeof(int))))
                faces[n] = cut;
        faceCount[n] = static_cast<int>(total);
    }
    return constructSelectedFaces();
}

namespace {

// Calls visit(entry, n) for every face of two or more vertices in order of
// its first vertex, as long as each face's vertices are its own and
// numbered one after another round it (first, first + 1, ...), as sections
// and isosurfaces make them; false (having stopped) at the first face that
// is not so.
template <typename Visit>
bool forEachPrivateRing(const MeshClass &m, Visit visit)
{
    int next[MeshClass::faceSizes] = {};
    int sizes[MeshClass::faceSizes], sizeCount = 0;  // the face sizes present
    for (int s = 2; s < MeshClass::faceSizes; ++s)
        if (m.faceCount[s] > 0 && m.faces[s])
            sizes[sizeCount++] = s;
    long long owned = 0;  // every vertex below this belongs to a face visited
    for (;;) {
        int n = 0;
        const int *e = nullptr;
        for (int i = 0; i < sizeCount; ++i)
            if (const int s = sizes[i]; next[s] < m.faceCount[s]) {
                const int *c = m.faces[s] + static_cast<size_t>(next[s]) * (s + 3);
                if (!e || c[0] < e[0])
                    e = c, n = s;
            }
        if (!e)
            return true;
        if (e[0] < owned || e[0] > m.CountOfVertices - n)
            return false;
        for (int k = 1; k < n; ++k)
            if (e[k] != e[0] + k)
                return false;
        owned = static_cast<long long>(e[0]) + n;
        visit(e, n);
        ++next[n];
    }
}

// The sides of a private ring of n corners in the order the grouping by
// smaller vertex gives them: from corner 0 to 1, then the closing side,
// stored from the last corner, and on round the face.  A two-vertex face has
// one side.
template <typename Side>
void forEachRingSide(int n, Side side)
{
    side(0, 1);
    if (n == 2)
        return;
    side(n - 1, 0);
    for (int k = 1; k + 1 < n; ++k)
        side(k, k + 1);
}

// The edges of private rings (see above) without grouping: no side is
// shared, so they are the sides themselves (forEachRingSide).  False when
// the faces are not private rings.
bool privateRingEdges(MeshClass &m)
{
    size_t edges = 0;
    if (!forEachPrivateRing(m, [&](const int *, int n) { edges += n > 2 ? n : 1; }))
        return false;
    if (edges == 0 || edges > static_cast<size_t>(INT_MAX / 2))
        return true;
    m.edgeVertices = allocateArray<float>(edges * 6);
    if (!m.edgeVertices)
        return true;
    m.edgeVertexCount = static_cast<int>(edges * 2);
    float *out = m.edgeVertices;
    auto edge = [&](int a, int b) {
        floatPoint(m.xyz[a], out);
        floatPoint(m.xyz[b], out + 3);
        out += 6;
    };
    forEachPrivateRing(m, [&](const int *e, int n) {
        forEachRingSide(n, [&](int i, int j) { edge(e[0] + i, e[0] + j); });
    });
    return true;
}

// True when the faces are private rings (see above) of three or more
// vertices that follow one another without a gap from vertex 0 to the last:
// then side k of the face starting at vertex a is edge a + k in the order
// privateRingEdges gives, every vertex is a view point, and each face can
// write its edges as it is made into triangles.
bool coveringRings(const MeshClass &m)
{
    if (m.CountOfVertices <= 0 || m.CountOfVertices > INT_MAX / 2 || m.faceCount[2] > 0)
        return false;
    long long next = 0;
    bool gapless = true;
    const bool rings = forEachPrivateRing(m, [&](const int *e, int n) {
        gapless = gapless && e[0] == next;
        next = static_cast<long long>(e[0]) + n;
    });
    return rings && gapless && next == m.CountOfVertices;
}

// The edges of one face of covering rings, from its corners as floats, in
// the slots privateRingEdges would give them.
void writeRingEdges(float *edges, int first, int n, const float (*corner)[3])
{
    float *out = edges + static_cast<size_t>(first) * 6;
    forEachRingSide(n, [&out, corner](int a, int b) {
        streamCopy(out, corner[a], 3);
        streamCopy(out + 3, corner[b], 3);
        out += 6;
    });
}

// No count outlives its array.
void releaseEdges(MeshClass &m)
{
    release(m.edgeVertices);
    m.edgeVertexCount = 0;
}

// Edges: every side of every face once, in its first stored orientation,
// ordered by their smaller and then larger vertex.  The sides are grouped by
// smaller vertex; each holds its larger vertex and whether it runs from the
// larger one.
void constructEdges(MeshClass &m)
{
    releaseEdges(m);
    if (privateRingEdges(m))
        return;
    VertexBuckets<uint32_t> sides;
    auto generate = [&m](auto add) {
        for (int n = 2; n < MeshClass::faceSizes; ++n)
            for (int f = 0; f < m.faceCount[n]; ++f) {
                const int *e = m.faces[n] + static_cast<size_t>(f) * (n + 3);
                if (!faceInRange(e, n, m.CountOfVertices))
                    continue;
                for (int k = 0; k < n; ++k) {
                    const int a = e[k], b = e[k + 1 < n ? k + 1 : 0];
                    add(std::min(a, b), [a, b] { return static_cast<uint32_t>(std::max(a, b)) << 1 | (a > b); });
                }
            }
    };
    if (!groupByVertex(m.CountOfVertices, generate, sides))
        return;
    uint32_t *items = sides.items.get();
    auto larger = [](uint32_t x, uint32_t y) { return x >> 1 < y >> 1; };
    // Distinct sides move to the front, and each bucket's end moves with
    // them, so bucket v still names the smaller vertex of its sides.
    size_t kept = 0, first = 0;
    for (size_t v = 0; v < sides.vertices; ++v) {
        const size_t last = sides.end[v], keptFirst = kept;
        sortBucket(items + first, items + last, larger);
        for (size_t i = first; i < last; ++i)
            if (kept == keptFirst || items[kept - 1] >> 1 != items[i] >> 1)
                items[kept++] = items[i];
        sides.end[v] = kept;
        first = last;
    }
    if (kept == 0 || kept > static_cast<size_t>(INT_MAX / 2))
        return;
    m.edgeVertices = allocateArray<float>(kept * 6);
    if (!m.edgeVertices)
        return;
    m.edgeVertexCount = static_cast<int>(kept * 2);
    for (size_t v = 0; v < sides.vertices; ++v)
        for (size_t i = sides.begin(v); i < sides.end[v]; ++i) {
            int a = static_cast<int>(v), b = static_cast<int>(items[i] >> 1);
            if (items[i] & 1u)
                std::swap(a, b);
            floatPoint(m.xyz[a], m.edgeVertices + i * 6);
            floatPoint(m.xyz[b], m.edgeVertices + i * 6 + 3);
        }
}

// As with the edges, the count goes with the arrays.
void releaseTriangles(MeshClass &m)
{
    release(m.triangleVertices);
    release(m.triangleNormals);
    release(m.vertexColors);
    release(m.texCoords);
    release(m.triangleCells);
    m.triangleVertexCount = 0;
}

template <typename T>
void cutArray(T *&p, size_t count)
{
    if (p)
        resizeTo(p, count);
}

// The triangle arrays cut to the first `triangles` (none: no arrays, as
// when no face gives a triangle).
void cutTriangles(MeshClass &m, size_t triangles)
{
    if (triangles == 0) {
        releaseTriangles(m);
        return;
    }
    const size_t verts = triangles * 3;
    cutArray(m.triangleVertices, verts * 3);
    cutArray(m.triangleNormals, verts * 3);
    cutArray(m.vertexColors, verts * 4);
    cutArray(m.texCoords, verts);
    cutArray(m.triangleCells, triangles * 2);
    m.triangleVertexCount = static_cast<int>(verts);
}

// What a display triangle is coloured by.
struct Coloring
{
    bool materials = false;
    const double *vertexValues = nullptr;  // kind 1
    int cellFunction = -1;                 // kind 2
    float min = 0;
    float range = 1;
};

// The vertices the faces use, marked as the faces are walked; a vertex
// outside the array is no vertex.
struct UsedVertices
{
    std::vector<char> used;
    size_t count = 0;

    void mark(const int *e, int n)
    {
        const int limit = static_cast<int>(used.size());
        for (int k = 0; k < n; ++k)
            if (e[k] >= 0 && e[k] < limit && !used[e[k]]) {
                used[e[k]] = 1;
                ++count;
            }
    }
};

}  // namespace

int MeshClass::constructColoredTriangles(int function, float min, float max, bool smooth, int kind)
{
    Coloring colour;
    colour.materials = cellMaterials && viewState.faceMode == faceMaterial;
    if (viewState.faceMode == faceFunction && function >= 0) {
        // Only a function the mesh really has of that kind gives coordinates.
        if (kind == funcVertex && vertexFunctions && function < vertexFunctionCount)
            colour.vertexValues = vertexFunctions[function];
        else if (kind == funcCell && cellFunctions && function < cellFunctionCount)
            colour.cellFunction = function;
    }
    const bool textured = colour.vertexValues || colour.cellFunction >= 0;
    colour.min = min;
    colour.range = max - min;
    if (colour.range <= 1e-8f)
        colour.range = 1.0f;

    // The old arrays are refilled below (refillArray); until then no count
    // promises what they hold.
    triangleVertexCount = 0;
    const bool rings = coveringRings(*this);
    bool edgesMade = false;
    edgesPending = false;
    // Covering rings use every vertex; other faces mark theirs while they
    // are made into triangles, so the faces are walked once for both.
    UsedVertices usage;
    if (!rings)
        usage.used.assign(static_cast<size_t>(std::max(CountOfVertices, 0)), 0);
    bool polygonsMarked = false;

    // A face that names a vertex outside the array gives no triangles.  The
    // arrays get room for every face's triangles and are cut to what was
    // made, so the faces are walked once; only when that room is too large
    // are the faces counted first.
    size_t triangles = 0;
    for (int n = firstPolygon; n < faceSizes; ++n)
        triangles += static_cast<size_t>(std::max(faceCount[n], 0)) * (n - 2);
    if (triangles > static_cast<size_t>(INT_MAX / 3)) {
        triangles = 0;
        for (int n = firstPolygon; n < faceSizes; ++n)
            for (int f = 0; f < faceCount[n]; ++f)
                triangles += faceInRange(faces[n] + static_cast<size_t>(f) * (n + 3), n, CountOfVertices) ? n - 2 : 0;
    }
    if (triangles > static_cast<size_t>(INT_MAX / 3)) {
        releaseTriangles(*this);
        qDebug() << "Error in function: constructColoredTriangles";
        return 0;
    }

    if (triangles == 0)
        releaseTriangles(*this);
    if (triangles > 0) {
        const size_t verts = triangles * 3;
        refillArray(triangleVertices, verts * 3);
        refillArray(triangleNormals, verts * 3);
        refillArray(triangleCells, triangles * 2);
        refillArray(vertexColors, colour.materials ? verts * 4 : 0);
        refillArray(texCoords, textured ? verts : 0);
        std::vector<float> sums;
        bool ok = triangleVertices && triangleNormals && triangleCells && (!colour.materials || vertexColors) &&
                  (!textured || texCoords);
        try {
            if (ok && smooth)
                sums.assign(static_cast<size_t>(std::max(CountOfVertices, 0)) * 3, 0.0f);
        } catch (const std::bad_alloc &) {
            ok = false;
        }
        if (!ok) {
            releaseTriangles(*this);
            return 0;
        }
        triangleVertexCount = static_cast<int>(verts);

        // Material colours by hashed lookup: one colour per distinct material.
        QHash<int, std::array<unsigned char, 4>> palette;
        const float alpha = static_cast<float>(viewState.opacity);
        auto materialColour = [&](int material) {
            auto it = palette.find(material);
            if (it == palette.end()) {
                std::array<unsigned char, 4> rgba{};
                indexColor(material + 1, alpha, rgba.data());
                it = palette.insert(material, rgba);
            }
            return it.value();
        };

        // Covering rings write their edges in the same pass, from the same
        // float corners.
        float *ringEdges = nullptr;
        if (rings && !edgesOnDemand) {
            releaseEdges(*this);
            edgesMade = true;
            edgeVertices = ringEdges = allocateArray<float>(static_cast<size_t>(CountOfVertices) * 6);
            if (ringEdges)
                edgeVertexCount = CountOfVertices * 2;
        }
        float corners[faceSizes][3];
        size_t t = 0;
        polygonsMarked = !rings;
        for (int n = firstPolygon; n < faceSizes; ++n) {
            for (int f = 0; f < faceCount[n]; ++f) {
                const int *e = faces[n] + static_cast<size_t>(f) * (n + 3);
                if (polygonsMarked)
                    usage.mark(e, n);
                if (!faceInRange(e, n, CountOfVertices))
                    continue;
                for (int k = 0; k < n; ++k)
                    floatPoint(xyz[e[k]], corners[k]);
                if (ringEdges)
                    writeRingEdges(ringEdges, e[0], n, corners);
                const int material = e[n], code = e[n + 1], cell = e[n + 2];
                float cellValue = 0.0f;
                if (colour.cellFunction >= 0 && code >= 0 && code < codeCount && cellFunctions[code] && cell >= 0 &&
                    cell < cellCount[code])
                    cellValue = static_cast<float>(
                        cellFunctions[code][static_cast<size_t>(cell) * cellFunctionCount + colour.cellFunction]);
                std::array<unsigned char, 4> rgba{};
                if (colour.materials)
                    rgba = materialColour(material);
                for (int k = 1; k + 1 < n; ++k, ++t) {
                    const int corner[3] = {e[0], e[k], e[k + 1]};
                    float *p = triangleVertices + t * 9;
                    streamCopy(p, corners[0], 3);
                    streamCopy(p + 3, corners[k], 3);
                    streamCopy(p + 6, corners[k + 1], 3);
                    float normal[3];
                    triangleNormalF(corners[0], corners[k], corners[k + 1], normal);
                    for (int i = 0; i < 3; ++i) {
                        const size_t vertex = t * 3 + i;
                        if (smooth) {
                            float *s = sums.data() + static_cast<size_t>(corner[i]) * 3;
                            for (int a = 0; a < 3; ++a)
                                s[a] += normal[a];
                        } else {
                            streamCopy(triangleNormals + vertex * 3, normal, 3);
                        }
                        if (colour.materials)
                            std::memcpy(vertexColors + vertex * 4, rgba.data(), 4);
                        if (colour.vertexValues)
                            texCoords[vertex] =
                                (static_cast<float>(colour.vertexValues[corner[i]]) - colour.min) / colour.range;
                        else if (textured)
                            texCoords[vertex] = (cellValue - colour.min) / colour.range;
                    }
                    streamInt(triangleCells + 2 * t, code);
                    streamInt(triangleCells + 2 * t + 1, cell);
                }
            }
        }
        streamDone();
        if (smooth) {
            for (size_t v = 0; v < sums.size(); v += 3) {
                float *s = sums.data() + v;
                const float length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
                if (length != 0.0f)
                    for (int a = 0; a < 3; ++a)
                        s[a] /= length;
            }
            // Every triangle vertex takes the normal of its mesh vertex; the
            // corners are found again from the faces in the same order.
            size_t vertex = 0;
            for (int n = firstPolygon; n < faceSizes; ++n)
                for (int f = 0; f < faceCount[n]; ++f) {
                    const int *e = faces[n] + static_cast<size_t>(f) * (n + 3);
                    if (!faceInRange(e, n, CountOfVertices))
                        continue;
                    for (int k = 1; k + 1 < n; ++k) {
                        const int corner[3] = {e[0], e[k], e[k + 1]};
                        for (int i = 0; i < 3; ++i, ++vertex)
                            std::memcpy(triangleNormals + vertex * 3, sums.data() + static_cast<size_t>(corner[i]) * 3,
                                        3 * sizeof(float));
                    }
                }
        }
        if (t < triangles)
            cutTriangles(*this, t);
    }

    if (!edgesMade && edgesOnDemand) {
        releaseEdges(*this);
        edgesPending = true;
    } else if (!edgesMade) {
        constructEdges(*this);
    }

    // View points: every vertex used by a face, ascending.  When every
    // vertex is used (always so for covering rings) the view points are the
    // vertices themselves rather than a copy of them.
    viewPointCount = 0;
    if (!rings) {
        // Points and segments are no polygons, and polygons are marked here
        // too when no triangle was made.
        const int last = polygonsMarked ? firstPolygon : faceSizes;
        for (int n = 1; n < last; ++n)
            for (int f = 0; f < faceCount[n]; ++f)
                usage.mark(faces[n] + static_cast<size_t>(f) * (n + 3), n);
    }
    const size_t usedCount = rings ? static_cast<size_t>(CountOfVertices) : usage.count;
    const bool all = usedCount == static_cast<size_t>(CountOfVertices);
    // Shared view points are no array to refill; neither are any when every
    // vertex is one.
    if (viewPointsShared || all)
        releaseViewPoints();
    if (!refillArray(viewPointIds, usedCount)) {
        releaseViewPoints();
        return 0;
    }
    if (all) {
        static_assert(sizeof(_DREAL3) == 3 * sizeof(double), "view points are packed coordinates");
        for (int v = 0; v < CountOfVertices; ++v)
            viewPointIds[v] = v;
        viewPoints = reinterpret_cast<double *>(xyz);
        viewPointsShared = true;
        viewPointCount = CountOfVertices;
        return 0;
    }
    if (!refillArray(viewPoints, usedCount * 3)) {
        release(viewPointIds);
        return 0;
    }
    int out = 0;
    for (int v = 0; v < CountOfVertices; ++v)
        if (usage.used[v]) {
            viewPointIds[out] = v;
            viewPoints[3 * out] = xyz[v].x;
            viewPoints[3 * out + 1] = xyz[v].y;
            viewPoints[3 * out + 2] = xyz[v].z;
            ++out;
        }
    viewPointCount = out;
    return 0;
}

void MeshClass::ensureEdges()
{
    if (!edgesPending)
        return;
    edgesPending = false;
    constructEdges(*this);
}

bool MeshClass::rebuild(QList<int> materials, int function, float min, float max, bool smooth, int kind)
{
    const bool failed = constructFaces(materials) != 0;
    constructColoredTriangles(function, min, max, smooth, kind);
    return failed;
}

QList<int> MeshClass::materialList() const
{
    QList<int> list;
    if (!cellMaterials)
        return list;
    QSet<int> seen;
    for (int c = 0; c < codeCount; ++c) {
        if (!cellMaterials[c])
            continue;
        for (int k = 0; k < cellCount[c]; ++k) {
            const int material = cellMaterials[c][k];
            if (isVisible(c, k) && !seen.contains(material)) {
                seen.insert(material);
                list.append(material);
            }
        }
    }
    return list;
}

namespace {

// A new mesh sharing the source's header and a copy of its vertices, with no
// functions, attributes, materials or cell values of its own.
MeshClass *newGeometryCopy(const MeshClass &source)
{
    MeshClass *m = new MeshClass;
    source.copyHeaderTo(m);
    // The header brings the function counts and ranges, but the derived mesh
    // carries no function arrays: counts that promised them would send the
    // writers and the copy into null arrays.
    m->vertexFunctionCount = 0;
    m->cellFunctionCount = 0;
    m->attributeCount = 0;
    release(m->vertexFunctionMin);
    release(m->vertexFunctionMax);
    release(m->cellFunctionMin);
    release(m->cellFunctionMax);
    m->CountOfVertices = source.CountOfVertices;
    m->xyz = allocateArray<_DREAL3>(std::max(source.CountOfVertices, 0));
    if (m->xyz)
        std::memcpy(m->xyz, source.xyz, sizeof(_DREAL3) * source.CountOfVertices);
    m->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    return m;
}

void finishDerived(MeshClass *m)
{
    m->checkCells();
    m->computeSize();
    m->computeCellsFuncs();
}

void setCells(MeshClass *m, int code, const std::vector<int> &verts)
{
    const int per = MeshClass::verticesPerCell(code);
    std::free(m->cellVertices[code]);
    m->cellVertices[code] = nullptr;
    m->cellCount[code] = 0;
    if (verts.empty())
        return;
    m->cellVertices[code] = allocateArray<int>(verts.size());
    if (!m->cellVertices[code])
        return;
    std::memcpy(m->cellVertices[code], verts.data(), verts.size() * sizeof(int));
    m->cellCount[code] = static_cast<int>(verts.size() / per);
}

}  // namespace

MeshClass *MeshClass::createSurfaceMesh() const
{
    auto valid = [this](int code, int cell) { return validCell(*this, code, cell); };
    auto noKey = [](int, int) { return 0; };
    // A face listed more than once is between cells: not on the boundary.
    auto once = [](size_t length) { return length == 1; };
    KeptSolidFaces kept;
    if (!keepSolidFaces(*this, valid, noKey, once, kept))
        return nullptr;
    auto nothing = [](int *out, const auto &, int) { return out; };

    MeshClass *m = newGeometryCopy(*this);
    for (int n = firstPolygon; n <= lastPolygon && m->cellVertices; ++n) {
        size_t polygons = 0;
        for (int k = 0; k < cellCount[n]; ++k)
            polygons += verticesOf(n, k) != nullptr;
        const size_t total = polygons + kept.count(n);
        if (total == 0 || total > static_cast<size_t>(INT_MAX))
            continue;
        int *out = allocateArray<int>(total * n);
        if (!out)
            continue;
        m->cellVertices[n] = out;
        m->cellCount[n] = static_cast<int>(total);
        out = kept.write(*this, n, out, nothing);
        for (int k = 0; k < cellCount[n]; ++k)
            if (const int *v = verticesOf(n, k))
                out = std::copy(v, v + n, out);
    }
    finishDerived(m);
    return m;
}

namespace {

// Collapse patterns of a hexahedron with repeated corners: the corner
// equalities that must hold and the tetrahedron it becomes.
struct Collapse
{
    std::vector<std::vector<int>> equal;
    int tetra[4];
};

const Collapse collapses[2] = {
    {{{0, 1, 2, 3}, {6, 7}}, {0, 4, 5, 6}},
    {{{2, 3}, {4, 5, 6, 7}}, {0, 1, 2, 4}},
};

bool matches(const Collapse &pattern, const int *c)
{
    for (const auto &group : pattern.equal)
        for (int p : group)
            if (c[p] != c[group[0]])
                return false;
    return true;
}

}  // namespace

MeshClass *MeshClass::makeTopology() const
{
    MeshClass *m = newGeometryCopy(*this);
    for (int c = 0; c < codeCount; ++c) {
        m->cellCount[c] = std::max(cellCount[c], 0);
        const size_t total = static_cast<size_t>(m->cellCount[c]) * verticesPerCell(c);
        if (total > 0 && cellVertices && cellVertices[c]) {
            m->cellVertices[c] = allocateArray<int>(total);
            if (m->cellVertices[c])
                std::memcpy(m->cellVertices[c], cellVertices[c], total * sizeof(int));
        }
        if (total > 0 && !m->cellVertices[c])
            m->cellCount[c] = 0;
    }

    const int hexes = m->cellCount[hexahedron];
    qDebug() << "makeTopology: hexahedra" << hexes;
    std::vector<int> keptHexes;
    std::vector<int> tetras;
    int matched = 0;
    for (int k = 0; k < hexes; ++k) {
        const int *c = m->cellVertices[hexahedron] + static_cast<size_t>(k) * 8;
        const Collapse *taken = nullptr;
        for (const Collapse &pattern : collapses)
            if (matches(pattern, c))
                taken = &pattern;
        if (!taken) {
            qDebug() << "makeTopology: no pattern for" << c[0] << c[1] << c[2] << c[3] << c[4] << c[5] << c[6]
                     << c[7];
            keptHexes.insert(keptHexes.end(), c, c + 8);
            continue;
        }
        ++matched;
        for (int p : taken->tetra)
            tetras.push_back(c[p]);
    }
    qDebug() << "makeTopology: matched" << matched << "of" << hexes;
    if (matched > 0) {
        std::vector<int> allTetras;
        const int *old = m->cellVertices[tetrahedron];
        if (old)
            allTetras.assign(old, old + static_cast<size_t>(m->cellCount[tetrahedron]) * 4);
        allTetras.insert(allTetras.end(), tetras.begin(), tetras.end());
        setCells(m, tetrahedron, allTetras);
        setCells(m, hexahedron, keptHexes);
    }
    finishDerived(m);
    return m;
}
