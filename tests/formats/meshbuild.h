#pragma once
// Small zones built in memory for the format tests, with the same malloc'd
// arrays the readers make, so the zones' own free releases them.

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/gridclass.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace orvix::test {

inline void setVertices(BasicClass *zone, const std::vector<double> &xyz)
{
    zone->CountOfVertices = int(xyz.size() / 3);
    zone->xyz = static_cast<_DREAL3 *>(std::malloc(xyz.size() * sizeof(double) + 1));
    for (size_t i = 0; i < xyz.size(); ++i)
        (&zone->xyz[0].x)[i] = xyz[i];
}

// Vertices 0..n-1 at (i, i*i, -i).
inline std::vector<double> numberedPoints(int n)
{
    std::vector<double> xyz;
    for (int i = 0; i < n; ++i)
        xyz.insert(xyz.end(), {double(i), double(i * i), double(-i)});
    return xyz;
}

// Adds cells of one code; materials are optional (empty: none for the code).
inline void addCells(MeshClass *mesh, int code, const std::vector<int> &corners,
                     const std::vector<int> &materials = {})
{
    if (!mesh->cellVertices)
        mesh->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    const int per = MeshClass::verticesPerCell(code);
    mesh->cellCount[code] = int(corners.size()) / per;
    mesh->cellVertices[code] = static_cast<int *>(std::malloc(corners.size() * sizeof(int) + 1));
    std::copy(corners.begin(), corners.end(), mesh->cellVertices[code]);
    if (materials.empty())
        return;
    if (!mesh->cellMaterials)
        mesh->cellMaterials = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    mesh->cellMaterials[code] = static_cast<int *>(std::malloc(materials.size() * sizeof(int)));
    std::copy(materials.begin(), materials.end(), mesh->cellMaterials[code]);
}

// Appends a vertex function with these values (one per vertex) and flag.
inline void addVertexFunction(BasicClass *zone, const std::vector<double> &values, char flag = 0)
{
    const int f = zone->vertexFunctionCount++;
    zone->vertexFunctions = static_cast<double **>(std::realloc(zone->vertexFunctions, sizeof(double *) * (f + 1)));
    zone->vertexFunctionFlags = static_cast<char *>(std::realloc(zone->vertexFunctionFlags, size_t(f) + 1));
    zone->vertexFunctions[f] = static_cast<double *>(std::malloc(sizeof(double) * values.size() + 1));
    std::copy(values.begin(), values.end(), zone->vertexFunctions[f]);
    zone->vertexFunctionFlags[f] = flag;
}

inline MeshClass *meshOf(int vertexCount, int code, const std::vector<int> &corners,
                         const std::vector<int> &materials = {})
{
    auto *mesh = new MeshClass;
    setVertices(mesh, numberedPoints(vertexCount));
    addCells(mesh, code, corners, materials);
    return mesh;
}

// A block of I x J x K nodes at integer positions.
inline GridClass *gridOf(int I, int J, int K)
{
    auto *grid = new GridClass;
    grid->sizeI = I;
    grid->sizeJ = J;
    grid->sizeK = K;
    std::vector<double> xyz;
    for (int k = 0; k < K; ++k)
        for (int j = 0; j < J; ++j)
            for (int i = 0; i < I; ++i)
                xyz.insert(xyz.end(), {double(i), double(j), double(k)});
    setVertices(grid, xyz);
    return grid;
}

// A model that owns the given zones.
inline std::unique_ptr<ModelClass> modelOf(std::initializer_list<MeshClass *> meshes,
                                           std::initializer_list<GridClass *> grids = {})
{
    auto model = std::make_unique<ModelClass>();
    for (MeshClass *m : meshes)
        model->meshes.append(m);
    for (GridClass *g : grids)
        model->grids.append(g);
    return model;
}

}  // namespace orvix::test
