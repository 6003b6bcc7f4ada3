// Storage of unstructured zones: checks, preparation, copies, extraction,
// visibility from a plane or a function range, and picked-cell drawing.

#include "mesh_fixture.h"

#include "common/glcontext.h"

#include <gtest/gtest.h>

#include <QGLWidget>
#include <GL/gl.h>

#include <cmath>
#include <limits>

using namespace meshtest;

namespace {

// Points 0 to 3 are the corners of the unit square. Points 0, 1 and 4 lie on one line, so triangle
// 0, 1, 4 has no area: it suits tests of tables and counts, not of normals or drawing.
const std::vector<_DREAL3> squarePoints = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};

TEST(MeshPrepare, RefusesCellsThatPointOutside)
{
    struct Row
    {
        const char *what;
        void (*spoil)(MeshClass &);
        int result;
    };
    // Each function damages one table of a mesh with five vertices, one triangle and one
    // quadrilateral. The highest valid index is 4, so writing the vertex count itself tests the
    // exact limit. Material 0 is accepted, as the first row shows.
    const Row rows[] = {
        {"sound", [](MeshClass &) {}, 0},
        {"index equal to the vertex count", [](MeshClass &m) { m.cellVertices[3][2] = m.CountOfVertices; }, 1},
        {"negative index", [](MeshClass &m) { m.cellVertices[4][0] = -1; }, 1},
        {"negative material", [](MeshClass &m) { m.cellMaterials[4][0] = -2; }, 1},
        {"cells without a vertex array",
         [](MeshClass &m) {
             // The cell count of code 3 stays 1, so the count promises an array that is gone.
             std::free(m.cellVertices[3]);
             m.cellVertices[3] = nullptr;
         },
         1},
        {"negative cell count", [](MeshClass &m) { m.cellCount[5] = -1; }, 1},
    };
    for (const Row &r : rows) {
        auto mesh = makeMesh(squarePoints, {{3, {0, 1, 4}, 1}, {4, {0, 1, 2, 3}, 0}}, true);
        r.spoil(*mesh);
        EXPECT_EQ(r.result, mesh->prepare()) << r.what;
        // checkCells reports true for a bad mesh, in the same sense as the nonzero result of
        // prepare.
        EXPECT_EQ(r.result != 0, mesh->checkCells()) << r.what;
    }
}

TEST(MeshPrepare, CellFunctionRangesSpanEveryCode)
{
    auto mesh = makeMesh(squarePoints, {{3, {0, 1, 4}}, {3, {1, 2, 4}}, {4, {0, 1, 2, 3}}});
    // One inner list per cell, holding its functions in turn: the first triangle has 5 for
    // function 0 and 1 for function 1.
    setCellFunctions(*mesh, 3, {{5, 1}, {std::nan(""), 2}});
    setCellFunctions(*mesh, 4, {{-3, 7}});
    // prepare also computes the ranges, so they can be read without a separate call. Function 0
    // takes its minimum from the quadrilateral and its maximum from a triangle, which shows that
    // one range covers both codes.
    ASSERT_EQ(0, mesh->prepare());
    ASSERT_NE(nullptr, mesh->cellFunctionMin);
    EXPECT_EQ(-3.0f, mesh->cellFunctionMin[0]);  // the first quadrilateral
    EXPECT_EQ(5.0f, mesh->cellFunctionMax[0]);   // NaN skipped
    EXPECT_EQ(1.0f, mesh->cellFunctionMin[1]);
    EXPECT_EQ(7.0f, mesh->cellFunctionMax[1]);
}

TEST(MeshPrepare, CellFunctionsWithoutCellsGiveEmptyRanges)
{
    auto mesh = makeMesh(squarePoints, {});
    // Two functions are declared, but the table holds a null pointer for each code. The ranges
    // must come out as 0 to 0 and not keep the starting limits of a minimum and maximum search.
    mesh->cellFunctionCount = 2;
    mesh->cellFunctions = static_cast<double **>(std::calloc(MeshClass::codeCount, sizeof(double *)));
    ASSERT_EQ(0, mesh->computeCellsFuncs());
    ASSERT_NE(nullptr, mesh->cellFunctionMin);
    EXPECT_EQ(0.0f, mesh->cellFunctionMin[1]);
    EXPECT_EQ(0.0f, mesh->cellFunctionMax[1]);
}

