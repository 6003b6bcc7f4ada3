#pragma once
// Small grids for the structured-zone tests.  Node (i, j, k) sits at
// (i, 10 j, 100 k), so every float coordinate a builder writes decodes back
// to the node it came from and a mix-up of directions cannot hide.

#include "model/gridclass.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace gridtest {

struct Shape
{
    int I, J, K;
};

inline std::ostream &operator<<(std::ostream &os, const Shape &s)
{
    return os << s.I << "x" << s.J << "x" << s.K;
}

// Blocks, sheets and lines in each direction and a single node.
inline const std::vector<Shape> &allShapes()
{
    static const std::vector<Shape> shapes = {{2, 2, 2}, {3, 4, 5}, {1, 4, 5}, {3, 1, 5}, {3, 4, 1},
                                              {5, 1, 1}, {1, 4, 1}, {1, 1, 5}, {1, 1, 1}};
    return shapes;
}

using Node = std::array<int, 3>;

inline Node decode(const float *p)
{
    return {int(std::lround(p[0])), int(std::lround(p[1] / 10)), int(std::lround(p[2] / 100))};
}

inline int nodeNumber(const Shape &s, const Node &n) { return n[0] + (n[1] + n[2] * s.J) * s.I; }

// A grid of the shape with its coordinates and, optionally, one vertex
// function (value = node number) and one cell function (value = cell number).
inline std::unique_ptr<GridClass> makeGrid(const Shape &s, bool withFunctions = false)
{
    auto g = std::make_unique<GridClass>();
    g->sizeI = s.I;
    g->sizeJ = s.J;
    g->sizeK = s.K;
    g->CountOfVertices = s.I * s.J * s.K;
    g->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * g->CountOfVertices));
    for (int k = 0; k < s.K; ++k)
        for (int j = 0; j < s.J; ++j)
            for (int i = 0; i < s.I; ++i)
                g->xyz[g->nodeIndex(i, j, k)] = {double(i), 10.0 * j, 100.0 * k};
    if (withFunctions) {
        g->vertexFunctionCount = 1;
        g->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
        g->vertexFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * g->CountOfVertices));
        for (int n = 0; n < g->CountOfVertices; ++n)
            g->vertexFunctions[0][n] = n;
        const int cells = g->cellCount();
        g->cellFunctionCount = 1;
        g->cellFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
        g->cellFunctions[0] = static_cast<double *>(std::malloc(sizeof(double) * cells));
        for (int c = 0; c < cells; ++c)
            g->cellFunctions[0][c] = c;
    }
    return g;
}

// Every float of the array has been written (the builders' arrays start as
// NaN while poisoning is on).
inline ::testing::AssertionResult allWritten(const float *a, long long n)
{
    if (n > 0 && !a)
        return ::testing::AssertionFailure() << "array missing for " << n << " floats";
    for (long long x = 0; x < n; ++x)
        if (std::isnan(a[x]))
            return ::testing::AssertionFailure() << "float " << x << " of " << n << " unwritten";
    return ::testing::AssertionSuccess();
}

// Turns NaN poisoning of new display arrays on for the test's lifetime.
struct Poison
{
    Poison() { GridClass::poisonNewArrays = true; }
    ~Poison() { GridClass::poisonNewArrays = false; }
};

// Grid segments as sorted node pairs; a multiset, since box edges are drawn
// once for each face they lie on.
using Segment = std::array<Node, 2>;
inline std::map<Segment, int> segmentsOf(const float *v, int vertexCount)
{
    std::map<Segment, int> m;
    for (int s = 0; s + 1 < vertexCount; s += 2) {
        Node a = decode(v + 3 * s), b = decode(v + 3 * s + 3);
        if (b < a)
            std::swap(a, b);
        ++m[{a, b}];
    }
    return m;
}

}  // namespace gridtest
