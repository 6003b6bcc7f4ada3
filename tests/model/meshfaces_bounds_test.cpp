// Display arrays never describe more than their source holds: a face table
// that outlived a shrink of the vertices gives triangles only for the faces
// still inside the vertex array, and a grid's texture coordinates or colours
// never outlive the triangles they were made for.

#include "grid_fixture.h"
#include "mesh_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

using namespace meshtest;

namespace {

TEST(MeshFaceBounds, FacesPastTheVertexArrayGiveNoTrianglesEdgesOrPoints)
{
    // Two triangles; the second loses vertex 3 when the array shrinks after
    // the faces were built (as an edit that drops vertices leaves them).
    auto m = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                      {{3, {0, 1, 2}}, {3, {1, 3, 2}}});
    m->viewState.faceMode = 1;
    ASSERT_EQ(m->constructFaces({}), 0);
    ASSERT_EQ(m->faceCount[3], 2);
    struct Case
    {
        const char *name;
        int badIndex;  // written over the second face's vertex 3
        bool smooth;
    };
    // Entries are three vertices, material, code, cell: the second face's
    // vertices start at 6.
    int *slot = std::find(m->faces[3] + 6, m->faces[3] + 9, 3);
    ASSERT_NE(slot, m->faces[3] + 9);
    m->CountOfVertices = 3;
    for (const Case &c : {Case{"shrunk", 3, false}, Case{"shrunk smooth", 3, true},
                          Case{"negative", -1, false}, Case{"far", 1 << 30, true}}) {
        SCOPED_TRACE(c.name);
        *slot = c.badIndex;
        ASSERT_EQ(m->constructColoredTriangles(-1, 0, 1, c.smooth, 0), 0);
        ASSERT_EQ(m->triangleVertexCount, 3);
        EXPECT_EQ(m->triangleCells[0], 3);
        EXPECT_EQ(m->triangleCells[1], 0);
        std::set<std::pair<float, float>> corners;
        for (int v = 0; v < 3; ++v)
            corners.insert({m->triangleVertices[3 * v], m->triangleVertices[3 * v + 1]});
        EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{0, 0}, {1, 0}, {0, 1}}));
        m->ensureEdges();
        EXPECT_EQ(m->edgeVertexCount, 6);
        EXPECT_EQ(m->viewPointCount, 3);
    }
}

// With every face past the shrunk array there is nothing to draw: no
// triangle arrays at all, as for a mesh without faces.
TEST(MeshFaceBounds, NoFaceInsideTheVertexArrayLeavesNoTriangleArrays)
{
    auto m = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{3, {1, 3, 2}}, {3, {3, 1, 0}}});
    m->viewState.faceMode = 1;
    ASSERT_EQ(m->constructFaces({}), 0);
    m->CountOfVertices = 3;
    for (bool smooth : {false, true}) {
        ASSERT_EQ(m->constructColoredTriangles(-1, 0, 1, smooth, 0), 0);
        EXPECT_EQ(m->triangleVertexCount, 0);
        EXPECT_EQ(m->triangleVertices, nullptr);
        EXPECT_EQ(m->triangleNormals, nullptr);
        EXPECT_EQ(m->triangleCells, nullptr);
    }
}

// Triangles rebuilt with another count leave no texture coordinates or
// colours of the old count behind for the display lists to read.
TEST(GridDisplayBounds, TriangleRebuildDropsArraysOfTheOldTriangles)
{
    using namespace gridtest;
    auto g = makeGrid({4, 4, 4}, true);
    ASSERT_EQ(g->intersectIJK(1, -1, -1), 0);
    ASSERT_EQ(g->constructSliceTexCoords(0, 0, 63, 1, -1, -1, 1), 0);
    const int sliceVertices = g->triangleVertexCount;
    ASSERT_NE(g->texCoords, nullptr);
    struct Step
    {
        const char *name;
        int (*rebuild)(GridClass &);
    };
    const Step steps[] = {
        {"surface", [](GridClass &z) { return z.constructTriangles(); }},
        {"slices", [](GridClass &z) { return z.intersectIJK(1, 2, 3); }},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(g->texCoords, nullptr);
        g->vertexColors = static_cast<unsigned char *>(std::malloc(4 * size_t(g->triangleVertexCount)));
        ASSERT_EQ(s.rebuild(*g), 0);
        EXPECT_NE(g->triangleVertexCount, sliceVertices);
        EXPECT_EQ(g->texCoords, nullptr);
        EXPECT_EQ(g->vertexColors, nullptr);
        ASSERT_EQ(g->constructSurfaceTexCoords(0, 0, 63, 1), 0);
    }
}

}  // namespace