TEST(MeshClone, CopiesEveryTableIndependently)
{
    auto mesh = makeMesh(squarePoints, {{3, {0, 1, 4}, 2}, {4, {0, 1, 2, 3}, 3}}, true);
    setCellFunctions(*mesh, 3, {{1.5}});
    setCellFunctions(*mesh, 4, {{2.5}});
    mesh->visibleCells = byteTable(*mesh, {{4, {0}}});
    mesh->selectedCells = byteTable(*mesh, {{3, {0}}});
    // Triangles are switched off by type and also missing from the visible table, so only the
    // quadrilateral gives a face. The triangle is still selected, which matters for the last
    // checks.
    mesh->showType[3] = false;
    ASSERT_EQ(0, mesh->prepare());
    // The faces and coloured triangles are built before cloning, so that the copy has derived
    // tables to take over as well as the input ones.
    ASSERT_EQ(0, mesh->constructFaces({}));
    mesh->constructColoredTriangles(-1, 0, 1, false, 0);
    std::unique_ptr<MeshClass> copy(mesh->clone());
    // Change the source: the copy must not follow.
    mesh->cellVertices[4][0] = 2;
    mesh->cellMaterials[3][0] = 9;
    mesh->visibleCells[4][0] = 0;
    EXPECT_EQ(0, copy->cellVertices[4][0]);
    EXPECT_EQ(2, copy->cellMaterials[3][0]);
    EXPECT_EQ(2.5, copy->cellFunctions[4][0]);
    EXPECT_EQ(1, copy->visibleCells[4][0]);
    EXPECT_EQ(1, copy->selectedCells[3][0]);
    EXPECT_FALSE(copy->showType[3]);
    EXPECT_EQ(1, copy->faceCount[4]);
    EXPECT_EQ(0, copy->faceCount[3]);
    ASSERT_NE(nullptr, copy->triangleCells);
    // The cell table of the triangles begins with the code of the cell, here the quadrilateral, as
    // the hidden triangle contributes nothing.
    EXPECT_EQ(4, copy->triangleCells[0]);
    // The faces of the selection are rebuilt, not copied.
    EXPECT_EQ(1, mesh->selectedFaceCount[3]);
    EXPECT_EQ(0, copy->selectedFaceCount[3]);
}

std::unique_ptr<MeshClass> extractSource()
{
    // Vertices 0..5; triangles (0,1,2), (3,4,5), (1,2,5) and one quadrilateral.
    std::vector<_DREAL3> pts;
    // The x of a point equals its old index, so a renumbered vertex can be traced back by its
    // position.
    for (int i = 0; i < 6; ++i)
        pts.push_back({double(i), double(i % 2), 0});
    auto mesh = makeMesh(pts, {{3, {0, 1, 2}, 4}, {3, {3, 4, 5}, 5}, {3, {1, 2, 5}, 6}, {4, {0, 1, 3, 4}, 7}}, true);
    // One inner list per function, with a value for each vertex, unlike the cell functions below,
    // which are given cell by cell. The values end in the old vertex index, so a wrong mapping
    // shows up at once.
    setVertexFunctions(*mesh, {{10, 11, 12, 13, 14, 15}, {20, 21, 22, 23, 24, 25}});
    mesh->vertexFunctionFlags[1] = 3;
    setCellFunctions(*mesh, 3, {{0.5}, {1.5}, {2.5}});
    setCellFunctions(*mesh, 4, {{3.5}});
    mesh->attributeCount = 1;
    mesh->vertexAttributes = copyOut(std::vector<float>{100, 101, 102, 103, 104, 105});
    // A fatal assertion cannot be used in a function that returns a value, so a failure is only
    // recorded here.
    EXPECT_EQ(0, mesh->prepare());
    return mesh;
}

