#pragma once
// Small hand-made zones for the model tests.  The display arrays are filled
// here directly, so drawing and picking are checked without depending on the
// face builders.

#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace modeltest {

template <typename T>
T *copyOf(const std::vector<T> &values)
{
    T *out = static_cast<T *>(malloc(sizeof(T) * (values.empty() ? 1 : values.size())));
    if (!values.empty())
        memcpy(out, values.data(), sizeof(T) * values.size());
    return out;
}

// Vertex functions of a zone, values[f][v], with zero flags.
inline void addVertexFunctions(BasicClass *zone, const std::vector<std::vector<double>> &values)
{
    zone->vertexFunctionCount = int(values.size());
    zone->vertexFunctions = static_cast<double **>(calloc(values.size(), sizeof(double *)));
    zone->vertexFunctionFlags = static_cast<char *>(calloc(values.size(), 1));
    for (size_t f = 0; f < values.size(); ++f)
        zone->vertexFunctions[f] = copyOf(values[f]);
}

// A mesh of triangles (code 3) over the given vertices, with every vertex a
// view point and one display triangle per cell.
inline MeshClass *triangleMesh(const std::vector<_DREAL3> &points, const std::vector<int> &triangles)
{
    MeshClass *mesh = new MeshClass();
    mesh->CountOfVertices = int(points.size());
    mesh->xyz = copyOf(points);
    mesh->cellVertices = static_cast<int **>(calloc(cellTypeCount, sizeof(int *)));
    mesh->cellCount[3] = int(triangles.size() / 3);
    mesh->cellVertices[3] = copyOf(triangles);
    std::vector<float> tri;
    std::vector<int> cells;
    for (size_t t = 0; t < triangles.size() / 3; ++t) {
        for (int c = 0; c < 3; ++c) {
            const _DREAL3 &p = points[triangles[3 * t + c]];
            tri.insert(tri.end(), {float(p.x), float(p.y), float(p.z)});
        }
        cells.insert(cells.end(), {3, int(t)});
    }
    mesh->triangleVertices = copyOf(tri);
    mesh->triangleVertexCount = int(tri.size() / 3);
    mesh->triangleCells = copyOf(cells);
    std::vector<double> view;
    std::vector<int> ids;
    for (size_t v = 0; v < points.size(); ++v) {
        view.insert(view.end(), {points[v].x, points[v].y, points[v].z});
        ids.push_back(int(v));
    }
    mesh->viewPoints = copyOf(view);
    mesh->viewPointIds = copyOf(ids);
    mesh->viewPointCount = int(points.size());
    return mesh;
}

// One square [x0, x0 + size] x [y0, y0 + size] at depth z, as two triangles.
inline MeshClass *squareMesh(double x0, double y0, double size, double z = 0)
{
    return triangleMesh({{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z},
                         {x0, y0 + size, z}},
                        {0, 1, 2, 0, 2, 3});
}

// A sheet grid of i x j nodes on the plane z, spacing `step`, from (x0, y0).
inline GridClass *sheetGrid(int ni, int nj, double x0, double y0, double step, double z = 0)
{
    GridClass *grid = new GridClass();
    grid->sizeI = ni;
    grid->sizeJ = nj;
    grid->sizeK = 1;
    grid->CountOfVertices = ni * nj;
    grid->xyz = static_cast<_DREAL3 *>(malloc(sizeof(_DREAL3) * ni * nj));
    for (int j = 0; j < nj; ++j)
        for (int i = 0; i < ni; ++i)
            grid->xyz[i + j * ni] = {x0 + i * step, y0 + j * step, z};
    return grid;
}

}  // namespace modeltest
