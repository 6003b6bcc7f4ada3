// Display faces, triangles, edges and view points of meshes, and the surface
// and topology meshes built from their cells.

#include "mesh_fixture.h"

#include "common/casename.h"
#include "model/colorconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>

using namespace meshtest;

namespace {

// Two tetrahedra on either side of the triangle 0, 1, 2, and a third one
// that lies on the same triangle again.
const std::vector<_DREAL3> tetraPoints = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0.2, 0.2, 1}};

// One row for the test below. The counts follow from the cells' own faces: two tetrahedra have 4 +
// 4 = 8 triangles, 6 when both copies of the shared one go, 7 when one copy stays and 8 when both
// do. For two hexahedra the same sums give 10, 11 and 12 quads.
struct SharedFaceCase
{
    // Becomes the test's name through NameBy, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    std::vector<Cell> cells;
    bool materials;
    bool innerEdges;
    int triangles;  // display triangles
    int quads;      // quadrilateral display faces
    // The test compares only the size with the number of copies found; the entries spell out the
    // face for the reader.
    std::multiset<Face> sharedCopies;  // how often the shared face must remain
};

// Twelve points, three along x. Neighbours in x differ by 1, so the plane between the two cells
// holds the vertices 1, 4, 7 and 10, three apart.
std::vector<_DREAL3> twoHexPoints() { return blockPoints(2, 1, 1); }

// The two hexahedra of a 2x1x1 block share the quad 1, 4, 7, 10.
Cell hexLeft() { return blockHexahedra(2, 1, 1)[0]; }
Cell hexRight() { return blockHexahedra(2, 1, 1)[1]; }

// Turns the base by one corner and keeps its direction, so the cell has the same faces but lists
// them from other starting vertices. Matching may not depend on where a face begins.
Cell rotated(Cell c)
{
    // The same hexahedron listed from another base corner.
    const auto v = c.vertices;
    // Both halves shift by the same step, which keeps corner q + 4 above corner q. Shifting only
    // one half would twist the cell and change its side faces.
    c.vertices = {v[1], v[2], v[3], v[0], v[5], v[6], v[7], v[4]};
    return c;
}

// Mirrors the listing: a face picked by corner position now runs the opposite way round. In the
// row that uses it, the shared quad therefore has the same direction in both cells instead of
// opposite ones, and still has to be recognised as one face.
Cell reversed(Cell c)
{
    // The same hexahedron with the base listed the other way round.
    const auto v = c.vertices;
    c.vertices = {v[0], v[3], v[2], v[1], v[4], v[7], v[6], v[5]};
    return c;
}

// Works on a copy, so the shared constants such as tetA keep their own material for the other
// rows.
Cell withMaterial(Cell c, int m)
{
    c.material = m;
    return c;
}

class MeshSharedFaces : public ::testing::TestWithParam<SharedFaceCase>
{
};

// Builds the display faces of the row's cells and checks them in two ways: by total count, and
// face by face against what each cell shows when it stands alone. The second check catches a build
// that drops one face and doubles another, which leaves the totals right.
TEST_P(MeshSharedFaces, DropOrKeepTheFaceBetweenCells)
{
    const SharedFaceCase &c = GetParam();
    // The first cell decides the points, the face size and the shared face for the whole row, so a
    // row must not mix tetrahedra and hexahedra.
    const bool hexes = c.cells[0].code == 108;
    auto mesh = makeMesh(hexes ? twoHexPoints() : tetraPoints, c.cells, c.materials);
    mesh->viewState.showInnerEdges = c.innerEdges;
    ASSERT_EQ(0, mesh->prepare());
    ASSERT_EQ(0, mesh->constructFaces({}));
    mesh->constructColoredTriangles(-1, 0, 1, false, 0);

    // A quad is drawn as two triangles. TwoHexahedra has no triangular faces and 10 quads, so 0 +
    // 2 * 10 = 20 triangles, or 60 vertices, are expected.
    EXPECT_EQ(c.triangles + 2 * c.quads, mesh->triangleVertexCount / 3);
    EXPECT_EQ(c.triangles, mesh->faceCount[3]);
    EXPECT_EQ(c.quads, mesh->faceCount[4]);
    const Face shared = hexes ? Face{1, 4, 7, 10} : Face{0, 1, 2};
    const auto faces = faceSet(*mesh, hexes ? 4 : 3);
    // faceSet has to keep duplicates for this: rows with two materials expect the face twice, once
    // for each side.
    EXPECT_EQ(c.sharedCopies.size(), faces.count(shared));
    // Every other face of every cell is there exactly once.
    for (const Cell &cell : c.cells) {
        // A cell without neighbours has nothing to share, so its build lists all its faces. That
        // serves as the reference and spares the test a face table of its own.
        auto cellOnly = makeMesh(hexes ? twoHexPoints() : tetraPoints, {cell});
        ASSERT_EQ(0, cellOnly->constructFaces({}));
        for (const Face &f : faceSet(*cellOnly, hexes ? 4 : 3)) {
            // The shared face may remain 0, 1 or 2 times depending on the row, and its count has
            // been compared above.
            if (f != shared) {
                EXPECT_EQ(1u, faces.count(f));
            }
        }
    }
}

