// The view points of a section: every vertex, in order, which the mesh
// keeps as its vertices themselves.  Whatever replaces or copies the
// vertices must leave view points that are still the right points.
#include "cuts_fixture.h"

#include <cstring>

using namespace cuttest;

namespace {

// The view points are the vertices, one for one.
void expectViewPointsAreVertices(const MeshClass &mesh)
{
    ASSERT_NE(mesh.viewPoints, nullptr);
    ASSERT_EQ(mesh.viewPointCount, mesh.CountOfVertices);
    for (int v = 0; v < mesh.CountOfVertices; ++v) {
        ASSERT_EQ(mesh.viewPointIds[v], v);
        ASSERT_EQ(std::memcmp(mesh.viewPoints + 3 * v, &mesh.xyz[v], sizeof(_DREAL3)), 0) << "vertex " << v;
    }
}

// A section of a small lattice, taken out of its source.
std::unique_ptr<ModelClass> section(ModelClass &source)
{
    ModelClass *cut = nullptr;
    EXPECT_EQ(source.setSmoothIntersection({2.5, 1.3, 1.7}, {0.8, 0.5, 0.2}, cut, &source, 0, true), 0);
    source.children.removeAll(cut);
    return std::unique_ptr<ModelClass>(cut);
}

TEST(SectionViewPoints, FollowTheVerticesThroughCopySpliceAndRelease)
{
    auto model = makeModel({makeGrid(6, 5, 4, lattice, {[](const _DREAL3 &p) { return p.x; }}, 1)}, 1, 1);
    auto first = section(*model), second = section(*model), third = section(*model);
    ASSERT_TRUE(first && second && third);
    expectViewPointsAreVertices(*first->meshes.first());

    // Copied over a mesh whose view points are its vertices: the target's
    // old vertices go, and its view points with them, once.  The copy owns
    // what it has and outlives the source.
    MeshClass *copy = second->meshes.first();
    first->meshes.first()->copyTo(copy);
    first.reset();
    expectViewPointsAreVertices(*copy);

    // Merging vertices gives the mesh new ones; until the display data is
    // made again no view point may lead into the old ones.
    MeshClass *merged = third->meshes.first();
    const int before = merged->CountOfVertices;
    ASSERT_TRUE(third->splice(1e-6));
    ASSERT_LT(merged->CountOfVertices, before);
    EXPECT_EQ(merged->viewPoints, nullptr);
    third->prepareData();
    third->rebuildColoring = true;
    third->buildDisplayLists();
    ASSERT_NE(merged->viewPoints, nullptr);
    for (int p = 0; p < merged->viewPointCount; ++p) {
        const int v = merged->viewPointIds[p];
        ASSERT_EQ(std::memcmp(merged->viewPoints + 3 * p, &merged->xyz[v], sizeof(_DREAL3)), 0);
    }
}

}  // namespace
