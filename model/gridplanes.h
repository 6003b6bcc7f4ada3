#pragma once
// Internal to the grid code: node planes of a structured zone and the walk
// over their quads.  Every builder that writes per-quad data (triangles,
// normals, texture coordinates) and every reader of that data (the pick from
// a triangle back to its cell) goes through the same plane lists, so the
// order of the quads is defined in one place only.

#include <algorithm>
#include <cstddef>

namespace gridplanes {

enum Axis { AxisI = 0, AxisJ = 1, AxisK = 2 };

// In-plane axes of the plane normal to each axis: u is the outer loop, v the
// inner one.
constexpr int kAxisU[3] = {AxisJ, AxisI, AxisI};
constexpr int kAxisV[3] = {AxisK, AxisK, AxisJ};

// Two triangles per quad as (du, dv) corner offsets.  The i planes wind the
// other way round than the j and k planes; the minimum and maximum plane of a
// direction share one winding.
constexpr int kPatternI[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
constexpr int kPatternJK[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};

struct Dims
{
    int n[3];            // node counts I, J, K
    std::ptrdiff_t s[3]; // node strides 1, I, I*J

    Dims(int I, int J, int K) : n{I, J, K}, s{1, I, std::ptrdiff_t(I) * J} {}
    int cells(int axis) const { return n[axis] > 1 ? n[axis] - 1 : 1; }
};

struct Plane
{
    int axis;
    int p; // node index along axis
};

inline bool inside(int p, int n) { return p >= 0 && p < n; }

// The cell layer behind node plane p of a direction with n nodes: the last
// plane takes the layer before it, and a one-node direction has layer 0.
inline int cellLayer(int p, int n) { return std::min(p, std::max(n - 2, 0)); }

inline long long quadCount(const Dims &d, const Plane &pl)
{
    const int nu = d.n[kAxisU[pl.axis]];
    const int nv = d.n[kAxisV[pl.axis]];
    if (nu < 2 || nv < 2)
        return 0;
    return (long long)(nu - 1) * (nv - 1);
}

// The planes of the outer surface in drawing order: k = 0, k = K-1, j = 0,
// j = J-1, i = 0, i = I-1, the maximum plane only where it differs.
inline int surfacePlanes(const Dims &d, Plane out[6])
{
    int c = 0;
    for (int axis : {AxisK, AxisJ, AxisI}) {
        out[c++] = {axis, 0};
        if (d.n[axis] > 1)
            out[c++] = {axis, d.n[axis] - 1};
    }
    return c;
}

// The slices inside their node ranges in drawing order: k, then j, then i.
inline int slicePlanes(const Dims &d, int i, int j, int k, Plane out[3])
{
    const int slice[3] = {i, j, k};
    int c = 0;
    for (int axis : {AxisK, AxisJ, AxisI})
        if (inside(slice[axis], d.n[axis]))
            out[c++] = {axis, slice[axis]};
    return c;
}

inline long long quadTotal(const Dims &d, const Plane *planes, int count)
{
    long long q = 0;
    for (int n = 0; n < count; ++n)
        q += quadCount(d, planes[n]);
    return q;
}

// Calls fn(u, v, nodes) for every quad (u, v) with u0 <= u < u1 and
// v0 <= v < v1 of the plane, u outer and v inner, where nodes holds the six
// vertex indices of its two triangles.
template <class Fn>
void forEachQuadIn(const Dims &d, const Plane &pl, int u0, int u1, int v0, int v1, Fn fn)
{
    const int au = kAxisU[pl.axis], av = kAxisV[pl.axis];
    const auto &pattern = pl.axis == AxisI ? kPatternI : kPatternJK;
    std::ptrdiff_t offset[6];
    for (int c = 0; c < 6; ++c)
        offset[c] = pattern[c][0] * d.s[au] + pattern[c][1] * d.s[av];
    const std::ptrdiff_t base = pl.p * d.s[pl.axis];
    std::ptrdiff_t nodes[6];
    for (int u = u0; u < u1; ++u) {
        for (int v = v0; v < v1; ++v) {
            const std::ptrdiff_t at = base + u * d.s[au] + v * d.s[av];
            for (int c = 0; c < 6; ++c)
                nodes[c] = at + offset[c];
            fn(u, v, nodes);
        }
    }
}

// The same over the whole plane.
template <class Fn>
void forEachQuad(const Dims &d, const Plane &pl, Fn fn)
{
    const int nu = d.n[kAxisU[pl.axis]], nv = d.n[kAxisV[pl.axis]];
    if (nu < 2 || nv < 2)
        return;
    forEachQuadIn(d, pl, 0, nu - 1, 0, nv - 1, fn);
}

// The cell index behind quad (u, v) of a plane.
inline std::ptrdiff_t cellBehind(const Dims &d, const Plane &pl, int u, int v)
{
    int c[3];
    c[pl.axis] = cellLayer(pl.p, d.n[pl.axis]);
    c[kAxisU[pl.axis]] = u;
    c[kAxisV[pl.axis]] = v;
    return c[0] + (c[1] + std::ptrdiff_t(c[2]) * d.cells(AxisJ)) * d.cells(AxisI);
}

// The extreme node indices of a direction: 0 and N-1, or 0 alone.
inline int extremes(int n, int out[2])
{
    out[0] = 0;
    out[1] = n - 1;
    return n > 1 ? 2 : 1;
}

// Grid lines inside node plane (axis = p) that run along `along`.
inline long long lineCount(const Dims &d, int axis, int along)
{
    const int across = 3 - axis - along;
    if (d.n[along] < 2)
        return 0;
    return (long long)(d.n[along] - 1) * d.n[across];
}

// Calls fn(a, b) for each segment of those lines, the lower-numbered axis of
// the two in the outer loop.
template <class Fn>
void forEachLine(const Dims &d, int axis, int p, int along, Fn fn)
{
    const int across = 3 - axis - along;
    const int outer = std::min(across, along), inner = std::max(across, along);
    int limit[3] = {0, 0, 0};
    limit[along] = d.n[along] - 1;
    limit[across] = d.n[across];
    int c[3];
    c[axis] = p;
    for (c[outer] = 0; c[outer] < limit[outer]; ++c[outer]) {
        for (c[inner] = 0; c[inner] < limit[inner]; ++c[inner]) {
            const std::ptrdiff_t a = c[0] * d.s[0] + c[1] * d.s[1] + c[2] * d.s[2];
            fn(a, a + d.s[along]);
        }
    }
}

}  // namespace gridplanes