// The first three vertices are the shared triangle and the fourth is the apex, here vertex 3 at z
// = 1.
const Cell tetA{101, {0, 1, 2, 3}};
const Cell tetB{101, {0, 2, 1, 4}};        // the shared face the other way round
// The order 2, 1, 0 is 0, 2, 1 started at another vertex: the same direction as in tetB, but a
// different first corner.
const Cell tetBRotated{101, {2, 1, 0, 4}};
// Its apex, vertex 5, is at z = 1 like that of tetA, so the two cells overlap. Only the
// coincidence of the base counts for the face builder, not where the cells lie.
const Cell tetC{101, {1, 0, 2, 5}};

// With three cells on one triangle, all three copies go when the materials agree: 12 - 3 = 9. If
// the third cell has another material, only the pair of material 1 cancels and the third copy
// stays: 12 - 2 = 10.
INSTANTIATE_TEST_SUITE_P(
    Table, MeshSharedFaces,
    ::testing::Values(
        SharedFaceCase{"TwoTetrahedra", {tetA, tetB}, false, false, 6, 0, {}},
        SharedFaceCase{"TwoTetrahedraInnerEdges", {tetA, tetB}, false, true, 7, 0, {{0, 1, 2}}},
        SharedFaceCase{"TwoTetrahedraTwoMaterials", {withMaterial(tetA, 1), withMaterial(tetB, 2)}, true, false, 8,
                       0, {{0, 1, 2}, {0, 1, 2}}},
        SharedFaceCase{"TwoTetrahedraSameMaterial", {withMaterial(tetA, 3), withMaterial(tetB, 3)}, true, false, 6, 0,
                       {}},
        SharedFaceCase{"TetrahedronListedRotated", {tetA, tetBRotated}, false, false, 6, 0, {}},
        SharedFaceCase{"ThreeCoincidentFaces", {tetA, tetB, tetC}, false, false, 9, 0, {}},
        SharedFaceCase{"ThreeCoincidentFacesInnerEdges", {tetA, tetB, tetC}, false, true, 10, 0, {{0, 1, 2}}},
        SharedFaceCase{"ThreeCoincidentFacesTwoMaterials",
                       {withMaterial(tetA, 1), withMaterial(tetB, 1), withMaterial(tetC, 2)}, true, false, 10, 0,
                       {{0, 1, 2}}},
        SharedFaceCase{"TwoHexahedra", {hexLeft(), hexRight()}, false, false, 0, 10, {}},
        SharedFaceCase{"TwoHexahedraInnerEdges", {hexLeft(), hexRight()}, false, true, 0, 11, {{1, 4, 7, 10}}},
        SharedFaceCase{"TwoHexahedraTwoMaterials", {withMaterial(hexLeft(), 0), withMaterial(hexRight(), 5)}, true,
                       false, 0, 12, {{1, 4, 7, 10}, {1, 4, 7, 10}}},
        SharedFaceCase{"HexahedronListedRotated", {hexLeft(), rotated(hexRight())}, false, false, 0, 10, {}},
        SharedFaceCase{"HexahedronListedReversed", {reversed(hexLeft()), hexRight()}, false, false, 0, 10, {}}),
    orvix::test::NameBy<&SharedFaceCase::name>());

