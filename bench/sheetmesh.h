#pragma once
// The triangle sheet the reader and writer benchmarks measure on.  Apart
// from benchutil.h because it takes Qt's headers, which VTK's must precede.

#include <array>
#include <vector>

#include "formats/meshbuild.h"
#include "model/meshclass.h"

namespace orvix::bench {

// A sheet of n x n vertices at point(i, j), row j after row j - 1, each
// square of four neighbouring vertices cut into two triangles: 2 (n-1)^2.
template <typename Point>
MeshClass *triangleSheet(int n, Point point)
{
    std::vector<double> xyz;
    xyz.reserve(size_t(n) * n * 3);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::array<double, 3> p = point(i, j);
            xyz.insert(xyz.end(), p.begin(), p.end());
        }
    std::vector<int> corners;
    corners.reserve(size_t(n - 1) * (n - 1) * 6);
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = i + j * n;
            corners.insert(corners.end(), {a, a + 1, a + n + 1, a, a + n + 1, a + n});
        }
    auto *mesh = new MeshClass;
    orvix::test::setVertices(mesh, xyz);
    orvix::test::addCells(mesh, 3, corners);
    return mesh;
}

}  // namespace orvix::bench
