// Structured zone: from a picked triangle to its cell, the highlighted cell
// and neighbour boxes, the plane and range markers and the faces of a cell.

#include "model/gridclass.h"

#include "model/cellscan.h"
#include "model/gridbuild.h"
#include "model/vecmath.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace gridplanes;
using namespace gridbuild;
using namespace cellscan;

namespace {

bool cellInside(const Dims &d, int i, int j, int k)
{
    return inside(i, d.cells(AxisI)) && inside(j, d.cells(AxisJ)) && inside(k, d.cells(AxisK));
}

bool sizesSet(const GridClass &g)
{
    return g.sizeI >= 1 && g.sizeJ >= 1 && g.sizeK >= 1;
}

}  // namespace

void GridClass::cellOfFace(int &i, int &j, int &k, int triangle, int sliceI, int sliceJ, int sliceK) const
{
    i = j = k = 0;
    if (!sizesSet(*this) || triangle < 0)
        return;
    const Dims d = dims(*this);
    Plane planes[6];
    int np = slicePlanes(d, sliceI, sliceJ, sliceK, planes);
    if (np == 0)
        np = surfacePlanes(d, planes);
    long long q = triangle / 2;
    for (int n = 0; n < np; ++n) {
        const Plane &pl = planes[n];
        const long long count = quadCount(d, pl);
        if (q >= count) {
            q -= count;
            continue;
        }
        const int nv = d.n[kAxisV[pl.axis]] - 1;
        int c[3];
        c[pl.axis] = cellLayer(pl.p, d.n[pl.axis]);
        c[kAxisU[pl.axis]] = int(q / nv);
        c[kAxisV[pl.axis]] = int(q % nv);
        i = c[0];
        j = c[1];
        k = c[2];
        return;
    }
}

void GridClass::drawCell(int i, int j, int k) const
{
    if (!hasValidShape())
        return;
    const Dims d = dims(*this);
    if (!cellInside(d, i, j, k))
        return;
    // The cell's node range; a sheet's cell is flat in its one-node direction.
    const int lo[3] = {i, j, k};
    const int hi[3] = {std::min(i + 1, sizeI - 1), std::min(j + 1, sizeJ - 1), std::min(k + 1, sizeK - 1)};
    float vertices[36 * 3];
    float normals[36 * 3];
    float *w = vertices;
    for (int axis : {AxisI, AxisJ, AxisK}) {
        const auto &pattern = axis == AxisI ? kPatternI : kPatternJK;
        const int au = kAxisU[axis], av = kAxisV[axis];
        for (int p : {lo[axis], hi[axis]}) {
            for (const auto &corner : pattern) {
                int c[3];
                c[axis] = p;
                c[au] = corner[0] ? hi[au] : lo[au];
                c[av] = corner[1] ? hi[av] : lo[av];
                putVertex(w, xyz, nodeIndex(c[0], c[1], c[2]));
            }
        }
    }
    for (int t = 0; t < 12; ++t) {
        const float *p = vertices + 9 * t;
        float *n = normals + 9 * t;
        triangleNormalF(p, p + 3, p + 6, n);
        std::memcpy(n + 3, n, 3 * sizeof(float));
        std::memcpy(n + 6, n, 3 * sizeof(float));
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, selectionColor.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices);
    glNormalPointer(GL_FLOAT, 0, normals);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

namespace {

// Replaces the selected triangles of g by the outer surface of the node box
// lo..hi (inclusive node indices); returns the number of triangles.
int selectBoxSurface(GridClass &g, const int lo[3], const int hi[3])
{
    std::free(g.selectedVertices);
    std::free(g.selectedNormals);
    g.selectedVertices = g.selectedNormals = nullptr;
    g.selectedVertexCount = 0;
    const long long nI = hi[0] - lo[0], nJ = hi[1] - lo[1], nK = hi[2] - lo[2];
    const long long count = 12 * (nJ * nK + nI * nK + nI * nJ);
    if (count <= 0)
        return 0;
    try {
        const int n = vertexCount(count);
        g.selectedVertices = newArray<float>(3 * std::size_t(n));
        g.selectedNormals = newArray<float>(3 * std::size_t(n));
        g.selectedVertexCount = n;
    } catch (...) {
        std::free(g.selectedVertices);
        g.selectedVertices = nullptr;
        g.selectedVertexCount = 0;
        return 4;
    }
    const Dims d = dims(g);
    float *w = g.selectedVertices;
    for (int axis : {AxisI, AxisJ, AxisK}) {
        const int au = kAxisU[axis], av = kAxisV[axis];
        for (int p : {lo[axis], hi[axis]})
            forEachQuadIn(d, Plane{axis, p}, lo[au], hi[au], lo[av], hi[av],
                          [&](int, int, const std::ptrdiff_t *nodes) {
                              for (int c = 0; c < 6; ++c)
                                  putVertex(w, g.xyz, nodes[c]);
                          });
    }
    for (int t = 0; t < g.selectedVertexCount; t += 3) {
        const float *p = g.selectedVertices + 3 * std::size_t(t);
        float *nrm = g.selectedNormals + 3 * std::size_t(t);
        triangleNormalF(p, p + 3, p + 6, nrm);
        std::memcpy(nrm + 3, nrm, 3 * sizeof(float));
        std::memcpy(nrm + 6, nrm, 3 * sizeof(float));
    }
    return g.selectedVertexCount / 3;
}

}  // namespace

int GridClass::selectCellNeighbours(int i, int j, int k, int layers)
{
    const int none[3] = {0, 0, 0};
    if (!hasValidShape() || layers < 1 || !cellInside(dims(*this), i, j, k))
        return selectBoxSurface(*this, none, none);
    const int cell[3] = {i, j, k};
    const int n[3] = {sizeI, sizeJ, sizeK};
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = std::max(cell[a] - layers + 1, 0);
        hi[a] = int(std::min((long long)cell[a] + layers, (long long)n[a] - 1));
    }
    return selectBoxSurface(*this, lo, hi);
}