// For a convex cell the mean of the corners lies inside, so a normal points outward exactly when
// its dot product with the way from that centre to the middle of its triangle is positive. This is
// checked on one cell of each solid code.
TEST(MeshFaces, SolidFacesPointOutward)
{
    struct Row
    {
        int code;
        std::vector<_DREAL3> pts;
        int triangles;
    };
    // The order of the corners is part of the input, since reversing it turns the normals. Seen
    // from above, the prism lists its base clockwise, the tetrahedron and the pyramid
    // counterclockwise. The triangle counts take a quad as two: the pyramid has 4 + 2 = 6, the
    // prism 2 + 3 * 2 = 8.
    const Row rows[] = {
        {101, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 4},
        {103, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}}, 6},
        {104, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}}, 8},
        {108, blockPoints(1, 1, 1), 12},
    };
    for (const Row &r : rows) {
        std::vector<int> v;
        for (size_t i = 0; i < r.pts.size(); ++i)
            v.push_back(int(i));
        // The block's points come in grid order, while a hexahedron lists its base corners round
        // the quad, so counting 0 to 7 would give a crossed cell.
        if (r.code == 108)
            v = blockHexahedra(1, 1, 1)[0].vertices;
        auto mesh = makeMesh(r.pts, {{r.code, v}});
        ASSERT_EQ(0, mesh->constructFaces({}));
        mesh->constructColoredTriangles(-1, 0, 1, false, 0);
        // Has to stop the test on a mismatch, because the loop below reads the arrays by the
        // expected number of triangles.
        ASSERT_EQ(3 * r.triangles, mesh->triangleVertexCount) << r.code;
        float centre[3] = {0, 0, 0};
        for (const _DREAL3 &p : r.pts) {
            centre[0] += float(p.x / r.pts.size());
            centre[1] += float(p.y / r.pts.size());
            centre[2] += float(p.z / r.pts.size());
        }
        for (int t = 0; t < r.triangles; ++t) {
            float out = 0;
            for (int a = 0; a < 3; ++a) {
                const float *p = mesh->triangleVertices + 9 * t;
                const float mid = (p[a] + p[3 + a] + p[6 + a]) / 3;
                // Takes the normal of the triangle's first vertex, which stands for all three
                // because smoothing is off. For the base of the tetrahedron the middle is (1/3,
                // 1/3, 0), the centre (1/4, 1/4, 1/4) and the normal (0, 0, -1), which gives 0.25.
                out += (mid - centre[a]) * mesh->triangleNormals[9 * t + a];
            }
            EXPECT_GT(out, 0.0f) << "code " << r.code << " triangle " << t;
        }
    }
}

TEST(MeshFaces, FacesBetweenMaterialsKeepTheirOwnCellAndMaterial)
{
    auto mesh = makeMesh(tetraPoints, {withMaterial(tetA, 1), withMaterial(tetB, 2)}, true);
    ASSERT_EQ(0, mesh->constructFaces({}));
    std::set<std::vector<int>> owners;  // material, code, cell of the shared face's copies
    for (int i = 0; i < mesh->faceCount[3]; ++i) {
        // A record of a triangular face is six ints: three vertices, then material, cell code and
        // the cell's index within that code.
        const int *e = mesh->faces[3] + i * 6;
        if (sorted(Face(e, e + 3)) == Face{0, 1, 2})
            owners.insert({e[3], e[4], e[5]});
    }
    // If both copies named the same cell, the set would hold one entry, so this also proves that
    // the two sides have different owners.
    EXPECT_EQ((std::set<std::vector<int>>{{1, 101, 0}, {2, 101, 1}}), owners);
}

TEST(MeshFaces, QuadrilateralCellIsTwoTrianglesFourEdgesFourPoints)
{
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{4, {0, 1, 2, 3}}});
    ASSERT_EQ(0, mesh->prepare());
    ASSERT_EQ(0, mesh->constructFaces({}));
    mesh->constructColoredTriangles(-1, 0, 1, false, 0);
    ASSERT_EQ(6, mesh->triangleVertexCount);
    // Fan (0, 1, 2), (0, 2, 3): the corners in that order.
    const float expected[6][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int v = 0; v < 6; ++v)
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(expected[v][a], mesh->triangleVertices[3 * v + a]);
    for (int v = 0; v < 6; ++v)
        EXPECT_FLOAT_EQ(1.0f, mesh->triangleNormals[3 * v + 2]);
    // Edges are requested separately from the triangles, so this call has to come before the edge
    // arrays are read.
    mesh->ensureEdges();
    EXPECT_EQ(8, mesh->edgeVertexCount);
    std::set<std::pair<float, float>> edges;  // as undirected (x+y*10) pairs
    for (int e = 0; e < 4; ++e) {
        const float *p = mesh->edgeVertices + 6 * e;
        // Packs a corner into one number, so (1, 1) becomes 11. Sorting the two ends then makes an
        // edge equal to itself run backwards. The diagonal between the two triangles would show up
        // as 0 to 11 and must be absent.
        const float a = p[0] + 10 * p[1], b = p[3] + 10 * p[4];
        edges.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ((std::set<std::pair<float, float>>{{0, 1}, {1, 11}, {10, 11}, {0, 10}}), edges);
    ASSERT_EQ(4, mesh->viewPointCount);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i, mesh->viewPointIds[i]);
    // View points have three coordinates each, so index 7 is the y of vertex 2.
    EXPECT_EQ(1.0, mesh->viewPoints[3 * 2 + 1]);
    ASSERT_NE(nullptr, mesh->triangleCells);
    // Two ints per triangle, the code and the index of its cell. Entry 3 belongs to the second
    // triangle, which names cell 0 as well because both come from the same quad.
    EXPECT_EQ(4, mesh->triangleCells[0]);
    EXPECT_EQ(0, mesh->triangleCells[3]);
}