TEST(MeshExtract, FlaggedCellsWithOldIndices)
{
    auto mesh = extractSource();
    char **flags = byteTable(*mesh, {{3, {1, 2}}});
    std::unique_ptr<MeshClass> part(mesh->extractCells(flags));
    // The flags remain the caller's: extraction reads them and the test releases them.
    freeByteTable(flags);
    ASSERT_NE(nullptr, part);
    // Used vertices 1, 2, 3, 4, 5 renumbered 0..4 in old order.
    ASSERT_EQ(5, part->CountOfVertices);
    EXPECT_EQ(1.0, part->xyz[0].x);
    ASSERT_EQ(2, part->cellCount[3]);
    EXPECT_EQ(0, part->cellCount[4]);
    // Old triangle 3, 4, 5 becomes 2, 3, 4, and old 1, 2, 5 becomes 0, 1, 4. Vertex 0 is used by
    // neither and is dropped.
    EXPECT_EQ((std::vector<int>{2, 3, 4, 0, 1, 4}), std::vector<int>(part->cellVertices[3], part->cellVertices[3] + 6));
    EXPECT_EQ(5, part->cellMaterials[3][0]);
    EXPECT_EQ(6, part->cellMaterials[3][1]);
    // Extraction appends one function to the two of the source. It holds the old vertex index,
    // from 1 to 5, and its flag is zero while the other flags are carried over.
    ASSERT_EQ(3, part->vertexFunctionCount);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(11.0 + i, part->vertexFunctions[0][i]);
        EXPECT_EQ(21.0 + i, part->vertexFunctions[1][i]);
        EXPECT_EQ(1.0 + i, part->vertexFunctions[2][i]);
        EXPECT_EQ(101.0f + i, part->vertexAttributes[i]);
    }
    EXPECT_EQ(3, part->vertexFunctionFlags[1]);
    EXPECT_EQ(0, part->vertexFunctionFlags[2]);
    // The cells gain a function in the same way. The values are stored cell by cell, so old
    // triangle 1 gives 1.5, 1 and old triangle 2 gives 2.5, 2.
    ASSERT_EQ(2, part->cellFunctionCount);
    EXPECT_EQ((std::vector<double>{1.5, 1, 2.5, 2}), std::vector<double>(part->cellFunctions[3], part->cellFunctions[3] + 4));
    EXPECT_EQ(nullptr, part->visibleCells);
    EXPECT_EQ(nullptr, part->selectedCells);
    // The ranges fit the new function counts.
    ASSERT_NE(nullptr, part->vertexFunctionMax);
    // The source had ranges for two vertex functions and one cell function. Reading the entries of
    // the added ones shows that the ranges were computed anew: the largest old vertex is 5 and the
    // largest old triangle is 2.
    EXPECT_EQ(5.0f, part->vertexFunctionMax[2]);
    EXPECT_EQ(2.0f, part->cellFunctionMax[1]);
    // Preparing and cloning the part walks its tables by the new counts, which would expose arrays
    // still sized for the source.
    EXPECT_EQ(0, part->prepare());
    std::unique_ptr<MeshClass> copy(part->clone());
    EXPECT_EQ(2, copy->cellCount[3]);
}

TEST(MeshExtract, NothingFlaggedGivesNoZone)
{
    auto mesh = extractSource();
    EXPECT_EQ(nullptr, mesh->extractCells(nullptr));
    // A table as the selection tools make it: no arrays for codes 0..2.
    char **flags = static_cast<char **>(std::calloc(MeshClass::codeCount, sizeof(char *)));
    EXPECT_EQ(nullptr, mesh->extractCells(flags));
    // One byte is enough for the single quadrilateral. The codes left null must be read as having
    // nothing flagged.
    flags[4] = static_cast<char *>(std::calloc(1, 1));
    flags[4][0] = 1;
    std::unique_ptr<MeshClass> part(mesh->extractCells(flags));
    ASSERT_NE(nullptr, part);
    EXPECT_EQ(1, part->cellCount[4]);
    EXPECT_EQ(0, part->cellCount[3]);
    EXPECT_EQ(4, part->CountOfVertices);
    freeByteTable(flags);
}

