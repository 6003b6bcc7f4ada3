// Structured zone: I/J/K slices (their triangles, points, lines and texture
// coordinates).  A slice index outside the node range counts as no slice, so
// every builder here agrees on which planes are shown.

#include "model/gridclass.h"

#include "model/gridbuild.h"

#include <QDebug>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace gridplanes;
using namespace gridbuild;

int GridClass::constructViewPointsIJK(int i, int j, int k)
{
    return guarded("constructViewPointsIJK", [&]() -> int {
        if (!hasValidShape())
            throw errUnknown;
        const Dims d = dims(*this);
        const int slice[3] = {i, j, k};
        long long count = 0;
        for (int axis = 0; axis < 3; ++axis)
            if (inside(slice[axis], d.n[axis]))
                count += (long long)d.n[kAxisU[axis]] * d.n[kAxisV[axis]];
        if (count == 0)
            throw errNoPoints;
        viewPointCount = 0;  // no count may outlive its array
        replaceArray(viewPointIds, count);
        releaseViewPoints();
        replaceArray(viewPoints, 3 * count);
        int *id = viewPointIds;
        double *w = viewPoints;
        // Slice i, then j, then k; the lower in-plane axis is the outer loop.
        for (int axis = 0; axis < 3; ++axis) {
            if (!inside(slice[axis], d.n[axis]))
                continue;
            const int au = std::min(kAxisU[axis], kAxisV[axis]);
            const int av = std::max(kAxisU[axis], kAxisV[axis]);
            for (int u = 0; u < d.n[au]; ++u)
                for (int v = 0; v < d.n[av]; ++v) {
                    const std::ptrdiff_t n = slice[axis] * d.s[axis] + u * d.s[au] + v * d.s[av];
                    *id++ = int(n);
                    *w++ = xyz[n].x;
                    *w++ = xyz[n].y;
                    *w++ = xyz[n].z;
                }
        }
        viewPointCount = int(count);
        if (w - viewPoints != 3 * count) {
            qDebug("points????");
            viewPointCount = int((w - viewPoints) / 3);
        }
        return 0;
    });
}

int GridClass::constructIntersectEdges(int i, int j, int k, int start)
{
    return guarded("constructIntersectEdges", [&]() -> int {
        if (!hasValidShape())
            throw errUnknown;
        const Dims d = dims(*this);
        const int slice[3] = {i, j, k};
        // Lines of slice i run along j then k, of slice j along i then k, of
        // slice k along i then j.
        constexpr int kAlong[3][2] = {{AxisJ, AxisK}, {AxisI, AxisK}, {AxisI, AxisJ}};
        const int old = edgeVertices ? std::max(edgeVertexCount, 0) : 0;
        long long added = 0;
        for (int axis = 0; axis < 3; ++axis)
            if (inside(slice[axis], d.n[axis]))
                added += 2 * (lineCount(d, axis, kAlong[axis][0]) + lineCount(d, axis, kAlong[axis][1]));
        if (added == 0) {
            edgeVertexCount = old;
            return 0;
        }
        const int total = vertexCount(old + added);
        float *grown = static_cast<float *>(std::realloc(edgeVertices, 3 * std::size_t(total) * sizeof(float)));
        if (!grown)
            throw errNoMemory;
        if (poisonNewArrays)
            std::fill(grown + 3 * std::size_t(old), grown + 3 * std::size_t(total),
                      std::numeric_limits<float>::quiet_NaN());
        edgeVertices = grown;
        edgeVertexCount = total;
        // The caller passes where the new lines go (three floats per vertex
        // already held); anything else would leave a gap or run past the end.
        const long long from = (start >= 0 && start <= 3LL * old) ? start : 3LL * old;
        float *w = edgeVertices + from;
        auto segment = [&](std::ptrdiff_t a, std::ptrdiff_t b) {
            putVertex(w, xyz, a);
            putVertex(w, xyz, b);
        };
        for (int axis = 0; axis < 3; ++axis) {
            if (!inside(slice[axis], d.n[axis]))
                continue;
            for (int along : kAlong[axis])
                forEachLine(d, axis, slice[axis], along, segment);
        }
        return 0;
    });
}

int GridClass::intersectIJK(int i, int j, int k)
{
    const int result = guarded("intersectIJK", [&]() -> int {
        if (!hasValidShape())
            throw errUnknown;
        Plane planes[3];
        const int np = slicePlanes(dims(*this), i, j, k, planes);
        buildPlaneTriangles(*this, planes, np);
        return 0;
    });
    if (result == 0) {
        constructNormals();
        constructViewPointsIJK(i, j, k);
    }
    return result;
}

int GridClass::constructSliceTexCoords(int function, float min, float max, int i, int j, int k, int kind)
{
    if (triangleVertexCount <= 0)
        return errNoPoints;
    std::free(texCoords);
    texCoords = nullptr;
    try {
        texCoords = newArray<float>(triangleVertexCount);
    } catch (...) {
        return errNoMemory;
    }
    Plane planes[3];
    const int np = hasValidShape() ? slicePlanes(dims(*this), i, j, k, planes) : 0;
    if (np == 0 || 6 * quadTotal(dims(*this), planes, np) != triangleVertexCount)
        std::fill(texCoords, texCoords + triangleVertexCount, 0.0f);
    else
        writePlaneTexCoords(*this, planes, np, function, min, max, kind, texCoords);
    return 0;
}