// Polygons that own their vertices one after another round them (as cuts
// make them) get their edges and view points without the general search;
// with a vertex no polygon uses, or polygons out of vertex order, the result
// is still every side once from its smaller first vertex and only the
// vertices in use.
TEST(MeshFaces, EdgesAndViewPointsOfPolygonsOwningTheirVertices)
{
    struct Case
    {
        const char *name;
        int vertices;
        std::vector<Cell> cells;
        std::vector<int> used;
        std::vector<std::pair<int, int>> edges;  // in stored order
    };
    // Edges are grouped by their smaller vertex, and within a group they follow the order of the
    // sides. The quad 3, 4, 5, 6 has the sides 3-4, 4-5, 5-6 and 6-3. Vertex 3 takes 3-4 and 6-3,
    // then 4 takes 4-5 and 5 takes 5-6, with the closing side still written from 6 to 3.
    const std::vector<Case> cases = {
        {"every vertex", 7, {{3, {0, 1, 2}}, {4, {3, 4, 5, 6}}}, {0, 1, 2, 3, 4, 5, 6},
         {{0, 1}, {2, 0}, {1, 2}, {3, 4}, {6, 3}, {4, 5}, {5, 6}}},
        {"quad first", 7, {{3, {4, 5, 6}}, {4, {0, 1, 2, 3}}}, {0, 1, 2, 3, 4, 5, 6},
         {{0, 1}, {3, 0}, {1, 2}, {2, 3}, {4, 5}, {6, 4}, {5, 6}}},
        {"unused ends", 8, {{3, {1, 2, 3}}, {3, {4, 5, 6}}}, {1, 2, 3, 4, 5, 6},
         {{1, 2}, {3, 1}, {2, 3}, {4, 5}, {6, 4}, {5, 6}}},
        {"gap between", 7, {{3, {0, 1, 2}}, {3, {4, 5, 6}}}, {0, 1, 2, 4, 5, 6},
         {{0, 1}, {2, 0}, {1, 2}, {4, 5}, {6, 4}, {5, 6}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<_DREAL3> points;
        // The x coordinate is the vertex number, so a stored position tells which vertex it came
        // from. All values are exact in float as well as double, which allows comparison without a
        // tolerance.
        for (int v = 0; v < c.vertices; ++v)
            points.push_back({double(v), double(v % 3), 0.25 * v});
        auto mesh = makeMesh(points, c.cells);
        ASSERT_EQ(0, mesh->prepare());
        ASSERT_EQ(0, mesh->constructFaces({}));
        mesh->constructColoredTriangles(-1, 0, 1, false, 0);
        ASSERT_EQ(int(c.used.size()), mesh->viewPointCount);
        for (size_t i = 0; i < c.used.size(); ++i) {
            EXPECT_EQ(c.used[i], mesh->viewPointIds[i]);
            EXPECT_EQ(0.25 * c.used[i], mesh->viewPoints[3 * i + 2]);
        }
        mesh->ensureEdges();
        ASSERT_EQ(int(2 * c.edges.size()), mesh->edgeVertexCount);
        // An edge takes six floats, x, y, z of one end and then of the other, so 6 * e and 6 * e +
        // 3 are the two x values.
        for (size_t e = 0; e < c.edges.size(); ++e) {
            EXPECT_EQ(float(c.edges[e].first), mesh->edgeVertices[6 * e]) << e;
            EXPECT_EQ(float(c.edges[e].second), mesh->edgeVertices[6 * e + 3]) << e;
            EXPECT_EQ(float(c.edges[e].second % 3), mesh->edgeVertices[6 * e + 4]) << e;
        }
    }
}

TEST(MeshFaces, WhichCellsTakePart)
{
    // A tetrahedron, a hexahedron and a triangle with materials 1, 2, 3.
    std::vector<_DREAL3> pts = blockPoints(1, 1, 1);
    // Vertex 8 belongs to the triangle cell alone, so that cell cannot coincide with a face of the
    // solids.
    pts.push_back({5, 5, 5});
    const std::vector<Cell> cells = {{101, {0, 1, 2, 4}, 1}, blockHexahedra(1, 1, 1)[0], {3, {0, 1, 8}, 3}};
    // Makes a new mesh for each call, so no setting carries over to the next. The adjustment runs
    // before the faces are built, as it decides which cells enter. The result is the number of
    // triangular and quadrilateral faces.
    auto build = [&](auto adjust, QList<int> materials) {
        auto mesh = makeMesh(pts, cells, true);
        mesh->cellMaterials[108][0] = 2;
        adjust(*mesh);
        EXPECT_EQ(0, mesh->constructFaces(materials));
        return std::make_tuple(mesh->faceCount[3], mesh->faceCount[4]);
    };
    auto none = [](MeshClass &) {};
    // An empty material list lets all materials in: 4 faces of the tetrahedron plus the triangle
    // make 5, and the hexahedron gives 6 quads.
    EXPECT_EQ(std::make_tuple(5, 6), build(none, {}));
    EXPECT_EQ(std::make_tuple(5, 0), build([](MeshClass &m) { m.showType[108] = false; }, {}));
    EXPECT_EQ(std::make_tuple(5, 0), build(none, {1, 3}));
    EXPECT_EQ(std::make_tuple(0, 6), build(none, {2}));
    EXPECT_EQ(std::make_tuple(1, 6), build(
                                         [](MeshClass &m) {
                                             // The table names the visible cells. The
                                             // tetrahedron's code has no entry, so its 4 faces go,
                                             // and 1 triangle and 6 quads remain.
                                             m.visibleCells = byteTable(m, {{108, {0}}, {3, {0}}});
                                         },
                                         {}));
}

TEST(MeshFaces, PolygonTrianglesFollowTheSolidFaces)
{
    auto mesh = makeMesh(tetraPoints, {{3, {3, 4, 5}}, tetA});
    ASSERT_EQ(0, mesh->constructFaces({}));
    ASSERT_EQ(5, mesh->faceCount[3]);
    // Skips the tetrahedron's four records of six ints. The polygon comes fifth although its cell
    // was given to the mesh first.
    const int *last = mesh->faces[3] + 4 * 6;
    EXPECT_EQ((std::vector<int>{3, 4, 5, 0, 3, 0}), std::vector<int>(last, last + 6));
}

TEST(MeshColoredTriangles, TextureCoordinatesFromVertexOrCellFunction)
{
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{3, {0, 1, 2}}});
    setVertexFunctions(*mesh, {{2, 4, 6}});
    setCellFunctions(*mesh, 3, {{7, 9}});
    // Texture coordinates are made in face mode 5; the end of the test switches to mode 1 and
    // expects none.
    mesh->viewState.faceMode = 5;
    ASSERT_EQ(0, mesh->constructFaces({}));

    struct Row
    {
        int function, kind;
        float min, max;
        std::vector<float> expected;  // empty: no texture coordinates
    };
    // A coordinate is (value - min) / (max - min). The vertex values 2, 4, 6 over 2 to 6 give 0,
    // 0.5, 1. Cell function 1 has the value 9, and (9 - 5) / (13 - 5) = 0.5 at all three corners.
    // With min = max = 4 the divisor is 1, which leaves -2, 0, 2.
    const Row rows[] = {
        {0, 1, 2, 6, {0, 0.5f, 1}},
        {1, 2, 5, 13, {0.5f, 0.5f, 0.5f}},
        {0, 1, 4, 4, {-2, 0, 2}},  // an empty range counts as 1
        {1, 1, 0, 1, {}},          // the mesh has one vertex function only
        {2, 2, 0, 1, {}},
        {0, 0, 0, 1, {}},          // no function kind
    };
    // The rows share one mesh, and those without coordinates follow rows that made some, so they
    // also check that the earlier array is gone.
    for (const Row &r : rows) {
        mesh->constructColoredTriangles(r.function, r.min, r.max, false, r.kind);
        ASSERT_EQ(3, mesh->triangleVertexCount);
        if (r.expected.empty()) {
            EXPECT_EQ(nullptr, mesh->texCoords) << r.function << " " << r.kind;
            continue;
        }
        ASSERT_NE(nullptr, mesh->texCoords);
        for (int v = 0; v < 3; ++v)
            EXPECT_FLOAT_EQ(r.expected[v], mesh->texCoords[v]) << r.function << " " << r.kind << " " << v;
    }
    mesh->viewState.faceMode = 1;
    mesh->constructColoredTriangles(0, 2, 6, false, 1);
    EXPECT_EQ(nullptr, mesh->texCoords);
}