int GridClass::selectVertexNeighbours(int node, int layers)
{
    const int none[3] = {0, 0, 0};
    if (!hasValidShape() || layers < 1 || node < 0 || node >= CountOfVertices)
        return selectBoxSurface(*this, none, none);
    const int at[3] = {node % sizeI, (node / sizeI) % sizeJ, node / (sizeI * sizeJ)};
    const int n[3] = {sizeI, sizeJ, sizeK};
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = int(std::max((long long)at[a] - layers, 0LL));
        hi[a] = int(std::min((long long)at[a] + layers, (long long)n[a] - 1));
    }
    return selectBoxSurface(*this, lo, hi);
}

// ---------------------------------------------------------------------------
// Markers.  Both look at each node once (its side of the plane, or whether its
// value is in range) and then at the eight corners of every cell.

namespace {

long long blockCells(const GridClass &g)
{
    if (g.sizeI < 2 || g.sizeJ < 2 || g.sizeK < 2)
        return 0;
    return (long long)(g.sizeI - 1) * (g.sizeJ - 1) * (g.sizeK - 1);
}

template <typename Flag>
Flag *newFlags(long long cells)
{
    return static_cast<Flag *>(std::calloc(std::size_t(std::max(cells, 1LL)), sizeof(Flag)));
}

// Calls row(cell, bits) for each row of cells along i of a block, in cell
// order: `cell` is the row's first cell and bits[i] is the OR of mark[] over
// the eight corners of its cell i (I - 1 of them).  The four nodes of each
// (j, k) column pair are combined once per row, so every node is read four
// times from the cache rather than eight times at random; both steps take
// eight bytes at a time.
template <class Row>
void forEachCellRowOr(const GridClass &g, const unsigned char *mark, Row row)
{
    const std::size_t I = std::size_t(g.sizeI), J = std::size_t(g.sizeJ);
    // Room for a whole word past either row's end.
    std::vector<unsigned char> column(I + 8), bits(I + 8);
    std::ptrdiff_t cell = 0;
    for (int k = 0; k < g.sizeK - 1; ++k)
        for (int j = 0; j < g.sizeJ - 1; ++j, cell += std::ptrdiff_t(I - 1)) {
            const unsigned char *r0 = mark + (std::size_t(k) * J + std::size_t(j)) * I;
            const unsigned char *r1 = r0 + I, *r2 = r0 + I * J, *r3 = r2 + I;
            unsigned char *c = column.data(), *b = bits.data();
            std::size_t i = 0;
            for (; i + 8 <= I; i += 8)
                storeWord(c + i, word(r0 + i) | word(r1 + i) | word(r2 + i) | word(r3 + i));
            for (; i < I; ++i)
                c[i] = r0[i] | r1[i] | r2[i] | r3[i];
            for (i = 0; i + 9 <= I; i += 8)
                storeWord(b + i, word(c + i) | word(c + i + 1));
            for (; i + 1 < I; ++i)
                b[i] = c[i] | c[i + 1];
            row(cell, static_cast<const unsigned char *>(b));
        }
}

// Calls fn(cell, bits) for each cell of a block in cell order, bits as above.
template <class Fn>
void forEachCellOr(const GridClass &g, const unsigned char *mark, Fn fn)
{
    const std::size_t cells = std::size_t(g.sizeI - 1);
    forEachCellRowOr(g, mark, [&](std::ptrdiff_t first, const unsigned char *bits) {
        for (std::size_t i = 0; i < cells; ++i)
            fn(first + std::ptrdiff_t(i), bits[i]);
    });
}

// classifyByPlane with the classes of the two sides fixed.
template <unsigned char below, unsigned char above>
void classifyAs(const _DREAL3 *xyz, std::size_t count, const _DREAL3 &point, const _DREAL3 &normal,
                unsigned char *out)
{
    auto classOf = [](bool under, bool over) { return under ? below : (over ? above : onPlane); };
    std::size_t n = 0;
#ifdef __SSE2__
    // Two nodes at a time: the same double steps in the same order, and the
    // same rounding to float, as one at a time.  Every node of the grid is
    // read here, so this is most of the cost of finding the cells.
    const __m128d px = _mm_set1_pd(point.x), py = _mm_set1_pd(point.y), pz = _mm_set1_pd(point.z);
    const __m128d nx = _mm_set1_pd(normal.x), ny = _mm_set1_pd(normal.y), nz = _mm_set1_pd(normal.z);
    for (; n + 2 <= count; n += 2) {
        const double *at = &xyz[n].x;
        // (x0 y0) (z0 x1) (y1 z1) into (x0 x1) (y0 y1) (z0 z1).
        const __m128d a = _mm_loadu_pd(at), b = _mm_loadu_pd(at + 2), c = _mm_loadu_pd(at + 4);
        const __m128d x = _mm_shuffle_pd(a, b, 2), y = _mm_shuffle_pd(a, c, 1), z = _mm_shuffle_pd(b, c, 2);
        const __m128d xy = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(x, px), nx), _mm_mul_pd(_mm_sub_pd(y, py), ny));
        const __m128 dist = _mm_cvtpd_ps(_mm_add_pd(xy, _mm_mul_pd(_mm_sub_pd(z, pz), nz)));
        const int lt = _mm_movemask_ps(_mm_cmplt_ps(dist, _mm_setzero_ps()));
        const int gt = _mm_movemask_ps(_mm_cmpgt_ps(dist, _mm_setzero_ps()));
        out[n] = classOf(lt & 1, gt & 1);
        out[n + 1] = classOf(lt & 2, gt & 2);
    }
