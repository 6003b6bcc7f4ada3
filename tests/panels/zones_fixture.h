#pragma once
// Small meshes and grids built in memory for the zone, slice, primitive and
// neighbour panels, added to a running main window.

#include "view/viewcommands_fixture.h"

#include <QListWidget>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/gridclass.h"
#include "model/meshclass.h"

namespace orvix::test {

struct CellBlock {
    int code;
    std::vector<int> vertices;  // verticesPerCell(code) per cell
};

// A mesh over the points with the given cells.
inline MeshClass *meshOf(const std::vector<_DREAL3> &points, const std::vector<CellBlock> &blocks,
                         const QString &name = QString(), int zoneId = 0)
{
    auto *mesh = new MeshClass;
    mesh->name = name;
    mesh->zoneId = zoneId;
    mesh->CountOfVertices = int(points.size());
    mesh->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * points.size()));
    std::memcpy(mesh->xyz, points.data(), sizeof(_DREAL3) * points.size());
    mesh->cellVertices = static_cast<int **>(std::calloc(MeshClass::codeCount, sizeof(int *)));
    for (const CellBlock &b : blocks) {
        mesh->cellCount[b.code] = int(b.vertices.size()) / MeshClass::verticesPerCell(b.code);
        mesh->cellVertices[b.code] = static_cast<int *>(std::malloc(sizeof(int) * b.vertices.size()));
        std::memcpy(mesh->cellVertices[b.code], b.vertices.data(), sizeof(int) * b.vertices.size());
    }
    return mesh;
}

// A unit cube (vertices 0-7) and, beside it, a strip of four triangles
// (vertices 8-13).
inline const std::vector<_DREAL3> &cubeAndStrip()
{
    static const std::vector<_DREAL3> points = {
        {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
        {2, 0, 0}, {3, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 0, 0}, {4, 1, 0}};
    return points;
}

inline const CellBlock &stripTriangles()
{
    static const CellBlock block = {3, {8, 9, 10, 9, 11, 10, 9, 12, 11, 12, 13, 11}};
    return block;
}

inline const CellBlock &oneHexahedron()
{
    static const CellBlock block = {108, {0, 1, 2, 3, 4, 5, 6, 7}};
    return block;
}

// A square of two triangles, for zones that only need to exist.
inline MeshClass *squareOf(const QString &name, int zoneId, double dx = 0)
{
    return meshOf({{dx, 0, 0}, {dx + 1, 0, 0}, {dx + 1, 1, 0}, {dx, 1, 0}}, {{3, {0, 1, 2, 0, 2, 3}}}, name,
                  zoneId);
}

// ni x nj x nk nodes on the unit lattice, moved by dx along x.
inline GridClass *latticeOf(int ni, int nj, int nk, double dx = 0, const QString &name = QString(), int zoneId = 0)
{
    auto *grid = new GridClass;
    grid->name = name;
    grid->zoneId = zoneId;
    grid->sizeI = ni;
    grid->sizeJ = nj;
    grid->sizeK = nk;
    grid->CountOfVertices = ni * nj * nk;
    grid->xyz = static_cast<_DREAL3 *>(std::malloc(sizeof(_DREAL3) * grid->CountOfVertices));
    for (int k = 0; k < nk; ++k)
        for (int j = 0; j < nj; ++j)
            for (int i = 0; i < ni; ++i)
                grid->xyz[grid->nodeIndex(i, j, k)] = {dx + i, double(j), double(k)};
    return grid;
}

inline ModelClass *modelOf(const QList<MeshClass *> &meshes, const QList<GridClass *> &grids = {})
{
    auto *model = new ModelClass;
    model->name = QStringLiteral("zones");
    model->meshes = meshes;
    model->grids = grids;
    return model;
}

class ZonePanelsFixture : public ViewCommandsFixture
{
protected:
    // Adds the model and makes it the active one.
    ModelClass *add(ModelClass *m)
    {
        EXPECT_EQ(addToView(view(), m), 0);
        return m;
    }

    // The panels are the main window's children, as the window would make
    // them; the window deletes them.
    template <typename Panel>
    Panel *panel()
    {
        return new Panel(window, view());
    }

    static QStringList texts(const QList<QListWidgetItem *> &items)
    {
        QStringList out;
        for (const QListWidgetItem *item : items)
            out << item->text();
        return out;
    }
};

}  // namespace orvix::test
