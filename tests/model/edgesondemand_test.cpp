// Edges left for when they are wanted: every mesh, loaded or derived,
// builds them on demand, and shows and counts exactly the edges it would have
// built at once, as soon as anything turns them on, through every road that
// builds the display.

#include "cuts_fixture.h"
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

// The display of `m` with its edges built at once, as a mesh asking for
// eager edges gets them.
void buildEager(MeshClass &m)
{
    m.edgesOnDemand = false;
    m.constructColoredTriangles(-1, 0, 1, false, 0);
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
        buildEager(*eager);
        ASSERT_GT(eager->edgeVertexCount, 0);
        for (const Road &road : roads) {
            SCOPED_TRACE(road.name);
            ModelClass model;
            model.displayListBase = 400;
            model.meshes = {make().release()};
            MeshClass *lazy = model.meshes[0];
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
    buildEager(*eager);

    auto lazy = shared();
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


// The models the cuts and isosurfaces make: sections whose polygons own
// their vertices, and hexahedra sharing theirs.
struct Derive {
    const char *name;
    std::function<int(ModelClass &, ModelClass *&, int base)> make;
};

const Derive derivations[] = {
    {"section", [](ModelClass &m, ModelClass *&r, int base) {
         return m.setSmoothIntersection({3.3, 2.6, 2.4}, {0.6, 0.7, -0.39}, r, &m, base, true);
     }},
    {"section with cells", [](ModelClass &m, ModelClass *&r, int base) {
         return m.setSmoothIntersection({3.3, 2.6, 2.4}, {0.6, 0.7, -0.39}, r, &m, base, false);
     }},
    {"isosurface", [](ModelClass &m, ModelClass *&r, int base) {
         float value = 2.2f;
         return m.createIsosurfaces(&value, 1, r, &m, base);
     }},
    {"cube cut", [](ModelClass &m, ModelClass *&r, int base) {
         return m.setCubesIntersection(false, {3.3, 2.6, 2.4}, {0.6, 0.7, -0.39}, r, &m, base, true, false);
     }},
};

std::unique_ptr<ModelClass> derivedSource()
{
    const cuttest::Field sphere = [](const _DREAL3 &p) {
        return std::sqrt((p.x - 3.1) * (p.x - 3.1) + (p.y - 2.9) * (p.y - 2.9) + (p.z - 2.2) * (p.z - 2.2));
    };
    return cuttest::makeModel({cuttest::makeGrid(8, 7, 6, cuttest::lattice, {sphere}, 1)}, 1, 1);
}

// A derived model builds no edges while they are off, and draws, once shown,
// the very edges an eager build of its faces gives; made from a model whose
// edges are on, it has them from the start.
TEST(EdgesOnDemand, DerivedModelsDrawTheEdgesOfAnEagerBuild)
{
    orvix::test::gl();
    constexpr int base = 600;
    for (const Derive &d : derivations) {
        SCOPED_TRACE(d.name);
        for (bool shownBefore : {false, true}) {
            SCOPED_TRACE(shownBefore ? "edges on at the cut" : "edges turned on later");
            auto source = derivedSource();
            source->setEdgeMode(shownBefore ? edgeSurface : edgeNone);
            ModelClass *result = nullptr;
            ASSERT_EQ(0, d.make(*source, result, base));
            ASSERT_NE(nullptr, result);
            std::unique_ptr<ModelClass> owned(result);
            source->children.removeAll(result);
            ASSERT_FALSE(result->meshes.isEmpty());
            for (MeshClass *mesh : result->meshes) {
                EXPECT_EQ(shownBefore, !mesh->edgesPending);
                EXPECT_EQ(shownBefore, mesh->edgeVertexCount > 0);
                EXPECT_EQ(shownBefore, bool(glIsList(mesh->displayListBase + 1)));
            }
            if (!shownBefore)
                result->setEdgeMode(edgeSurface);
            result->buildDisplayLists();
            for (MeshClass *mesh : result->meshes) {
                std::unique_ptr<MeshClass> eager(mesh->clone());
                buildEager(*eager);
                ASSERT_GT(eager->edgeVertexCount, 0);
                EXPECT_FALSE(mesh->edgesPending);
                EXPECT_EQ(edgesOf(*eager), edgesOf(*mesh));
                EXPECT_TRUE(glIsList(mesh->displayListBase + 1));
            }
        }
    }
}

}  // namespace
