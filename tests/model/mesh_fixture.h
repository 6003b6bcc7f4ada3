#pragma once
// Small meshes for the unstructured-zone tests, built the way the readers
// fill them: malloc'd per-code arrays beside their counts.

#include "model/meshclass.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace meshtest {

struct Cell
{
    int code;
    std::vector<int> vertices;
    int material = 0;
};

template <typename T>
inline T *copyOut(const std::vector<T> &v)
{
    if (v.empty())
        return nullptr;
    T *p = static_cast<T *>(std::malloc(v.size() * sizeof(T)));
    std::memcpy(p, v.data(), v.size() * sizeof(T));
    return p;
}

// A mesh of the given points and cells; materials only when asked for.
inline std::unique_ptr<MeshClass> makeMesh(const std::vector<_DREAL3> &points, const std::vector<Cell> &cells,
                                           bool withMaterials = false)
{
    auto m = std::make_unique<MeshClass>();
    m->CountOfVertices = static_cast<int>(points.size());
    m->xyz = copyOut(points);
    std::map<int, std::vector<int>> verts, mats;
    for (const Cell &c : cells) {
        verts[c.code].insert(verts[c.code].end(), c.vertices.begin(), c.vertices.end());
        mats[c.code].push_back(c.material);
        m->cellCount[c.code]++;
    }
    m->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    if (withMaterials)
        m->cellMaterials = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    for (auto &[code, v] : verts) {
        m->cellVertices[code] = copyOut(v);
        if (withMaterials)
            m->cellMaterials[code] = copyOut(mats[code]);
    }
    return m;
}

// Vertex functions: values[f][v].
inline void setVertexFunctions(MeshClass &m, const std::vector<std::vector<double>> &values)
{
    m.vertexFunctionCount = static_cast<int>(values.size());
    m.vertexFunctions = static_cast<double **>(std::calloc(values.size(), sizeof(double *)));
    for (size_t f = 0; f < values.size(); ++f)
        m.vertexFunctions[f] = copyOut(values[f]);
    m.vertexFunctionFlags = static_cast<char *>(std::calloc(values.size(), 1));
}

// Cell functions of one code: rows[cell][f].
inline void setCellFunctions(MeshClass &m, int code, const std::vector<std::vector<double>> &rows)
{
    if (!m.cellFunctions)
        m.cellFunctions = static_cast<double **>(std::calloc(MeshClass::codeCount, sizeof(double *)));
    std::vector<double> flat;
    for (const auto &r : rows)
        flat.insert(flat.end(), r.begin(), r.end());
    std::free(m.cellFunctions[code]);
    m.cellFunctions[code] = copyOut(flat);
    m.cellFunctionCount = rows.empty() ? m.cellFunctionCount : static_cast<int>(rows[0].size());
}

// A per-code byte table as the selection and visibility fields hold it.
inline char **byteTable(const MeshClass &m, const std::map<int, std::vector<int>> &on)
{
    char **t = static_cast<char **>(std::calloc(MeshClass::codeCount, sizeof(char *)));
    for (int c = 0; c < MeshClass::codeCount; ++c)
        if (m.cellCount[c] > 0)
            t[c] = static_cast<char *>(std::calloc(m.cellCount[c], 1));
    for (const auto &[code, cells] : on)
        for (int k : cells)
            t[code][k] = 1;
    return t;
}

inline void freeByteTable(char **t)
{
    if (!t)
        return;
    for (int c = 0; c < MeshClass::codeCount; ++c)
        std::free(t[c]);
    std::free(t);
}

// The cells of one code whose byte is set.
inline std::vector<int> setCells(char **table, const MeshClass &m, int code)
{
    std::vector<int> out;
    for (int k = 0; table && table[code] && k < m.cellCount[code]; ++k)
        if (table[code][k])
            out.push_back(k);
    return out;
}

using Face = std::vector<int>;

// A face as a vertex set, so that rotated and reversed listings compare equal.
inline Face sorted(Face f)
{
    std::sort(f.begin(), f.end());
    return f;
}

// The display faces of size n as a multiset of vertex sets.
inline std::multiset<Face> faceSet(const MeshClass &m, int n)
{
    std::multiset<Face> out;
    for (int i = 0; i < m.faceCount[n]; ++i) {
        const int *e = m.faces[n] + i * (n + 3);
        out.insert(sorted(Face(e, e + n)));
    }
    return out;
}

// The cells of code n of a mesh as a multiset of vertex sets.
inline std::multiset<Face> cellSet(const MeshClass &m, int n)
{
    std::multiset<Face> out;
    const int per = MeshClass::verticesPerCell(n);
    for (int k = 0; k < m.cellCount[n]; ++k) {
        const int *v = m.cellVertices[n] + k * per;
        out.insert(sorted(Face(v, v + per)));
    }
    return out;
}

// Unit points of a box of nx x ny x nz hexahedra; point (i, j, k) is number
// i + (nx + 1) * (j + (ny + 1) * k).
inline std::vector<_DREAL3> blockPoints(int nx, int ny, int nz)
{
    std::vector<_DREAL3> p;
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                p.push_back({double(i), double(j), double(k)});
    return p;
}

// The hexahedra of that box: base 0, 1, 2, 3 counter-clockwise seen from
// above, top 4..7 above them.
inline std::vector<Cell> blockHexahedra(int nx, int ny, int nz)
{
    auto id = [&](int i, int j, int k) { return i + (nx + 1) * (j + (ny + 1) * k); };
    std::vector<Cell> cells;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                cells.push_back({108,
                                 {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k),
                                  id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1),
                                  id(i, j + 1, k + 1)}});
    return cells;
}

// The same box with every cube cut into six tetrahedra around its diagonal
// from (i, j, k) to (i + 1, j + 1, k + 1); neighbouring cubes cut their common
// square along the same diagonal, so every inner triangle is listed twice.
inline std::vector<Cell> blockTetrahedra(int nx, int ny, int nz)
{
    auto id = [&](int i, int j, int k) { return i + (nx + 1) * (j + (ny + 1) * k); };
    const int axes[6][3] = {{1, 2, 4}, {1, 4, 2}, {2, 1, 4}, {2, 4, 1}, {4, 1, 2}, {4, 2, 1}};
    std::vector<Cell> cells;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                auto corner = [&](int bits) { return id(i + (bits & 1), j + (bits >> 1 & 1), k + (bits >> 2 & 1)); };
                for (const auto &a : axes)
                    cells.push_back({101, {corner(0), corner(a[0]), corner(a[0] | a[1]), corner(7)}});
            }
    return cells;
}

}  // namespace meshtest