TEST(MeshColoredTriangles, MaterialColoursOnlyInMaterialMode)
{
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                         {{3, {0, 1, 2}, 4}, {3, {1, 3, 2}, 9}}, true);
    mesh->viewState.faceMode = 4;
    mesh->viewState.opacity = 0.5;
    ASSERT_EQ(0, mesh->constructFaces({}));
    mesh->constructColoredTriangles(-1, 0, 1, false, 0);
    ASSERT_NE(nullptr, mesh->vertexColors);
    for (int t = 0; t < 2; ++t) {
        unsigned char rgba[4];
        // The colour index is the material plus one, here 5 and 10, and the opacity of the view
        // goes into the fourth byte's input. Each vertex of a triangle carries the same four
        // bytes.
        indexColor((t == 0 ? 4 : 9) + 1, 0.5f, rgba);
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(0, std::memcmp(rgba, mesh->vertexColors + 4 * (3 * t + v), 4)) << t << v;
    }
    // Leaving material mode must not leave stale colours behind.
    mesh->viewState.faceMode = 1;
    mesh->constructColoredTriangles(-1, 0, 1, false, 0);
    EXPECT_EQ(nullptr, mesh->vertexColors);
}

TEST(MeshColoredTriangles, SmoothNormalsAverageAtSharedVertices)
{
    // Two triangles folded at the edge 0-1: one in z = 0, one in x = 0, both
    // facing the positive axis.
    auto mesh = makeMesh({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{3, {0, 2, 1}}, {3, {0, 1, 3}}});
    ASSERT_EQ(0, mesh->constructFaces({}));
    // The sum of the two face normals, (1, 0, 1), scaled to length one.
    const float s = std::sqrt(0.5f);
    struct Expect
    {
        bool smooth;
        float normals[6][3];
    };
    // Vertices 0 and 1 lie on the fold and get the averaged normal in both triangles. Vertex 2,
    // second in the first triangle, and vertex 3, last in the second, have one face each and keep
    // its normal.
    const Expect cases[] = {
        {false, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
        {true, {{s, 0, s}, {0, 0, 1}, {s, 0, s}, {s, 0, s}, {s, 0, s}, {1, 0, 0}}},
    };
    for (const Expect &c : cases) {
        mesh->constructColoredTriangles(-1, 0, 1, c.smooth, 0);
        ASSERT_EQ(6, mesh->triangleVertexCount);
        for (int v = 0; v < 6; ++v)
            for (int a = 0; a < 3; ++a)
                EXPECT_NEAR(c.normals[v][a], mesh->triangleNormals[3 * v + a], 1e-6)
                    << "smooth " << c.smooth << " vertex " << v << " axis " << a;
    }
}

TEST(MeshColoredTriangles, NothingToShowFreesEverything)
{
    auto mesh = makeMesh(tetraPoints, {tetA});
    ASSERT_EQ(0, mesh->constructFaces({}));
    mesh->constructColoredTriangles(-1, 0, 1, false, 0);
    ASSERT_EQ(12, mesh->triangleVertexCount);
    // Hiding the only cell type takes effect with the next face build. An empty result is no
    // error, so constructFaces still returns 0, and the triangle build after it has to clear the
    // arrays of the earlier one.
    mesh->showType[101] = false;
    ASSERT_EQ(0, mesh->constructFaces({}));
    mesh->constructColoredTriangles(-1, 0, 1, false, 0);
    EXPECT_EQ(0, mesh->triangleVertexCount);
    EXPECT_EQ(nullptr, mesh->triangleVertices);
    EXPECT_EQ(nullptr, mesh->triangleNormals);
    EXPECT_EQ(0, mesh->edgeVertexCount);
    EXPECT_EQ(nullptr, mesh->edgeVertices);
    EXPECT_EQ(0, mesh->viewPointCount);
    EXPECT_EQ(nullptr, mesh->viewPoints);
}

TEST(MeshFaces, RebuildReportsAFailedFaceBuild)
{
    auto mesh = makeMesh(tetraPoints, {tetA, tetB});
    EXPECT_FALSE(mesh->rebuild({}, -1, 0, 1, false, 0));
    // The face build succeeds here and rebuild returns false. Six outer triangles of three
    // vertices make 18.
    EXPECT_EQ(18, mesh->triangleVertexCount);
}

TEST(MeshFaces, MaterialListOfVisibleCellsInFirstAppearance)
{
    auto mesh = makeMesh(tetraPoints, {{3, {0, 1, 2}, 7}, {3, {0, 1, 3}, 2}, {3, {0, 2, 3}, 7}, {101, {0, 1, 2, 3}, 5},
                                       {3, {1, 2, 3}, 9}},
                         true);
    // Cells are visited code by code, so 9 from the last triangle comes before 5 from the
    // tetrahedron, although the tetrahedron was listed earlier. The second 7 adds nothing.
    EXPECT_EQ((QList<int>{7, 2, 9, 5}), mesh->materialList());
    // Indices count within a code: cell 3 of the triangles is the one with material 9, not the
    // fourth cell of the list above.
    mesh->visibleCells = byteTable(*mesh, {{3, {0, 3}}, {101, {0}}});
    EXPECT_EQ((QList<int>{7, 9, 5}), mesh->materialList());
    auto plain = makeMesh(tetraPoints, {tetA});
    EXPECT_TRUE(plain->materialList().isEmpty());
}

// ---- derived meshes ----------------------------------------------------------

TEST(MeshSurface, BoundaryOfHexahedronBlocks)
{
    // The boundary has 2 * (nx * ny + ny * nz + nx * nz) quads, for 2 x 1 x 1 that is 2 * (2 + 1 +
    // 2) = 10.
    struct Row
    {
        int nx, ny, nz, quads;
    };
    for (const Row r : {Row{1, 1, 1, 6}, Row{2, 1, 1, 10}, Row{2, 2, 2, 24}}) {
        auto mesh = makeMesh(blockPoints(r.nx, r.ny, r.nz), blockHexahedra(r.nx, r.ny, r.nz));
        // Gives the source a function, so that the zero counts expected of the surface below mean
        // something.
        setVertexFunctions(*mesh, {std::vector<double>(mesh->CountOfVertices, 1.0)});
        ASSERT_EQ(0, mesh->prepare());
        std::unique_ptr<MeshClass> surface(mesh->createSurfaceMesh());
        ASSERT_NE(nullptr, surface);
        EXPECT_EQ(r.quads, surface->cellCount[4]) << r.nx << r.ny << r.nz;
        EXPECT_EQ(0, surface->cellCount[108]);
        // Vertices are kept even when no boundary face uses them, as the middle one of the 2 x 2 x
        // 2 block, so vertex numbers stay valid in both meshes.
        EXPECT_EQ(mesh->CountOfVertices, surface->CountOfVertices);
        // No function arrays, so no counts that promise them.
        EXPECT_EQ(0, surface->vertexFunctionCount);
        EXPECT_EQ(0, surface->cellFunctionCount);
        EXPECT_EQ(nullptr, surface->vertexFunctions);
        EXPECT_EQ(nullptr, surface->cellMaterials);
        EXPECT_FALSE(surface->checkCells());
        std::unique_ptr<MeshClass> copy(surface->clone());
        EXPECT_EQ(r.quads, copy->cellCount[4]);
    }
}

TEST(MeshSurface, TetrahedraOfACutBlock)
{
    // 3 x 3 x 3 cubes cut six ways: 648 triangles, 378 distinct, 108 outside.
    auto mesh = makeMesh(blockPoints(3, 3, 3), blockTetrahedra(3, 3, 3));
    ASSERT_EQ(162, mesh->cellCount[101]);
    ASSERT_EQ(0, mesh->prepare());
    std::unique_ptr<MeshClass> surface(mesh->createSurfaceMesh());
    ASSERT_NE(nullptr, surface);
    // Six sides of 9 squares, two triangles each, make 108. The other 540 triangles lie in pairs
    // inside, so 270 + 108 = 378 are distinct.
    EXPECT_EQ(108, surface->cellCount[3]);
    for (const Face &f : cellSet(*surface, 3)) {
        // Every boundary triangle lies in a face of the box.
        int onBox = 0;
        for (int axis = 0; axis < 3; ++axis) {
            auto coord = [&](int v) { return axis == 0 ? mesh->xyz[v].x : axis == 1 ? mesh->xyz[v].y : mesh->xyz[v].z; };
            const double c = coord(f[0]);
            // Counts the axes on which all three corners share the coordinate 0 or 3. A proper
            // triangle can lie in only one such plane, hence exactly 1.
            onBox += (c == 0 || c == 3) && coord(f[1]) == c && coord(f[2]) == c;
        }
        EXPECT_EQ(1, onBox);
    }
    ASSERT_EQ(0, mesh->constructFaces({}));
    EXPECT_EQ(108, mesh->faceCount[3]);
    mesh->viewState.showInnerEdges = true;
    ASSERT_EQ(0, mesh->constructFaces({}));
    EXPECT_EQ(378, mesh->faceCount[3]);
    const auto inner = faceSet(*mesh, 3);
    // The total alone could hide a doubled face next to a lost one; the size of the set rules that
    // out.
    EXPECT_EQ(378u, std::set<Face>(inner.begin(), inner.end()).size());
}

TEST(MeshSurface, OutwardFacesAndPolygonsKept)
{
    auto mesh = makeMesh(tetraPoints, {tetA, tetB, {3, {3, 4, 5}}, {2, {0, 5}}});
    std::unique_ptr<MeshClass> surface(mesh->createSurfaceMesh());
    ASSERT_NE(nullptr, surface);
    // Three faces remain of each tetrahedron and the polygon is added, 3 + 3 + 1 = 7. The cell of
    // code 2 is left out.
    EXPECT_EQ(7, surface->cellCount[3]);
    EXPECT_EQ(0, surface->cellCount[2]);
    EXPECT_EQ(0, surface->cellCount[101]);
    EXPECT_EQ(0u, cellSet(*surface, 3).count({0, 1, 2}));
    EXPECT_EQ(1u, cellSet(*surface, 3).count({3, 4, 5}));
    // The faces of tetrahedron A keep its outward order: face (1, 2, 3).
    bool found = false;
    for (int k = 0; k < surface->cellCount[3]; ++k) {
        const int *v = surface->cellVertices[3] + 3 * k;
        if (sorted({v[0], v[1], v[2]}) == Face{1, 2, 3}) {
            found = true;
            std::vector<int> cyc{v[0], v[1], v[2]};
            // Brings the smallest vertex to the front without changing the direction. Any starting
            // corner is accepted, while the reversed face would read 1, 3, 2 and fail.
            std::rotate(cyc.begin(), std::min_element(cyc.begin(), cyc.end()), cyc.end());
            EXPECT_EQ((std::vector<int>{1, 2, 3}), cyc);
        }
    }
    EXPECT_TRUE(found);
}

TEST(MeshTopology, CollapsedHexahedraBecomeTetrahedra)
{
    std::vector<_DREAL3> pts(12, _DREAL3{0, 0, 0});
    for (int i = 0; i < 12; ++i)
        pts[i] = {double(i), double(i * i % 7), double(i % 3)};
    struct Row
    {
        std::vector<int> corners;
        std::vector<int> tetra;  // empty: stays a hexahedron
    };
    // The first pattern has corners 0 to 3 equal and 6 equal to 7, and takes corners 0, 4, 5, 6.
    // The second has 2 equal to 3 and 4 to 7 equal, and takes 0, 1, 2, 4. For the third row the
    // first pattern would give 9, 10, 10, 10, so the expected 9, 9, 9, 10 shows which one is
    // applied.
    const Row rows[] = {
        {{5, 5, 5, 5, 6, 7, 8, 8}, {5, 6, 7, 8}},   // first pattern
        {{1, 2, 3, 3, 4, 4, 4, 4}, {1, 2, 3, 4}},   // second pattern
        {{9, 9, 9, 9, 10, 10, 10, 10}, {9, 9, 9, 10}},  // a segment matches both: the second wins
        {{0, 1, 2, 3, 4, 5, 6, 7}, {}},
    };
    std::vector<Cell> cells = {{101, {0, 1, 2, 11}}};
    for (const Row &r : rows)
        cells.push_back({108, r.corners});
    auto mesh = makeMesh(pts, cells, true);
    std::unique_ptr<MeshClass> topo(mesh->makeTopology());
    ASSERT_NE(nullptr, topo);
    ASSERT_EQ(4, topo->cellCount[101]);
    ASSERT_EQ(1, topo->cellCount[108]);
    const int *t = topo->cellVertices[101];
    EXPECT_EQ((std::vector<int>{0, 1, 2, 11}), std::vector<int>(t, t + 4));
    // Converted cells follow the tetrahedron the source already had, in the order of the
    // hexahedra, so row i is found at position i + 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i].tetra, std::vector<int>(t + 4 * (i + 1), t + 4 * (i + 2))) << i;
    EXPECT_EQ(rows[3].corners, std::vector<int>(topo->cellVertices[108], topo->cellVertices[108] + 8));
    EXPECT_EQ(nullptr, topo->cellMaterials);
    EXPECT_EQ(0, topo->cellFunctionCount);
    // The source is untouched.
    EXPECT_EQ(4, mesh->cellCount[108]);
}

}  // namespace