#endif
    for (; n < count; ++n) {
        const float dist = float((xyz[n].x - point.x) * normal.x + (xyz[n].y - point.y) * normal.y +
                                 (xyz[n].z - point.z) * normal.z);
        out[n] = classOf(dist < 0, dist > 0);
    }
}

}  // namespace

void cellscan::classifyByPlane(const _DREAL3 *xyz, std::size_t count, const _DREAL3 &point,
                               const _DREAL3 &normal, bool keepPositive, unsigned char *out)
{
    if (keepPositive)
        classifyAs<onOtherSide, onKeptSide>(xyz, count, point, normal, out);
    else
        classifyAs<onKeptSide, onOtherSide>(xyz, count, point, normal, out);
}

namespace {

// The markers for either width of flag: the cuts read a byte per cell, a
// quarter of the memory of the int flags.
template <typename Flag>
bool markByPlane(const GridClass &g, const _DREAL3 &point, const _DREAL3 &normal, Flag *&flags,
                 bool keepPositive)
{
    const int nodes = g.CountOfVertices;
    const long long cells = g.hasValidShape() ? blockCells(g) : 0;
    flags = newFlags<Flag>(cells);
    if (!flags || cells == 0)
        return false;
    std::vector<unsigned char> side;
    try {
        side.resize(std::size_t(nodes));
    } catch (const std::bad_alloc &) {
        return false;
    }
    classifyByPlane(g.xyz, std::size_t(nodes), point, normal, keepPositive, side.data());
    if constexpr (sizeof(Flag) == 1) {
        // Eight cells at a time.  A cell has a flag of 0 or more where a
        // corner is on the kept side or on the plane.
        const std::size_t cellsPerRow = std::size_t(g.sizeI - 1);
        unsigned char kept = 0;
        std::uint64_t keptWord = 0;
        forEachCellRowOr(g, side.data(), [&](std::ptrdiff_t first, const unsigned char *bits) {
            auto *out = reinterpret_cast<unsigned char *>(flags + first);
            std::size_t i = 0;
            for (; i + 8 <= cellsPerRow; i += 8) {
                const std::uint64_t b = word(bits + i);
                keptWord |= b;
                storeWord(out + i, cutFlagBytes(b));
            }
            for (; i < cellsPerRow; ++i) {
                kept |= bits[i];
                out[i] = static_cast<unsigned char>(cutFlags[bits[i]]);
            }
        });
        return ((keptWord & (eachByte * (onKeptSide | onPlane))) | (kept & (onKeptSide | onPlane))) != 0;
    } else {
        int any = -1;
        forEachCellOr(g, side.data(), [&](std::ptrdiff_t cell, unsigned char bits) {
            const int flag = cutFlags[bits];
            flags[cell] = static_cast<Flag>(flag);
            any = std::max(any, flag);
        });
        return any >= 0;
    }
}

template <typename Flag>
bool markByRange(const GridClass &g, int function, float min, float max, Flag *&flags, int kind)
{
    const int nodes = g.CountOfVertices;
    const long long cells = g.hasValidShape() ? blockCells(g) : 0;
    flags = newFlags<Flag>(cells);
    const double *values = functionValues(g, function, kind);
    if (!flags || cells == 0 || !values)
        return false;
    bool any = false;
    if (kind == 2) {
        for (long long c = 0; c < cells; ++c) {
            flags[c] = (min <= values[c] && values[c] <= max) ? 1 : 0;
            any = any || flags[c];
        }
        return any;
    }
    // A node outside the range marks every cell it is a corner of.
    std::vector<unsigned char> out;
    try {
        out.resize(std::size_t(nodes));
    } catch (const std::bad_alloc &) {
        return false;
    }
    for (int n = 0; n < nodes; ++n) {
        const float v = float(values[n]);
        out[n] = !(min <= v && v <= max);
    }
    forEachCellOr(g, out.data(), [&](std::ptrdiff_t cell, unsigned char bits) {
        flags[cell] = bits ? 0 : 1;
        any = any || !bits;
    });
    return any;
}

}  // namespace