TEST(MeshVisibility, ClipByPlane)
{
    // One triangle with one vertex on the positive side of x = 0.5.
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 0}, {3, 2, 0}, {2, 3, 0}},
                         {{3, {0, 1, 2}}, {3, {3, 4, 5}}});
    // With x = 0.5 as the plane, the first triangle has one vertex beyond it and two before it,
    // while the second lies wholly beyond.
    const double point[3] = {0.5, 0, 0};
    struct Row
    {
        double normal[3];
        // With touching, one vertex on the kept side is enough; without it, the whole cell must be
        // there. otherSide keeps the negative side instead of the one the normal points to. The
        // normals of length 2 show that it need not be a unit vector.
        bool touching, otherSide;
        std::vector<int> visible;
    };
    const Row rows[] = {
        {{2, 0, 0}, true, false, {0, 1}},
        {{2, 0, 0}, false, false, {1}},
        {{1, 0, 0}, true, true, {0}},
        {{1, 0, 0}, false, true, {}},
        {{0, 0, 0}, true, false, {}},  // no normal: no side is kept
        {{0, 0, 0}, false, false, {}},
    };
    for (const Row &r : rows) {
        // The mesh is shared by the rows, so each call has to rebuild the visibility from nothing
        // rather than narrow the previous one.
        mesh->clipByPlane(point, r.normal, r.touching, r.otherSide);
        EXPECT_EQ(r.visible, setCells(mesh->visibleCells, *mesh, 3))
            << r.normal[0] << " " << r.touching << " " << r.otherSide;
    }
}

TEST(MeshVisibility, FunctionRange)
{
    auto mesh = makeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{3, {0, 1, 2}}, {3, {1, 3, 2}}});
    setVertexFunctions(*mesh, {{0, 1, 2, 3}});
    setCellFunctions(*mesh, 3, {{5}, {8}});
    struct Row
    {
        // The maximum comes first, in the order of the call's arguments.
        float max, min;
        int function, kind;
        std::vector<int> visible;
    };
    // With vertex functions, each vertex of the cell must be in range: the triangles span 0 to 2
    // and 1 to 3. Kind 2 compares the cell's own value, 5 or 8. Both limits belong to the range,
    // as the row from 8 to 8 shows.
    const Row rows[] = {
        {2, 0, 0, 1, {0}},     // the second triangle has vertex 3 outside
        {3, 1, 0, 1, {1}},
        {3, 0, 0, 0, {0, 1}},  // any kind but 2 reads vertex functions
        {6, 4, 0, 2, {0}},
        {8, 8, 0, 2, {1}},
    };
    for (const Row &r : rows) {
        mesh->set_func_intersect(r.max, r.min, r.function, r.kind);
        EXPECT_EQ(r.visible, setCells(mesh->visibleCells, *mesh, 3)) << r.min << ".." << r.max << " kind " << r.kind;
    }
    // A function the mesh lacks leaves the visibility as it was.
    for (auto [function, kind] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{-1, 1}}) {
        mesh->set_func_intersect(10, -10, function, kind);
        EXPECT_EQ(std::vector<int>{1}, setCells(mesh->visibleCells, *mesh, 3)) << function << " " << kind;
    }
}

TEST(MeshClearSelection, DropsTheTable)
{
    auto mesh = makeMesh(squarePoints, {{3, {0, 1, 4}}});
    mesh->selectedCells = byteTable(*mesh, {{3, {0}}});
    mesh->clearSelection();
    EXPECT_EQ(nullptr, mesh->selectedCells);
    EXPECT_EQ(0, mesh->selectedVertexCount);
}

// ---- picked-cell drawing against the real GL ---------------------------------

class MeshDrawCell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The GL calls below need a current context, so this must come first.
        orvix::test::gl(32);
        glViewport(0, 0, 32, 32);
        // With both matrices at identity, x and y from -1 to 1 fill the 32 by 32 view exactly, and
        // the tests can expect full coverage.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Lighting would dim the white colour and the depth test could reject fragments, and
        // either would change the count of lit pixels.
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
    }
    // Lit pixels after the draw.
    static int litPixels()
    {
        // Drawing must be complete before the pixels are read back.
        glFinish();
        const QImage image = orvix::test::readPixels(32, 32);
        int lit = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                lit += qRed(image.pixel(x, y)) > 128;
        return lit;
    }
};

