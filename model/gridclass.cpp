// Structured zone: life cycle, preparation, the outer surface, edges and
// texture coordinates.  Slices are in gridslices.cpp, cell operations in
// gridcells.cpp.

#include "model/gridclass.h"

#include "model/gridbuild.h"
#include "model/vecmath.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace gridplanes;
using namespace gridbuild;

// Turns the node block of a structured zone into arrays for display: view points, outlines,
// surface triangles with one normal per corner, and texture coordinates. prepare() runs the
// builders in a fixed order and stops at the first result other than 0. A builder works out the
// exact size of its output from the node counts, allocates once and fills the array through a
// running pointer, so count and loops must agree for every shape. Triangles and texture
// coordinates walk the same plane list, which keeps coordinate n with vertex n. Rebuilding the
// triangles drops the coordinates, so those have to be made again afterwards.
bool GridClass::poisonNewArrays = false;

GridClass::GridClass()
{
    BasicClass::initMembers();
    cellFunctions = nullptr;
}

GridClass::~GridClass()
{
    // Once the base destructor runs, virtual calls no longer reach this class, so the cell
    // functions have to be released here.
    GridClass::freeMembers();
}

int GridClass::initMembers()
{
    return BasicClass::initMembers();
}

void GridClass::freeCellFunctions()
{
    if (cellFunctions) {
        // cellFunctionCount must still be the length of the pointer table at this point. A
        // function without values has a null entry, which free accepts.
        for (int f = 0; f < cellFunctionCount; ++f) {
            std::free(cellFunctions[f]);
            cellFunctions[f] = nullptr;
        }
        std::free(cellFunctions);
        cellFunctions = nullptr;
    }
    cellFunctionCount = 0;
}

void GridClass::freeMembers()
{
    BasicClass::freeMembers();
    // Sizes of -1 fail hasValidShape, so a builder that reads the nodes stops at its first check
    // on an emptied grid.
    sizeI = sizeJ = sizeK = -1;
    freeCellFunctions();
    initMembers();
}

bool GridClass::hasValidShape() const
{
    if (sizeI < 1 || sizeJ < 1 || sizeK < 1 || !xyz)
        return false;
    // The product is formed as long long because 2000 x 2000 x 2000 nodes give 8,000,000,000,
    // which no int holds. The INT_MAX bound then lets nodeIndex and the vertex indices stay int.
    const long long nodes = (long long)sizeI * sizeJ * sizeK;
    return nodes <= INT_MAX && nodes == CountOfVertices;
}

GridClass *GridClass::clone() const
{
    // The caller owns the copy. The result is null when memory for the cell functions runs out, so
    // it must be tested before use.
    GridClass *g = new GridClass;
    copyTo(g);
    g->sizeI = sizeI;
    g->sizeJ = sizeJ;
    g->sizeK = sizeK;
    if (!cellFunctions || cellFunctionCount <= 0) {
        // No values to copy: a count without arrays would send writers and
        // builders after null pointers.
        g->cellFunctionCount = 0;
        return g;
    }
    const std::size_t n = std::size_t(cellCount());
    // The zeroed table lets a function without values stay null in the copy, and lets the delete
    // below release a half-filled copy.
    g->cellFunctions = static_cast<double **>(std::calloc(cellFunctionCount, sizeof(double *)));
    bool ok = g->cellFunctions != nullptr;
    for (int f = 0; ok && f < cellFunctionCount; ++f) {
        if (!cellFunctions[f])
            continue;
        g->cellFunctions[f] = static_cast<double *>(std::malloc(n * sizeof(double)));
        ok = g->cellFunctions[f] != nullptr;
        if (ok)
            std::memcpy(g->cellFunctions[f], cellFunctions[f], n * sizeof(double));
    }
    if (!ok) {
        delete g;
        return nullptr;
    }
    return g;
}