bool GridClass::markCellsCutByPlane(const _DREAL3 &point, const _DREAL3 &normal, int *&flags,
                                    bool keepPositive) const
{
    return markByPlane(*this, point, normal, flags, keepPositive);
}

bool GridClass::markCellsCutByPlane(const _DREAL3 &point, const _DREAL3 &normal, signed char *&flags,
                                    bool keepPositive) const
{
    return markByPlane(*this, point, normal, flags, keepPositive);
}

bool GridClass::markCellsInRange(int function, float min, float max, int *&flags, int kind) const
{
    return markByRange(*this, function, min, max, flags, kind);
}

bool GridClass::markCellsInRange(int function, float min, float max, signed char *&flags, int kind) const
{
    return markByRange(*this, function, min, max, flags, kind);
}

// ---------------------------------------------------------------------------

namespace {

// Corner offsets (di, dj, dk) of the six faces k+1, k, i+1, i, j+1, j; the
// first eight are the eight distinct corners of the cell.
constexpr int kFaceCorners[24][3] = {
    {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1},  // k+1
    {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0},  // k
    {1, 0, 1}, {1, 1, 1}, {1, 1, 0}, {1, 0, 0},  // i+1
    {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1},  // i
    {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1},  // j+1
    {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1},  // j
};

}  // namespace