TEST_F(MeshDrawCell, DrawsOnlyCellsThatExist)
{
    // A quadrilateral covering the view, a segment and a hexahedron.
    std::vector<_DREAL3> pts = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    auto mesh = makeMesh(pts, {{4, {0, 1, 2, 3}}, {2, {0, 2}}});
    ASSERT_EQ(0, mesh->constructFaces({}));
    mesh->constructColoredTriangles(-1, 0, 1, false, 0);
    // The quadrilateral is split into two triangles and the segment adds none. Triangle numbers 0
    // and 1 therefore both lead to the same cell, and 2 is the first past the end.
    ASSERT_EQ(6, mesh->triangleVertexCount);

    struct Row
    {
        const char *what;
        void (*draw)(const MeshClass &);
        bool lit;
    };
    const Row rows[] = {
        {"picked triangle 1 of the quadrilateral", [](const MeshClass &m) { m.drawCell(1); }, true},
        {"triangle past the end", [](const MeshClass &m) { m.drawCell(2); }, false},
        {"negative triangle", [](const MeshClass &m) { m.drawCell(-1); }, false},
        {"polygon of two vertices", [](const MeshClass &m) { m.drawPolygonCell(2, 0); }, false},
        {"polygon cell past the end", [](const MeshClass &m) { m.drawPolygonCell(4, 1); }, false},
        {"code without cells", [](const MeshClass &m) { m.drawHexahedron(0); }, false},
    };
    for (const Row &r : rows) {
        // Cleared for each row, or the first, lit row would make the others look drawn.
        glClear(GL_COLOR_BUFFER_BIT);
        r.draw(*mesh);
        // The whole cell is drawn, not just the picked triangle.
        EXPECT_EQ(r.lit ? 32 * 32 : 0, litPixels()) << r.what;
        // A refused index must also leave no GL error, which a later check would otherwise pick
        // up.
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError()) << r.what;
    }
}

TEST_F(MeshDrawCell, EverySolidCoversItsOutline)
{
    // Each solid spans the whole view when seen along z.
    struct Row
    {
        int code;
        std::vector<_DREAL3> pts;
    };
    const double a = 1.0;
    // The solids with a triangular base use corners at 3, outside the view: the long side runs
    // along x + y = 2 and just meets the view's corner at 1, 1. The centres of the pixels lie
    // inside it, so the full view is lit. The other two have the square itself as base.
    const Row rows[] = {
        {101, {{-a, -a, 0}, {3 * a, -a, 0}, {-a, 3 * a, 0}, {-a, -a, 0.5}}},
        {103, {{-a, -a, 0}, {a, -a, 0}, {a, a, 0}, {-a, a, 0}, {0, 0, 0.5}}},
        {104, {{-a, -a, 0}, {3 * a, -a, 0}, {-a, 3 * a, 0}, {-a, -a, 0.5}, {3 * a, -a, 0.5}, {-a, 3 * a, 0.5}}},
        {108, {{-a, -a, 0}, {a, -a, 0}, {a, a, 0}, {-a, a, 0}, {-a, -a, .5}, {a, -a, .5}, {a, a, .5}, {-a, a, .5}}},
    };
    for (const Row &r : rows) {
        // The points are listed in cell order, so the cell simply uses indices 0, 1, 2 and so on.
        std::vector<int> v(r.pts.size());
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = int(i);
        auto mesh = makeMesh(r.pts, {{r.code, v}});
        // drawCell takes the number of a drawn triangle and finds the cell from it, so the faces
        // and triangles must be built first, even for a mesh of one cell.
        ASSERT_EQ(0, mesh->constructFaces({}));
        mesh->constructColoredTriangles(-1, 0, 1, false, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        mesh->drawCell(0);
        EXPECT_EQ(32 * 32, litPixels()) << r.code;
    }
}

}  // namespace
