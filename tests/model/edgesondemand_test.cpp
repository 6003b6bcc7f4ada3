// Edges left for when they are wanted: a mesh that builds them on demand
// shows and counts exactly the edges it would have built at once, as soon as
// anything turns them on, through every road that builds the display.

#include "mesh_fixture.h"

#include "common/glcontext.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using meshtest::Cell;
using meshtest::makeMesh;

// A strip of quadrilaterals and triangles sharing vertices, and the same
// number of faces each on vertices of its own (as sections make them).
std::unique_ptr<MeshClass> shared()
{
    std::vector<_DREAL3> points;
    for (int i = 0; i < 6; ++i)
        points.push_back({double(i), double(i % 2), 0.1 * i});
    return makeMesh(points, {{4, {0, 1, 3, 2}}, {3, {2, 3, 4}}, {3, {3, 5, 4}}});
}

std::unique_ptr<MeshClass> privateRings()
{
    std::vector<_DREAL3> points;
    for (int i = 0; i < 10; ++i)
        points.push_back({double(i), double(i % 3), 0.2 * i});
    return makeMesh(points, {{3, {0, 1, 2}}, {4, {3, 4, 5, 6}}, {3, {7, 8, 9}}});
}

std::vector<float> edgesOf(const MeshClass &m)
{
    return m.edgeVertices ? std::vector<float>(m.edgeVertices, m.edgeVertices + 3 * m.edgeVertexCount)
                          : std::vector<float>();
}

std::vector<float> trianglesOf(const MeshClass &m)
{
    return std::vector<float>(m.triangleVertices, m.triangleVertices + 3 * m.triangleVertexCount);
}

struct Road {
    const char *name;
    // Turns the edges on for a model holding the mesh.
    std::function<void(ModelClass &)> show;
};

TEST(EdgesOnDemand, EveryRoadThatShowsThemBuildsTheSameEdges)
{
    orvix::test::gl();
    const Road roads[] = {
        {"model edge mode", [](ModelClass &m) { m.setEdgeMode(edgeSurface); }},
        {"model lists", [](ModelClass &m) {
             m.viewState.edgeMode = edgeSurface;
             m.buildDisplayLists();
         }},
        // What an in-place cut does: the zone's own lists, its own switch.
        {"zone lists", [](ModelClass &m) {
             MeshClass *mesh = m.meshes[0];
             mesh->viewState.edgeMode = edgeContour;
             mesh->buildDisplayLists(0, mesh->viewPoints, mesh->viewPointCount, false);
             EXPECT_TRUE(glIsList(mesh->displayListBase + 1));
         }},
    };
    for (auto make : {shared, privateRings}) {
        auto eager = make();
        ASSERT_EQ(0, eager->prepare());
        ASSERT_EQ(0, eager->constructFaces({}));
        eager->constructColoredTriangles(-1, 0, 1, false, 0);
        ASSERT_GT(eager->edgeVertexCount, 0);
        for (const Road &road : roads) {
            SCOPED_TRACE(road.name);
            ModelClass model;
            model.displayListBase = 400;
            model.meshes = {make().release()};
            MeshClass *lazy = model.meshes[0];
            lazy->edgesOnDemand = true;
            ASSERT_EQ(0, model.prepareData());
            model.rebuildColoring = true;
            model.buildDisplayLists();
            // Nothing built while the edges are off; the rest is as before.
            EXPECT_TRUE(lazy->edgesPending);
            EXPECT_EQ(0, lazy->edgeVertexCount);
            EXPECT_EQ(nullptr, lazy->edgeVertices);
            EXPECT_FALSE(glIsList(400 + 1));
            EXPECT_EQ(trianglesOf(*eager), trianglesOf(*lazy));
            EXPECT_EQ(eager->viewPointCount, lazy->viewPointCount);

            road.show(model);
            EXPECT_FALSE(lazy->edgesPending);
            EXPECT_EQ(eager->edgeVertexCount, lazy->edgeVertexCount);
            EXPECT_EQ(edgesOf(*eager), edgesOf(*lazy));
        }
    }
}

// A copy keeps the promise: its edges come when wanted, from its own faces.
TEST(EdgesOnDemand, CloneOfAPendingMeshBuildsItsEdgesWhenAsked)
{
    auto eager = shared();
    ASSERT_EQ(0, eager->prepare());
    ASSERT_EQ(0, eager->constructFaces({}));
    eager->constructColoredTriangles(-1, 0, 1, false, 0);

    auto lazy = shared();
    lazy->edgesOnDemand = true;
    ASSERT_EQ(0, lazy->prepare());
    ASSERT_EQ(0, lazy->constructFaces({}));
    lazy->constructColoredTriangles(-1, 0, 1, false, 0);
    std::unique_ptr<MeshClass> copy(lazy->clone());
    EXPECT_TRUE(copy->edgesPending);
    copy->ensureEdges();
    EXPECT_EQ(edgesOf(*eager), edgesOf(*copy));
    // Built once: asking again changes nothing.
    const float *built = copy->edgeVertices;
    copy->ensureEdges();
    EXPECT_EQ(built, copy->edgeVertices);
}

}  // namespace