int GridClass::cellFaceCorner(int c)
{
    const int *o = kFaceCorners[c];
    for (int q = 0; q < 8; ++q)
        if (std::equal(o, o + 3, kFaceCorners[q]))
            return q;
    return 0;
}

void GridClass::cellCorners(int i, int j, int k, int corners[8]) const
{
    std::fill(corners, corners + 8, 0);
    if (!hasValidShape() || !cellInside(dims(*this), i, j, k))
        return;
    const int hi[3] = {std::min(i + 1, sizeI - 1), std::min(j + 1, sizeJ - 1), std::min(k + 1, sizeK - 1)};
    const int lo[3] = {i, j, k};
    for (int c = 0; c < 8; ++c) {
        const int *o = kFaceCorners[c];
        corners[c] = nodeIndex(o[0] ? hi[0] : lo[0], o[1] ? hi[1] : lo[1], o[2] ? hi[2] : lo[2]);
    }
}

void GridClass::cellCentres(const float *corners, int n, float *centre, float *faceCentres)
{
    static const std::array<int, 24> slot = [] {
        std::array<int, 24> s{};
        for (int c = 0; c < 24; ++c)
            s[c] = cellFaceCorner(c);
        return s;
    }();
    std::fill(centre, centre + n, 0.0f);
    std::fill(faceCentres, faceCentres + 6 * n, 0.0f);
    for (int c = 0; c < 8; ++c)
        for (int q = 0; q < n; ++q)
            centre[q] += 0.125f * corners[c * n + q];
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < 4; ++c) {
            const float *from = corners + slot[4 * f + c] * n;
            for (int q = 0; q < n; ++q)
                faceCentres[f * n + q] += 0.25f * from[q];
        }
}

void GridClass::cellFaces(int i, int j, int k, int corners[24], float *centre, float *faceCentres,
                          int count) const
{
    const int n = std::max(count, 0) + 3;
    std::fill(centre, centre + n, 0.0f);
    std::fill(faceCentres, faceCentres + 6 * n, 0.0f);
    std::fill(corners, corners + 24, 0);
    if (!hasValidShape() || !cellInside(dims(*this), i, j, k))
        return;
    // Only the functions the grid has; the caller's count may be the model's,
    // and the others stay 0.
    int functions = vertexFunctions ? std::min(std::max(count, 0), vertexFunctionCount) : 0;
    for (int f = 0; f < functions; ++f)
        if (!vertexFunctions[f])
            functions = f;
    int eight[8];
    cellCorners(i, j, k, eight);
    for (int c = 0; c < 24; ++c)
        corners[c] = eight[cellFaceCorner(c)];
    std::vector<float> read(8 * std::size_t(n), 0.0f);
    for (int c = 0; c < 8; ++c) {
        float *at = &read[std::size_t(c) * n];
        const _DREAL3 &p = xyz[eight[c]];
        at[0] = float(p.x);
        at[1] = float(p.y);
        at[2] = float(p.z);
        for (int f = 0; f < functions; ++f)
            at[3 + f] = float(vertexFunctions[f][eight[c]]);
    }
    cellCentres(read.data(), n, centre, faceCentres);
}