// Edges in order of their smaller vertex, each in the direction its first
// face runs: the same whether the polygons own their vertices one after
// another round them (as the cuts make them, triangles and quadrilaterals
// interleaved) or share or reverse them.
TEST(MeshFaces, EdgesOfPrivateAndSharedPolygonsInGroupedOrder)
{
    using Pairs = std::vector<std::pair<int, int>>;
    struct Case
    {
        const char *name;
        std::vector<Cell> cells;
        // In the reversed ring the sides run 2-1, 1-0, 0-2. Vertex 0 comes first with 1-0 and 0-2,
        // then vertex 1 with 2-1, and the pairs keep these directions. A ring listed twice adds
        // its sides once.
        Pairs edges;
    } cases[] = {
        {"private rings",
         {{3, {0, 1, 2}}, {4, {3, 4, 5, 6}}, {3, {7, 8, 9}}},
         {{0, 1}, {2, 0}, {1, 2}, {3, 4}, {6, 3}, {4, 5}, {5, 6}, {7, 8}, {9, 7}, {8, 9}}},
        {"shared vertex", {{3, {0, 1, 2}}, {3, {2, 3, 4}}}, {{0, 1}, {2, 0}, {1, 2}, {2, 3}, {4, 2}, {3, 4}}},
        {"reversed ring", {{3, {2, 1, 0}}}, {{1, 0}, {0, 2}, {2, 1}}},
        {"same ring twice", {{3, {0, 1, 2}}, {3, {0, 1, 2}}}, {{0, 1}, {2, 0}, {1, 2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<_DREAL3> pts;
        for (int v = 0; v < 10; ++v)
            pts.push_back({double(v), 0, 0});  // x is the vertex number
        auto mesh = makeMesh(pts, c.cells);
        ASSERT_EQ(0, mesh->prepare());
        ASSERT_EQ(0, mesh->constructFaces({}));
        mesh->constructColoredTriangles(-1, 0, 1, false, 0);
        mesh->ensureEdges();
        Pairs edges;
        // Two vertices of three floats make an edge, so the x values, which are the vertex
        // numbers, sit at 6 * e and 6 * e + 3.
        for (int e = 0; e < mesh->edgeVertexCount / 2; ++e)
            edges.push_back({int(mesh->edgeVertices[6 * e]), int(mesh->edgeVertices[6 * e + 3])});
        EXPECT_EQ(c.edges, edges);
    }
}