int GridClass::prepare()
{
    if (!hasValidShape()) {
        qDebug("Error in function: prepare");
        // Without vertices there is nothing to build. With vertices present, the node counts are
        // missing or do not multiply to CountOfVertices, which is the general failure.
        return CountOfVertices <= 0 ? errNoPoints : errUnknown;
    }
    // Normals are no step of their own because constructTriangles makes them. A zone without
    // quads, such as 5 x 1 x 1, ends with errNoPoints at the last step at the latest, when its
    // view points already exist.
    int (GridClass::*const steps[])() = {&GridClass::computeSize, &GridClass::computeCellsFuncs,
                                         &GridClass::constructViewPoints, &GridClass::constructEdges,
                                         &GridClass::constructTriangles};
    for (auto step : steps) {
        const int result = (this->*step)();
        if (result)
            return result;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Counters.  Each is exactly what its builder writes, for every shape.

namespace {

// Each axis with cells gives its cell steps times the extreme positions on the other two axes. A 4
// x 3 x 2 block has 3*2*2 + 2*2*2 + 1*2*2 = 24 segments, and a 4 x 3 x 1 sheet has 6 + 4 = 10, its
// perimeter.
long long boundSegments(const Dims &d)
{
    int e[3][2];
    const int n[3] = {extremes(d.n[0], e[0]), extremes(d.n[1], e[1]), extremes(d.n[2], e[2])};
    long long s = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (d.n[axis] >= 2)
            s += (long long)(d.n[axis] - 1) * n[(axis + 1) % 3] * n[(axis + 2) % 3];
    return s;
}

// The outer faces that carry surface lines: planes normal to `axis` at its
// extremes, for every axis whose two in-plane directions have cells.  The
// lines of each such plane run along the lower in-plane axis first.
struct SurfacePlaneSet
{
    int axis;
    int along[2];
};
// The table order is the order of the segments in the edge array: k planes with lines along j
// before i, j planes with k before i, i planes with k before j.
constexpr SurfacePlaneSet kSurfaceSets[3] = {
    {AxisK, {AxisJ, AxisI}}, {AxisJ, {AxisK, AxisI}}, {AxisI, {AxisK, AxisJ}}};

bool carriesSurfaceLines(const Dims &d, int axis)
{
    return d.n[kAxisU[axis]] >= 2 && d.n[kAxisV[axis]] >= 2;
}

// Faces are counted separately, so an edge shared by two faces counts twice: a 2 x 2 x 2 block
// gives 24 segments for its 12 edges. A 4 x 3 x 1 sheet has one plane with 8 + 9 = 17.
long long surfaceSegments(const Dims &d)
{
    long long s = 0;
    for (const SurfacePlaneSet &set : kSurfaceSets) {
        if (!carriesSurfaceLines(d, set.axis))
            continue;
        int e[2];
        const int planes = extremes(d.n[set.axis], e);
        s += planes * (lineCount(d, set.axis, set.along[0]) + lineCount(d, set.axis, set.along[1]));
    }
    return s;
}

// Looks at the node counts alone, not at xyz or CountOfVertices, so it is a weaker test than
// hasValidShape.
bool sizesUsable(const GridClass &g)
{
    return g.sizeI >= 1 && g.sizeJ >= 1 && g.sizeK >= 1 &&
           (long long)g.sizeI * g.sizeJ * g.sizeK <= INT_MAX;
}

int countOrZero(const GridClass &g, long long (*count)(const Dims &))
{
    if (!sizesUsable(g))
        return 0;
    const long long n = count(dims(g));
    // Each vertex takes three floats, so the limit keeps the float count within int as well. A
    // result of 0 therefore means either nothing to draw or too much to index.
    return n > INT_MAX / 3 ? 0 : int(n);
}

long long boundVertices(const Dims &d) { return 2 * boundSegments(d); }
long long surfaceVertices(const Dims &d) { return 2 * surfaceSegments(d); }
long long faceTriangleVertices(const Dims &d)
{
    // Counts the quads of every node plane, inner ones included, at six vertices each. For 3 x 3 x
    // 3 that is 6 * (12 + 24) = 216, while the outer surface alone has 144.
    const long long I = d.n[0], J = d.n[1], K = d.n[2];
    return 6 * (I * (J - 1) * (K - 1) + (I - 1) * (K * (J - 1) + J * (K - 1)));
}

}  // namespace

int GridClass::countSurfEdgeVertices() const { return countOrZero(*this, surfaceVertices); }
int GridClass::countBoundEdgeVertices() const { return countOrZero(*this, boundVertices); }
int GridClass::countFaceTriangleVertices() const { return countOrZero(*this, faceTriangleVertices); }

// ---------------------------------------------------------------------------

int GridClass::computeCellsFuncs()
{
    return guarded("computeCellsFuncs", [this]() -> int {
        // Having no cell functions is a success, otherwise prepare would stop here for such a
        // grid.
        if (!cellFunctions)
            return 0;
        if (!sizesUsable(*this))
            throw errUnknown;
        const int count = std::max(cellFunctionCount, 0);
        replaceArray(cellFunctionMin, count);
        replaceArray(cellFunctionMax, count);
        const int cells = cellCount();
        for (int f = 0; f < count; ++f) {
            const double *v = cellFunctions[f];
            // Only finite values span the range: NaN marks unset cells in
            // some files, and one infinite cell ("inf", "1e400") would push
            // every other cell to the end of the colour scale. A function
            // without a finite value gets the range 0..0, as on meshes.
            double lo = 0, hi = 0;
            // The first finite value sets both ends. Starting from 0 instead would widen a range
            // of 5..9 to 0..9.
            bool seen = false;
            for (int c = 0; v && c < cells; ++c) {
                if (!std::isfinite(v[c]))
                    continue;
                lo = seen ? std::min(lo, v[c]) : v[c];
                hi = seen ? std::max(hi, v[c]) : v[c];
                seen = true;
            }
            cellFunctionMin[f] = float(lo);
            cellFunctionMax[f] = float(hi);
        }
        return 0;
    });
}

int GridClass::constructViewPoints()
{
    // The count is known from the node counts; a grid without nodes has
    // nothing to show and says so without a debug line.
    if (!hasValidShape())
        return errNoPoints;
    return guarded("constructViewPoints", [this]() -> int {
        const int I = sizeI, J = sizeJ, K = sizeK;
        // Only nodes off all six faces are left out: 4 x 4 x 3 has 48 - 2*2*1 = 44 view points.
        // The clamps matter for thin grids, since for 1 x 1 x 4 the product (-1)(-1)(2) would
        // wrongly take away 2 of the 4 nodes.
        const long long inner = (long long)std::max(I - 2, 0) * std::max(J - 2, 0) * std::max(K - 2, 0);
        const long long count = (long long)I * J * K - inner;
        viewPointCount = 0;  // no count may outlive its array
        replaceArray(viewPointIds, count);
        releaseViewPoints();
        replaceArray(viewPoints, 3 * count);
        int *id = viewPointIds;
        double *w = viewPoints;
        // Both pointers move together, so entry n of viewPointIds names the node whose coordinates
        // start at viewPoints[3*n].
        auto take = [&](int n) {
            *id++ = n;
            *w++ = xyz[n].x;
            *w++ = xyz[n].y;
            *w++ = xyz[n].z;
        };
        for (int i = 0; i < I; ++i) {
            for (int j = 0; j < J; ++j) {
                // A column on an i or j face lies wholly on the surface. Any other column touches
                // it only at its two ends, which are the same node when K is 1.
                if (i == 0 || i == I - 1 || j == 0 || j == J - 1) {
                    for (int k = 0; k < K; ++k)
                        take(nodeIndex(i, j, k));
                } else {
                    take(nodeIndex(i, j, 0));
                    if (K > 1)
                        take(nodeIndex(i, j, K - 1));
                }
            }
        }
        viewPointCount = int(count);
        // The loops and the formula reach the number of points separately. Should they differ, the
        // count follows what was written.
        if (w - viewPoints != 3 * count) {
            qDebug("points????");
            viewPointCount = int((w - viewPoints) / 3);
        }
        return 0;
    });
}

int GridClass::constructEdges()
{
    switch (viewState.edgeMode) {
    case edgeNone:
        // With the array null and the count 0, constructIntersectEdges later starts its slice
        // lines at the beginning.
        std::free(edgeVertices);
        edgeVertices = nullptr;
        edgeVertexCount = 0;
        return 0;
    case edgeContour:
        return constructBoundEdges();
    case edgeSurface:
        return constructSurfEdges();
    default:
        // The slice panel's mode: the slice lines already built stay.
        return 0;
    }
}

namespace {

// Sizes the edge array of g for `count` vertices; an empty outline is
// "nothing to build" and leaves no stale segments behind.
float *freshEdges(GridClass &g, long long count)
{
    std::free(g.edgeVertices);
    g.edgeVertices = nullptr;
    g.edgeVertexCount = 0;
    if (count == 0)
        throw errNoPoints;
    const int n = vertexCount(count);
    g.edgeVertices = newArray<float>(3 * std::size_t(n));
    // Set only once the array exists, so a failed allocation leaves a count of 0 beside the null
    // pointer.
    g.edgeVertexCount = n;
    return g.edgeVertices;
}

}  // namespace

int GridClass::constructBoundEdges()
{
    return guarded("constructBoundEdges", [this]() -> int {
        if (!hasValidShape())
            throw errUnknown;
        const Dims d = dims(*this);
        float *w = freshEdges(*this, boundVertices(d));
        // putVertex moves w on by one vertex, so each segment fills the next six floats.
        auto segment = [&](std::ptrdiff_t a, std::ptrdiff_t b) {
            putVertex(w, xyz, a);
            putVertex(w, xyz, b);
        };
        // Along each axis with cells: every cell step of that axis through
        // the extreme indices of the other two, i outer and k inner.
        for (int axis = 0; axis < 3; ++axis) {
            if (d.n[axis] < 2)
                continue;
            // Holds the start indices per axis. For axis 0 of a 4 x 3 x 2 block they are {0,1,2},
            // {0,2} and {0,1}, giving the 12 segments boundSegments counts.
            std::vector<int> at[3];
            for (int b = 0; b < 3; ++b) {
                if (b == axis) {
                    for (int c = 0; c < d.n[b] - 1; ++c)
                        at[b].push_back(c);
                } else {
                    int e[2];
                    const int count = extremes(d.n[b], e);
                    // A one-node direction gives index 0 once. Taking both entries of e would
                    // write its lines twice and overrun the array.
                    at[b].assign(e, e + count);
                }
            }
            for (int i : at[0])
                for (int j : at[1])
                    for (int k : at[2]) {
                        // In a 4 x 3 x 2 block, node (1, 2, 1) is 1 + 2*4 + 1*12 = 21, and its
                        // neighbour along i is 22.
                        const std::ptrdiff_t n = i + j * d.s[1] + k * d.s[2];
                        segment(n, n + d.s[axis]);
                    }
        }
        return 0;
    });
}

int GridClass::constructSurfEdges()
{
    return guarded("constructSurfEdges", [this]() -> int {
        if (!hasValidShape())
            throw errUnknown;
        const Dims d = dims(*this);
        float *w = freshEdges(*this, surfaceVertices(d));
        auto segment = [&](std::ptrdiff_t a, std::ptrdiff_t b) {
            putVertex(w, xyz, a);
            putVertex(w, xyz, b);
        };
        // Uses the same table and the same test as surfaceSegments, which sized the array. A
        // change to one needs the same change in the other.
        for (const SurfacePlaneSet &set : kSurfaceSets) {
            if (!carriesSurfaceLines(d, set.axis))
                continue;
            int e[2];
            const int planes = extremes(d.n[set.axis], e);
            for (int p = 0; p < planes; ++p)
                for (int along : set.along)
                    forEachLine(d, set.axis, e[p], along, segment);
        }
        return 0;
    });
}

// ---------------------------------------------------------------------------
// Triangles, normals and texture coordinates.

void gridbuild::writePlaneTriangles(const GridClass &g, const Plane *planes, int count, float *w)
{
    // The caller provides w with room for 18 floats per quad.
    const Dims d = dims(g);
    for (int n = 0; n < count; ++n)
        forEachQuad(d, planes[n], [&](int, int, const std::ptrdiff_t *nodes) {
            for (int c = 0; c < 6; ++c)
                putVertex(w, g.xyz, nodes[c]);
        });
}

void gridbuild::buildPlaneTriangles(GridClass &g, const Plane *planes, int count)
{
    // Coordinates and colours belong to the triangles they were made for; the
    // display lists read as many as there are triangles, so stale ones of
    // another count must go (the model makes new ones when it shows them).
    std::free(g.texCoords);
    g.texCoords = nullptr;
    std::free(g.vertexColors);
    g.vertexColors = nullptr;
    // The surface of a 4 x 3 x 2 block has 12 + 6 + 4 = 22 quads, hence 132 vertices and 396
    // floats.
    g.triangleVertexCount = vertexCount(6 * quadTotal(dims(g), planes, count));
    if (g.triangleVertexCount == 0)
        throw errNoPoints;
    try {
        replaceArray(g.triangleVertices, 3 * std::size_t(g.triangleVertexCount));
    } catch (...) {
        // The count was set before the allocation, so it is taken back here lest it promise
        // vertices that do not exist.
        g.triangleVertexCount = 0;
        throw;
    }
    writePlaneTriangles(g, planes, count, g.triangleVertices);
}

void gridbuild::writePlaneTexCoords(const GridClass &g, const Plane *planes, int count, int function,
                                    float min, float max, int kind, float *w)
{
    const Dims d = dims(g);
    const double *values = functionValues(g, function, kind);
    float range = max - min;
    // When min equals max, dividing by 1 avoids 0/0, and a function constant at that value gets
    // coordinate 0.
    if (range == 0)
        range = 1.0f;
    // Values outside min..max are not clamped: with 10..20, 15 gives 0.5 and 25 gives 1.5.
    auto coord = [&](double v) { return float((v - min) / range); };
    for (int n = 0; n < count; ++n) {
        const Plane &pl = planes[n];
        forEachQuad(d, pl, [&](int u, int v, const std::ptrdiff_t *nodes) {
            if (!values) {
                std::fill(w, w + 6, 0.0f);
            } else if (kind == 2) {
                // A cell value colours its whole quad evenly. The last plane of a direction takes
                // the layer before it, so plane i = 3 of 4 nodes reads cell layer 2.
                std::fill(w, w + 6, coord(values[cellBehind(d, pl, u, v)]));
            } else {
                for (int c = 0; c < 6; ++c)
                    w[c] = coord(values[nodes[c]]);
            }
            // Moves on for quads without values too, which keeps w in step with the triangle
            // vertices.
            w += 6;
        });
    }
}

int GridClass::constructTriangles()
{
    const int result = guarded("constructTriangles", [this]() -> int {
        if (!hasValidShape())
            throw errUnknown;
        Plane planes[6];
        const int np = surfacePlanes(dims(*this), planes);
        buildPlaneTriangles(*this, planes, np);
        return 0;
    });
    // The normals are computed from the finished triangle vertices, so they can only follow a
    // successful build.
    if (result == 0)
        constructNormals();
    return result;
}

int GridClass::constructNormals()
{
    return guarded("constructNormals", [this]() -> int {
        std::free(triangleNormals);
        triangleNormals = nullptr;
        if (!triangleVertices || triangleVertexCount <= 0)
            return 0;
        replaceArray(triangleNormals, 3 * std::size_t(triangleVertexCount));
        // t counts vertices, three per triangle, so the second triangle has t = 3 and starts at
        // float 9.
        for (int t = 0; t + 2 < triangleVertexCount; t += 3) {
            const float *p = triangleVertices + 3 * std::size_t(t);
            float *n = triangleNormals + 3 * std::size_t(t);
            triangleNormalF(p, p + 3, p + 6, n);
            // All three corners share the normal of their triangle, which makes each triangle look
            // flat under lighting.
            std::memcpy(n + 3, n, 3 * sizeof(float));
            std::memcpy(n + 6, n, 3 * sizeof(float));
        }
        return 0;
    });
}

int GridClass::constructSurfaceTexCoords(int function, float min, float max, int kind)
{
    return guarded("constructSurfaceTexCoords", [&]() -> int {
        // The coordinates are sized by the current triangles, so those must be built first.
        if (triangleVertexCount <= 0)
            throw errNoPoints;
        replaceArray(texCoords, triangleVertexCount);
        const Dims d = dims(*this);
        Plane planes[6];
        // Unusable node counts give no planes, which leads to coordinates of 0 rather than an
        // error.
        const int np = sizesUsable(*this) ? surfacePlanes(d, planes) : 0;
        // Triangles of another shape (slices) get neutral coordinates rather
        // than a write past the array.
        if (np == 0 || 6 * quadTotal(d, planes, np) != triangleVertexCount)
            std::fill(texCoords, texCoords + triangleVertexCount, 0.0f);
        else
            writePlaneTexCoords(*this, planes, np, function, min, max, kind, texCoords);
        return 0;
    });
}
