// Legacy VTK: the header and dataset kinds, the keyword-driven body with its
// cell, point-data and cell-data sections, refusals of bad and newer files,
// the exact text the writer puts down, and what VTK and meshio make of our
// files (and we of theirs).

#include <gtest/gtest.h>

#include <algorithm>

#include "fileio.h"
#include "meshbuild.h"
#include "model/gridclass.h"
#include "model/viewsettings.h"

using namespace orvix::test;
using namespace orvix::test::io;

namespace {

// Picks where cell data goes on load. With false, the reader puts cell values into cellMaterials
// as ints; with true, it puts them into cellFunctions as doubles and names them in
// cellFunctionNames. Point data lands in vertexFunctions under either setting.
ViewSettings settingsWith(bool asCellFunctions)
{
    ViewSettings s;
    s.loadAsCellFunc = asCellFunctions;
    return s;
}

// The tests pass these two settings by address, so they sit at file scope and outlive each load.
// Tests that check cell function names or real cell values need cellFunctionMode; under
// materialsMode cellFunctionNames stays empty.
const ViewSettings materialsMode = settingsWith(false);
const ViewSettings cellFunctionMode = settingsWith(true);

// Joins a valid header, the points and the body with nothing in between, so both arguments must
// end in a newline or their last word would run into the next section. The default gives four
// points, which makes 0 to 3 the valid corner numbers; a test whose cells use higher numbers must
// pass its own points.
QByteArray unstructured(const QByteArray &body, const QByteArray &points =
                                                    "POINTS 4 float\n0 0 0 1 0 0\n0 1 0 0 0 1\n")
{
    return "# vtk DataFile Version 3.0\ntitle here\nASCII\nDATASET UNSTRUCTURED_GRID\n" + points + body;
}

// Copies n doubles out of a bare array so that EXPECT_EQ compares them one by one and prints both
// sides on a mismatch. The array carries no length, so n must not exceed what was loaded. Tests
// therefore assert the function count or the names first.
std::vector<double> values(const double *array, int n)
{
    return std::vector<double>(array, array + n);
}

}  // namespace

// ---- header -------------------------------------------------------------------

TEST(VtkRead, HeaderAndDatasetKinds)
{
    // One point is the smallest body that loads: the polydata case made of this tail alone gives
    // 0. The refused cases that end in it can thus fail only for their header.
    const QByteArray tail = "POINTS 1 float\n0 0 0\n";
    // The codes tell the stages apart. 2 is a format line other than upper-case ASCII, although
    // section keywords are taken in lower case too. 3 is a missing or unsupported dataset kind or
    // a newer file version. For the points, 7 means none or too few numbers ("POINTS 2" followed
    // by four numbers), while 6 means no POINTS line or a count the file could not hold at all
    // (900000000 with three numbers).
    const struct {
        const char *what;
        QByteArray file;
        int result;
    } cases[] = {
        {"lower-case ascii", "# vtk DataFile Version 3.0\nt\nascii\nDATASET POLYDATA\n" + tail, 2},
        {"binary", "# vtk DataFile Version 3.0\nt\nBINARY\nDATASET POLYDATA\n" + tail, 2},
        {"rectilinear grid", "# vtk DataFile Version 3.0\nt\nASCII\nDATASET RECTILINEAR_GRID\n" + tail, 3},
        {"no dataset line", "# vtk DataFile Version 3.0\nt\nASCII\n" + tail, 3},
        {"version 5.1", "# vtk DataFile Version 5.1\nt\nASCII\nDATASET POLYDATA\n" + tail, 3},
        {"polydata", "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\n" + tail, 0},
        {"no points", "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 0 float\n", 7},
        {"fewer points than announced", "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 2 float\n0 0 0 1\n", 7},
        {"no POINTS line", "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\nVERTICES 1 2\n", 6},
        {"POINTS beyond the file", "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 900000000 float\n0 0 0\n", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("h.vtk", c.file, &materialsMode);
        EXPECT_EQ(l.result, c.result);
        // A mesh or a grid may come out, so both lists are added up: exactly one object after
        // success, and no half-read object after a failure.
        EXPECT_EQ(l.model->meshes.size() + l.model->grids.size(), c.result == 0 ? 1 : 0);
    }
}

TEST(VtkRead, TitleNamesTheModelAndUnstructuredIsAMesh)
{
    // The body is empty, so the file has points and no cell section at all. That is a complete
    // file and loads with 0, whereas a CELLS list without its CELL_TYPES gives 6.
    const Loaded l = loadBytes("u.vtk", unstructured(""), &materialsMode);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.model->name, QStringLiteral("title here"));
    ASSERT_NE(l.mesh(), nullptr);
    EXPECT_TRUE(l.model->grids.isEmpty());
    EXPECT_EQ(l.mesh()->CountOfVertices, 4);
    EXPECT_EQ(l.mesh()->xyz[3].z, 1.0);
    // The title goes to the model alone; the mesh inside it stays unnamed.
    EXPECT_TRUE(l.mesh()->name.isEmpty());
}

// ---- structured kinds ----------------------------------------------------------------

TEST(VtkRead, StructuredPointsNodesAndCells)
{
    const QByteArray head = "# vtk DataFile Version 3.0\nsp\nASCII\nDATASET STRUCTURED_POINTS\n";
    // The standard name of the spacing and its old one read alike.
    for (const char *spacing : {"ASPECT_RATIO", "SPACING"}) {
        SCOPED_TRACE(spacing);
        // Nodes are numbered with x running fastest, then y, then z. With 3 x 2 x 2 nodes there
        // are 12 nodes and 2 x 1 x 1 = 2 cells. Node 1 is one step along x (1 + 0.5 = 1.5), node 3
        // starts the second row (x back at 1, y = 1), and node 11 is the last one, on the upper
        // layer.
        const QByteArray file = head + "DIMENSIONS 3 2 2\nORIGIN 1 0 0\n" + spacing + " 0.5 1 1\n";
        const Loaded l = loadBytes("sp.vtk", file, &materialsMode);
        ASSERT_EQ(l.result, 0);
        ASSERT_EQ(l.model->grids.size(), 1);
        const GridClass *g = l.model->grids.first();
        EXPECT_EQ(g->CountOfVertices, 12);
        EXPECT_EQ(g->cellCount(), 2);
        EXPECT_EQ(g->xyz[1].x, 1.5);
        EXPECT_EQ(g->xyz[3].x, 1.0);
        EXPECT_EQ(g->xyz[3].y, 1.0);
        EXPECT_EQ(g->xyz[11].z, 1.0);
    }
    // A header of fewer than three lines keeps the data that follows it.
    const Loaded short_ = loadBytes(
        "sp2.vtk", head + "DIMENSIONS 2 1 1\nPOINT_DATA 2\nSCALARS d float\nLOOKUP_TABLE default\n4 5\n",
        &materialsMode);
    // The reader must stop collecting header lines at POINT_DATA. If it took three lines blindly,
    // the section line would be swallowed, the array lost, and the function count would be 0.
    ASSERT_EQ(short_.result, 0);
    ASSERT_EQ(short_.model->grids.first()->vertexFunctionCount, 1);
    EXPECT_EQ(short_.model->grids.first()->vertexFunctions[0][1], 5.0);
    // Defaults: one node at the origin.
    const Loaded one = loadBytes("sp1.vtk", head + "POINT_DATA 1\n", &materialsMode);
    ASSERT_EQ(one.result, 0);
    EXPECT_EQ(one.model->grids.first()->CountOfVertices, 1);
    // The product of these dimensions is 10^15, far more than a 32-bit int can count, so the size
    // has to be judged without overflowing.
    EXPECT_EQ(loadBytes("spbad.vtk", head + "DIMENSIONS 100000 100000 100000\n", &materialsMode).result, 6);
    // Nodes that only the dimensions describe cost memory the file does not
    // hold: a short file may not claim millions of them.
    EXPECT_EQ(loadBytes("spbig.vtk", head + "DIMENSIONS 7271003 2 2\nORIGIN 0 0 0\nSPACING 1 1 1\n",
                        &materialsMode).result, 6);
    // The counterpart of the case above: 7271003 x 2 x 2 is about 29 million nodes and is refused,
    // while 100 x 100 x 100 is one million and loads from a file just as short. The limit lies
    // somewhere between the two, and these tests do not pin it closer.
    EXPECT_EQ(loadBytes("spfair.vtk", head + "DIMENSIONS 100 100 100\n", &materialsMode).result, 0);
    EXPECT_EQ(loadBytes("spneg.vtk", head + "DIMENSIONS 3 -2 2\n", &materialsMode).result, 6);
}

TEST(VtkRead, StructuredGridWithFunctions)
{
    // The eight nodes make one cell. CELL_DATA stands before POINT_DATA on purpose: the order of
    // the two is free. The array "labels" has two components and is dropped, but its two numbers
    // must still be consumed, or the reader would lose its place before POINT_DATA.
    const QByteArray file =
        "# vtk DataFile Version 3.0\nsg\nASCII\nDATASET STRUCTURED_GRID\nDIMENSIONS 2 2 2\n"
        "POINTS 8 float\n0 0 0 1 0 0 0 1 0 1 1 0\n0 0 1 1 0 1 0 1 1 1 1 1\n"
        "CELL_DATA 1\nFIELD FieldData 2\nheat 1 1 float\n42.5\nlabels 2 1 float\n1 2\n"
        "POINT_DATA 8\nSCALARS t float\nLOOKUP_TABLE default\n0 1 2 3 4 5 6 7\n";
    const Loaded l = loadBytes("sg.vtk", file, &cellFunctionMode);
    ASSERT_EQ(l.result, 0);
    ASSERT_EQ(l.model->grids.size(), 1);
    const GridClass *g = l.model->grids.first();
    EXPECT_EQ(g->sizeI * g->sizeJ * g->sizeK, 8);
    ASSERT_EQ(g->cellFunctionCount, 1);
    EXPECT_EQ(g->cellFunctions[0][0], 42.5);
    EXPECT_EQ(l.model->cellFunctionNames, QStringList{"heat"});
    ASSERT_EQ(g->vertexFunctionCount, 1);
    EXPECT_EQ(g->vertexFunctions[0][7], 7.0);
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"t"});
    // The kind is 1 here, where vertex and cell functions are both loaded.
    // CellScalarsAsMaterialsOrFunctions gets 2 from a file with cell functions alone.
    EXPECT_EQ(l.model->functionKind, 1);
}

TEST(VtkRead, StructuredRefusals)
{
    const QByteArray head = "# vtk DataFile Version 3.0\nsg\nASCII\nDATASET STRUCTURED_GRID\n";
    // Eight points fit 2 x 2 x 2 nodes only. "DIMENSIONS 2 2 3" announces 12, so the counts
    // disagree and the file is refused with 6.
    const QByteArray points = "POINTS 8 float\n0 0 0 1 0 0 0 1 0 1 1 0 0 0 1 1 0 1 0 1 1 1 1 1\n";
    const struct {
        const char *what;
        QByteArray file;
        int result;
    } cases[] = {
        {"no dimensions", head + points, 6},
        {"points other than the nodes", head + "DIMENSIONS 2 2 3\n" + points, 6},
        {"polygons", head + "DIMENSIONS 2 2 2\n" + points + "POLYGONS 1 4\n3 0 1 2\n", 8},
        {"cell types", head + "DIMENSIONS 2 2 2\n" + points + "CELL_TYPES 1\n12\n", 8},
        {"strips", head + "DIMENSIONS 2 2 2\n" + points + "TRIANGLE_STRIPS 1 5\n4 0 1 2 3\n", 8},
        {"cells are read and dropped", head + "DIMENSIONS 2 2 2\n" + points + "CELLS 1 9\n8 0 1 2 3 4 5 6 7\n", 0},
    };
    // Code 8 stands for a section that does not belong in a structured grid: polygons, cell types
    // or strips. A bare CELLS list is the exception, being read past without effect, and here it
    // needs no CELL_TYPES after it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadBytes("sgbad.vtk", c.file, &materialsMode).result, c.result);
    }
}

// ---- cells -----------------------------------------------------------------------------

TEST(VtkRead, CellTypesAndTheirCorners)
{
    // All eight corner numbers are valid here, so a case can only go wrong through its cell lists.
    // The points are the corners of a unit cube in hexahedron order, going round the lower face
    // and then round the upper one.
    const QByteArray points = "POINTS 8 float\n0 0 0 1 0 0 1 1 0 0 1 0 0 0 1 1 0 1 1 1 1 0 1 1\n";
    // The code is the mesh's own cell kind, not the VTK type number: type 5 becomes code 3, type
    // 10 becomes 101, type 12 becomes 108. A voxel counts its corners row by row, so the third and
    // fourth and the seventh and eighth are swapped to make a hexahedron. In a strip each second
    // triangle has its first two corners swapped: 0 1 2 3 4 gives 0 1 2, then 2 1 3, then 2 3 4.
    const struct {
        const char *what;
        QByteArray cells;
        int code;
        std::vector<int> corners;
    } cases[] = {
        {"voxel", "CELLS 1 9\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 1\n11\n", 108, {0, 1, 3, 2, 4, 5, 7, 6}},
        {"hexahedron", "CELLS 1 9\n8 0 1 2 3 4 5 6 7\nCELL_TYPES 1\n12\n", 108, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"wedge", "CELLS 1 7\n6 0 1 2 3 4 5\nCELL_TYPES 1\n13\n", 104, {0, 1, 2, 3, 4, 5}},
        {"pyramid", "CELLS 1 6\n5 0 1 2 3 4\nCELL_TYPES 1\n14\n", 103, {0, 1, 2, 3, 4}},
        {"tetra", "CELLS 1 5\n4 7 6 5 4\nCELL_TYPES 1\n10\n", 101, {7, 6, 5, 4}},
        {"quad", "CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n9\n", 4, {0, 1, 2, 3}},
        {"line cell between two triangles is left out",
         "CELLS 3 11\n3 0 1 2\n2 3 4\n3 5 6 7\nCELL_TYPES 3\n5\n3\n5\n", 3, {0, 1, 2, 5, 6, 7}},
        {"a tetra with the wrong count is left out",
         "CELLS 2 9\n3 0 1 2\n3 5 6 7\nCELL_TYPES 2\n10\n5\n", 3, {5, 6, 7}},
        {"one number per line", "CELLS 1 4\n3\n0\n1\n2\nCELL_TYPES 1\n5\n", 3, {0, 1, 2}},
        {"more types than cells", "CELLS 2 8\n3 0 1 2\n3 2 3 4\nCELL_TYPES 3\n5\n5\n10\n", 3, {0, 1, 2, 2, 3, 4}},
        {"fewer types than cells", "CELLS 2 8\n3 0 1 2\n3 2 3 4\nCELL_TYPES 1\n5\n5\n", 3, {0, 1, 2, 2, 3, 4}},
        {"polygons", "POLYGONS 3 15\n3 0 1 2\n4 0 1 2 3\n5 0 1 2 3 4\n", 3, {0, 1, 2}},
        {"strip", "TRIANGLE_STRIPS 1 6\n5 0 1 2 3 4\n", 3, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        {"polygons and strips add up", "POLYGONS 1 4\n3 7 6 5\nTRIANGLE_STRIPS 1 5\n4 0 1 2 3\n", 3,
         {7, 6, 5, 0, 1, 2, 2, 1, 3}},
        {"a second cell list replaces the first",
         "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\nCELLS 1 4\n3 5 6 7\nCELL_TYPES 1\n5\n", 3, {5, 6, 7}},
    };
    // A cell that is left out must not shift its neighbours: the triangles on both sides of the
    // line cell keep their own corners. In the two cases where the counts of types and cells
    // differ, the number of cells decides how many types are used.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("cells.vtk", unstructured(c.cells, points), &materialsMode);
        ASSERT_EQ(l.result, 0);
        // The corners of one kind are compared as a flat list in file order, so this also catches
        // a changed order of cells. Polygon lists are appended to each other, while a second CELLS
        // list replaces the first one.
        EXPECT_EQ(corners(l.mesh(), c.code), c.corners);
        EXPECT_FALSE(l.mesh()->checkCells());
    }
}

TEST(VtkRead, BadCellListsGiveCodes)
{
    // Four points are in place, so corner 4 is the first one out of range. Code 1 means corners
    // that point at no vertex. Code 6 means counts that contradict the data: "CELLS 1 4" promises
    // four numbers, but a cell of eight corners takes nine. Code 3 is the newer layout with
    // OFFSETS, refused here even though the header says 3.0.
    const struct {
        const char *what;
        QByteArray cells;
        int result;
    } cases[] = {
        {"corner past the points", "CELLS 1 4\n3 0 1 4\nCELL_TYPES 1\n5\n", 1},
        {"negative corner", "CELLS 1 4\n3 0 -1 2\nCELL_TYPES 1\n5\n", 1},
        {"cell beyond the list size", "CELLS 1 4\n8 0 1 2 3 0 1 2 3\nCELL_TYPES 1\n12\n", 6},
        {"negative vertex count", "CELLS 1 4\n-3 0 1 2\nCELL_TYPES 1\n5\n", 6},
        {"file ends in the cells", "CELLS 2 8\n3 0 1 2\n", 6},
        {"file ends in the types", "CELLS 2 8\n3 0 1 2\n3 1 2 3\nCELL_TYPES 2\n5\n", 6},
        {"huge cell count", "CELLS 2000000000 2000000000\n3 0 1 2\n", 6},
        {"offsets of the newer layout", "CELLS 2 4\nOFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n0 1 2\n", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("badcells.vtk", unstructured(c.cells), &materialsMode);
        EXPECT_EQ(l.result, c.result);
        // A broken cell list drops the whole mesh, including the points that had been read
        // correctly before it.
        EXPECT_TRUE(l.model->meshes.isEmpty());
    }
}

// ---- point and cell data -------------------------------------------------------------

TEST(VtkRead, PointScalarsByComponents)
{
    // COLOR_SCALARS is passed over with its values, and "after" shows that reading goes on at the
    // right line. The name "two words" holds a blank: the type is taken from the end of the line
    // and what stands before it is the name.
    const QByteArray file = unstructured(
        "POINT_DATA 4\nSCALARS temp float 1\nLOOKUP_TABLE default\n1 2 3 4\n"
        "SCALARS vel float 3\nLOOKUP_TABLE default\n0 1 2 3 4 5\n6 7 8 9 10 11\n"
        "SCALARS two words float\nLOOKUP_TABLE default\n9 9 9 9\n"
        "COLOR_SCALARS rgb 3\n1 0 0\n0 1 0\n0 0 1\n1 1 1\n"
        "SCALARS after float\nLOOKUP_TABLE default\n4 3 2 1\n");
    const Loaded l = loadBytes("ps.vtk", file, &materialsMode);
    ASSERT_EQ(l.result, 0);
    // A single array keeps its name; components are numbered.
    EXPECT_EQ(l.model->vertexFunctionNames,
              (QStringList{"temp", "vel 0", "vel 1", "vel 2", "two words", "after"}));
    // Values of several components are stored point by point and are split here into one function
    // each. The numbers 0 to 11 for "vel" give "vel 0" = 0 3 6 9 and "vel 2" = 2 5 8 11. They take
    // slots 1 to 3, which puts "two words" at 4 and "after" at 5.
    const MeshClass *m = l.mesh();
    ASSERT_EQ(m->vertexFunctionCount, 6);
    EXPECT_EQ(values(m->vertexFunctions[5], 4), (std::vector<double>{4, 3, 2, 1}));
    EXPECT_EQ(values(m->vertexFunctions[0], 4), (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(values(m->vertexFunctions[1], 4), (std::vector<double>{0, 3, 6, 9}));
    EXPECT_EQ(values(m->vertexFunctions[3], 4), (std::vector<double>{2, 5, 8, 11}));
    EXPECT_EQ(m->vertexFunctionFlags[4], 0);
}

TEST(VtkRead, WildCountsInTheDataGiveCodes)
{
    // Each count is impossible or larger than the data that follows, and must be refused before
    // anything is read on its word. In the last case 3 components times 4 tuples need 12 numbers
    // and only four are there. Note that FIELD may stand without a POINT_DATA line before it.
    const struct {
        const char *what;
        QByteArray data;
    } cases[] = {
        {"two billion components", "POINT_DATA 4\nSCALARS big float 2000000000\nLOOKUP_TABLE default\n1 2 3 4\n"},
        {"no components", "POINT_DATA 4\nSCALARS none float 0\nLOOKUP_TABLE default\n1 2 3 4\n"},
        {"scalars without a type", "POINT_DATA 4\nSCALARS\n"},
        {"more arrays than lines", "FIELD FieldData 2000000000\na 1 4 float\n1 2 3 4\n"},
        {"negative tuple count", "FIELD FieldData 1\na 1 -4 float\n1 2 3 4\n"},
        {"array that ends early", "FIELD FieldData 1\na 3 4 float\n1 2 3 4\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("wild.vtk", unstructured(c.data), &materialsMode);
        EXPECT_EQ(l.result, 6);
    }
}

// A section count that differs from the number of points is no error. The five values are read
// past and dropped, and the next section starts afresh.
TEST(VtkRead, PointDataOfAnotherCountIsPassedOver)
{
    const QByteArray file = unstructured(
        "POINT_DATA 5\nSCALARS skipped float\nLOOKUP_TABLE default\n1 2 3 4 5\n"
        "POINT_DATA 4\nSCALARS kept float\nLOOKUP_TABLE default\n1 2 3 4\n");
    const Loaded l = loadBytes("pd.vtk", file, &materialsMode);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"kept"});
    EXPECT_EQ(l.mesh()->vertexFunctionCount, 1);
}

TEST(VtkRead, CellScalarsAsMaterialsOrFunctions)
{
    // Two triangles with two cell arrays, one as SCALARS and one inside a FIELD. A cell has room
    // for one material but for several functions, so the same bytes give different results under
    // the two settings.
    const QByteArray file = unstructured(
        "CELLS 2 8\n3 0 1 2\n3 1 2 3\nCELL_TYPES 2\n5\n5\n"
        "CELL_DATA 2\nSCALARS mat int\nLOOKUP_TABLE default\n7 9\n"
        "FIELD FieldData 1\nzone 1 2 int\n3 4\n");
    const Loaded asMaterials = loadBytes("cd.vtk", file, &materialsMode);
    ASSERT_EQ(asMaterials.result, 0);
    const MeshClass *m = asMaterials.mesh();
    ASSERT_NE(m->cellMaterials, nullptr);
    // The first index is the cell code, the second the cell within that code. The first array,
    // "mat", supplies the materials; the later "zone" does not overwrite them.
    EXPECT_EQ(m->cellMaterials[3][0], 7);
    EXPECT_EQ(m->cellMaterials[3][1], 9);
    EXPECT_EQ(m->cellFunctionCount, 0);
    EXPECT_TRUE(asMaterials.model->cellFunctionNames.isEmpty());

    const Loaded asFunctions = loadBytes("cd.vtk", file, &cellFunctionMode);
    ASSERT_EQ(asFunctions.result, 0);
    m = asFunctions.mesh();
    EXPECT_EQ(m->cellMaterials, nullptr);
    ASSERT_EQ(m->cellFunctionCount, 2);
    // Cell functions are stored cell by cell, not function by function: cell 0 has mat 7 and zone
    // 3, cell 1 has mat 9 and zone 4, hence 7 3 9 4. Vertex functions are laid out the other way,
    // with one array per function.
    EXPECT_EQ(values(m->cellFunctions[3], 4), (std::vector<double>{7, 3, 9, 4}));
    EXPECT_EQ(asFunctions.model->cellFunctionNames, (QStringList{"mat", "zone"}));
    EXPECT_EQ(asFunctions.model->functionKind, 2);
}

// Cell data may hold any numbers: as cell functions they keep their values,
// as materials they are cut towards zero.
TEST(VtkRead, CellValuesAreReals)
{
    const QByteArray cells = "CELLS 2 8\n3 0 1 2\n3 1 2 3\nCELL_TYPES 2\n5\n5\nCELL_DATA 2\n";
    // The same data is expected twice, once per setting. 1.25 becomes material 1 and -2.75 becomes
    // -2, not -3. Converting a double that does not fit an int is undefined in C++, so 1e300 and
    // -5e9 must be caught beforehand; they become 0.
    const struct {
        const char *what;
        QByteArray data;
        std::vector<double> functions;
        std::vector<int> materials;
    } cases[] = {
        {"scalars", "SCALARS quality float\nLOOKUP_TABLE default\n0.5 1.25\n", {0.5, 1.25}, {0, 1}},
        {"field array", "FIELD FieldData 1\nquality 1 2 double\n-2.75 1e3\n", {-2.75, 1000}, {-2, 1000}},
        {"integers", "SCALARS mat int\nLOOKUP_TABLE default\n7 -3\n", {7, -3}, {7, -3}},
        {"beyond int", "SCALARS big double\nLOOKUP_TABLE default\n1e300 -5e9\n", {1e300, -5e9}, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = unstructured(cells + c.data);
        const Loaded asFunctions = loadBytes("real.vtk", file, &cellFunctionMode);
        ASSERT_EQ(asFunctions.result, 0);
        ASSERT_EQ(asFunctions.mesh()->cellFunctionCount, 1);
        // With a single function the cell-by-cell layout is just one value per cell, so the two
        // numbers can be compared directly.
        EXPECT_EQ(values(asFunctions.mesh()->cellFunctions[3], 2), c.functions);
        const Loaded asMaterials = loadBytes("real.vtk", file, &materialsMode);
        ASSERT_EQ(asMaterials.result, 0);
        ASSERT_NE(asMaterials.mesh()->cellMaterials, nullptr);
        const int *m = asMaterials.mesh()->cellMaterials[3];
        EXPECT_EQ(std::vector<int>(m, m + 2), c.materials);
    }
}

// Only a line's first word names a section: array names that hold a keyword
// ("ncells", "myFIELD", "npolygons") are names, in any case.
TEST(VtkRead, SectionsAreNamedByTheFirstWord)
{
    const QByteArray cells = "CELLS 2 8\n3 0 1 2\n3 1 2 3\nCELL_TYPES 2\n5\n5\n";
    // The same two triangles as in the unstructured body, written as POLYGONS. This lets one check
    // of the corners serve the cases of both dataset kinds.
    const QByteArray polys =
        "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\nPOINTS 4 float\n0 0 0 1 0 0\n0 1 0 0 0 1\n"
        "POLYGONS 2 8\n3 0 1 2\n3 1 2 3\n";
    const struct {
        const char *what;
        QByteArray file;
        QStringList vertexNames;
        std::vector<int> materials;
    } cases[] = {
        {"point array ncells", unstructured(cells + "POINT_DATA 4\nSCALARS ncells float\nLOOKUP_TABLE default\n1 2 3 4\n"),
         {"ncells"}, {}},
        {"point array myFIELD", unstructured(cells + "POINT_DATA 4\nSCALARS myFIELD float\nLOOKUP_TABLE default\n1 2 3 4\n"),
         {"myFIELD"}, {}},
        {"field array cell_types_seen", unstructured(cells + "POINT_DATA 4\nFIELD f 1\ncell_types_seen 1 4 float\n1 2 3 4\n"),
         {"cell_types_seen"}, {}},
        {"cell array npolygons", polys + "CELL_DATA 2\nSCALARS npolygons int\nLOOKUP_TABLE default\n5 6\n", {}, {5, 6}},
        {"cell array of a POINT_DATA name", unstructured(cells + "CELL_DATA 2\nSCALARS had_point_data int\nLOOKUP_TABLE default\n8 9\n"),
         {}, {8, 9}},
        {"keywords in lower case", unstructured("cells 2 8\n3 0 1 2\n3 1 2 3\ncell_types 2\n5\n5\n"
                                                "point_data 4\nscalars p float\nlookup_table default\n1 2 3 4\n"),
         {"p"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("words.vtk", c.file, &materialsMode);
        ASSERT_EQ(l.result, 0);
        // This check exposes a name mistaken for a section. "ncells" read as CELLS would replace
        // the cell list, and "npolygons" read as POLYGONS would add to it; either way the corners
        // would differ from these two triangles.
        EXPECT_EQ(corners(l.mesh(), 3), (std::vector<int>{0, 1, 2, 1, 2, 3}));
        EXPECT_EQ(l.model->vertexFunctionNames, c.vertexNames);
        EXPECT_EQ(l.mesh()->vertexFunctionCount, c.vertexNames.size());
        // An empty list in the table means that no material array may exist at all, which is
        // stricter than an array of zeros.
        if (c.materials.empty()) {
            EXPECT_EQ(l.mesh()->cellMaterials, nullptr);
        } else {
            ASSERT_NE(l.mesh()->cellMaterials, nullptr);
            EXPECT_EQ(std::vector<int>(l.mesh()->cellMaterials[3], l.mesh()->cellMaterials[3] + 2), c.materials);
        }
    }
}

// Every triangle of a strip faces the way its first one does.
TEST(VtkRead, StripTrianglesKeepOneOrientation)
{
    // A zigzag band in the plane z = 0: 0 2 4 ... below, 1 3 5 ... above.
    const QByteArray points = "POINTS 8 float\n0 0 0 0 1 0 1 0 0 1 1 0 2 0 0 2 1 0 3 0 0 3 1 0\n";
    const QByteArray head = "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\n" + points;
    const struct {
        const char *what;
        QByteArray strips;
        int triangles;
    } cases[] = {
        {"three points", "TRIANGLE_STRIPS 1 4\n3 0 1 2\n", 1},
        {"four points", "TRIANGLE_STRIPS 1 5\n4 0 1 2 3\n", 2},
        {"eight points", "TRIANGLE_STRIPS 1 9\n8 0 1 2 3 4 5 6 7\n", 6},
        {"two strips", "TRIANGLE_STRIPS 2 10\n5 0 1 2 3 4\n3 4 5 6\n", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("strip.vtk", head + c.strips, &materialsMode);
        ASSERT_EQ(l.result, 0);
        const MeshClass *m = l.mesh();
        // A strip of n points holds n - 2 triangles: eight points give 6, and two strips of five
        // and three points give 3 + 1 = 4.
        ASSERT_EQ(m->cellCount[3], c.triangles);
        for (int t = 0; t < c.triangles; ++t) {
            const int *v = m->cellVertices[3] + 3 * t;
            const _DREAL3 &a = m->xyz[v[0]], &b = m->xyz[v[1]], &d = m->xyz[v[2]];
            // The z part of the cross product of two edges; its sign tells the orientation.
            // Triangle 0 1 2 gives 0 * 0 - 1 * 1 = -1. The second one, read as 2 1 3, gives -1 * 1
            // - 1 * 0 = -1 as well, while an unswapped 1 2 3 would give +1 and fail.
            const double normalZ = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
            EXPECT_LT(normalZ, 0) << "triangle " << t;
        }
    }
}

// Array names as VTK writes them: bytes that are no plain printable
// character come as %XX.
TEST(VtkRead, PercentEncodedNamesAreDecoded)
{
    const QByteArray cells = "CELLS 2 8\n3 0 1 2\n3 1 2 3\nCELL_TYPES 2\n5\n5\n";
    // An escape counts only when two hex digits follow the percent sign; otherwise the text stays
    // as it is, as in "50%", "a%2" and "%zz%4". Decoding runs once, so "100%25" ends as "100%".
    // The decoded bytes are put together before being read as UTF-8, since one letter may take two
    // escapes.
    const struct {
        const char *encoded;
        QString name;
    } cases[] = {
        {"temp%20field", QStringLiteral("temp field")},
        {"%D1%82%D0%B5%D0%BC%D0%BF%20%D0%BF%D0%BE%D0%BB%D0%B5", QString::fromUtf8("темп поле")},
        {"100%25", QStringLiteral("100%")},
        {"50%", QStringLiteral("50%")},
        {"a%2", QStringLiteral("a%2")},
        {"%zz%4", QStringLiteral("%zz%4")},
        {"%41%42c", QStringLiteral("ABc")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.encoded);
        const QByteArray name(c.encoded);
        // The name passes through the four places that read array names: point SCALARS, point
        // FIELD, cell SCALARS and cell FIELD. That is why each list below holds it twice.
        const QByteArray file = unstructured(
            cells + "POINT_DATA 4\nSCALARS " + name + " float\nLOOKUP_TABLE default\n1 2 3 4\n" +
            "FIELD f 1\n" + name + " 1 4 float\n1 2 3 4\nCELL_DATA 2\nSCALARS " + name +
            " float\nLOOKUP_TABLE default\n1 2\nFIELD f 1\n" + name + " 1 2 float\n1 2\n");
        const Loaded l = loadBytes("names.vtk", file, &cellFunctionMode);
        ASSERT_EQ(l.result, 0);
        EXPECT_EQ(l.model->vertexFunctionNames, (QStringList{c.name, c.name}));
        EXPECT_EQ(l.model->cellFunctionNames, (QStringList{c.name, c.name}));
    }
}

// A name read back from a file we wrote is the name in that file: saving and
// loading again changes nothing more.
TEST(VtkRead, NamesStayTheSameOverRoundTrips)
{
    // "p 0" looks like a numbered component, the form the reader gives to arrays of several
    // components. A name like that must not gain or lose a number on its way through the file.
    for (const QString &start : {QStringLiteral("p"), QStringLiteral("p 0"), QString::fromUtf8("давление"),
                                 QString::fromUtf8("темп поле")}) {
        SCOPED_TRACE(start.toStdString());
        auto *mesh = meshOf(3, 3, {0, 1, 2});
        // The count, the pointer table and the array behind it belong together, while the name is
        // kept in the model. There must be one name per function, so the name list is set once the
        // model exists.
        mesh->vertexFunctionCount = 1;
        mesh->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
        mesh->vertexFunctions[0] = static_cast<double *>(std::calloc(3, sizeof(double)));
        std::unique_ptr<ModelClass> model = modelOf({mesh});
        model->vertexFunctionNames = QStringList{start};
        QStringList seen;
        for (int trip = 0; trip < 3; ++trip) {
            ASSERT_EQ(model->saveVtk(pathOf("trip.vtk")), 0);
            Loaded l = load(pathOf("trip.vtk"), &materialsMode);
            ASSERT_EQ(l.result, 0);
            ASSERT_EQ(l.model->vertexFunctionNames.size(), 1);
            // The name must be noted before the next line, because moving the model out leaves
            // l.model null.
            seen << l.model->vertexFunctionNames.first();
            // The model just read becomes the one saved on the next trip. A change that piles up,
            // such as another number added on each load, would therefore show in the second or
            // third name.
            model = std::move(l.model);
        }
        // Blanks become "_" in the file, the rest is kept.
        QString written = start;
        // Only the first save changes anything: "p 0" is written as "p_0", and later trips find no
        // blank left to replace.
        written.replace(QLatin1Char(' '), QLatin1Char('_'));
        EXPECT_EQ(seen, (QStringList{written, written, written}));
    }
}

// Where the counts of points and cells are equal, the section an array
// stands in says what it belongs to.
TEST(VtkRead, TheSectionDecidesWhoseArrayItIs)
{
    // Four points and four triangles (a tetrahedron's surface).
    const QByteArray cells = "CELLS 4 16\n3 0 1 2\n3 0 1 3\n3 0 2 3\n3 1 2 3\nCELL_TYPES 4\n5\n5\n5\n5\n";
    const struct {
        const char *what;
        QByteArray data;
        bool vertexFunction;
        bool materials;
    } cases[] = {
        {"cell data", "CELL_DATA 4\nFIELD FieldData 1\nmaterial 1 4 int\n1 2 3 4\n", false, true},
        {"point data", "POINT_DATA 4\nFIELD FieldData 1\nmaterial 1 4 int\n1 2 3 4\n", true, false},
        {"cell data after point data",
         "POINT_DATA 4\nSCALARS p float\nLOOKUP_TABLE default\n0 0 0 0\nCELL_DATA 4\nFIELD FieldData 1\nm 1 4 int\n1 2 3 4\n",
         true, true},
        {"cell data of another count", "CELL_DATA 5\nFIELD FieldData 1\nm 1 4 int\n1 2 3 4\n", false, false},
    };
    // In the last case CELL_DATA announces 5 for four cells. The array inside has four tuples and
    // would fit, but the section as a whole is passed over: the array becomes neither a material
    // nor, by its matching size, a vertex function.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("both.vtk", unstructured(cells + c.data), &materialsMode);
        ASSERT_EQ(l.result, 0);
        EXPECT_EQ(l.mesh()->vertexFunctionCount, c.vertexFunction ? 1 : 0);
        ASSERT_EQ(l.mesh()->cellMaterials != nullptr, c.materials);
        if (c.materials) {
            EXPECT_EQ(std::vector<int>(l.mesh()->cellMaterials[3], l.mesh()->cellMaterials[3] + 4),
                      (std::vector<int>{1, 2, 3, 4}));
        }
    }
}

TEST(VtkRead, MultiComponentCellScalarsEndTheRead)
{
    // Two components per cell are not split as they are for points. Reading stops there without an
    // error: the result is 0, the cells read so far stay, and the point data after it is not
    // reached, although it is well formed.
    const QByteArray file = unstructured(
        "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\nCELL_DATA 1\nSCALARS v float 2\nLOOKUP_TABLE default\n1 2\n"
        "POINT_DATA 4\nSCALARS late float\nLOOKUP_TABLE default\n1 2 3 4\n");
    const Loaded l = loadBytes("mc.vtk", file, &materialsMode);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->cellCount[3], 1);
    EXPECT_TRUE(l.model->vertexFunctionNames.isEmpty());
}

TEST(VtkRead, FieldArraysByShape)
{
    // No POINT_DATA or CELL_DATA line precedes the FIELD, so the shape decides. With four points
    // and one cell, "press" (1 x 4) becomes a vertex function and "id" (1 x 1) a material. "vec"
    // has three components and is dropped, but its twelve numbers must be read past to reach
    // "press".
    const QByteArray file = unstructured(
        "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n"
        "FIELD FieldData 3\nvec 3 4 float\n1 2 3 4 5 6 7 8 9 10 11 12\npress 1 4 double\n5 6 7 8\n"
        "id 1 1 int\n12\n");
    const Loaded l = loadBytes("fa.vtk", file, &materialsMode);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"press"});
    EXPECT_EQ(values(l.mesh()->vertexFunctions[0], 4), (std::vector<double>{5, 6, 7, 8}));
    EXPECT_EQ(l.mesh()->cellMaterials[3][0], 12);
}

// The header lines of arrays at the edges of what they take: METADATA
// blocks passed over up to the next line that has the shape of an array
// header, counts that Qt reads as numbers or not, types in any case, names
// beyond ASCII.
TEST(VtkRead, ArrayHeaderLinesAtTheirEdges)
{
    const QByteArray cells = "CELLS 2 8\n3 0 1 2\n3 1 2 3\nCELL_TYPES 2\n5\n5\n";
    // Announces two arrays, gives the first one and stops just inside a METADATA block. A case
    // that adds to this must supply the rest of the block and then the header of the second array,
    // so what is tested is how the reader finds that header again.
    const QByteArray field = "POINT_DATA 4\nFIELD f 2\na 1 4 float\n1 2 3 4\nMETADATA\n";
    // The expected text reads "[vertex names] [cell names] f<vertex functions> c<cell functions>".
    // An array header is a name, two numbers and a known type: "floats" is no type and "x" no
    // count, so such lines are passed over until "e 1 4 vtkidtype" fits. With no further header in
    // the file, the second array is missing and the code is 6.
    const struct {
        const char *what;
        QByteArray body;
        const char *expected;  // names and function counts, or the result code
    } cases[] = {
        {"metadata block",
         field + "COMPONENT_NAMES\nx\nINFORMATION 1\nNAME L LOCATION k\nDATA 1\n\nb 1 4 DOUBLE\n5 6 7 8\n",
         "[a|b] [] f2 c0"},
        {"signed count", field + "INFORMATION 0\nx +1 4 float\n1 2 3 4\n", "[a|x] [] f2 c0"},
        {"count with a tab", field + "q 1\t 4 float\n1 2 3 4\n", "[a|q] [] f2 c0"},
        {"type folded beyond ASCII", field + "b 1 4 vt\xE2\x84\xAAtypeint64\n5 6 7 8\n", "[a|b] [] f2 c0"},
        {"no headers before the last",
         field + "c \xD9\xA1 4 float\nd 1 4 floats\nd 1 x float\ne 1 4 vtkidtype\n1 2 3 4\n", "[a|e] [] f2 c0"},
        {"metadata to the end", field + "INFORMATION 0\n", "code 6"},
        {"field word", "POINT_DATA 4\nFIELD f 1\nlookup_table 1 4 float\n1 2 3 4\n", "[1] [] f1 c0"},
        {"component count beyond ASCII",
         "POINT_DATA 4\nSCALARS w float \xD9\xA1\nLOOKUP_TABLE default\n1 2 3 4\n", "[w float] [] f1 c0"},
        {"signed component count", "POINT_DATA 4\nSCALARS u float +2\nLOOKUP_TABLE default\n1 2 3 4\n", "[u float] [] f1 c0"},
        {"component count with garbage", "POINT_DATA 4\nSCALARS t float 2x\nLOOKUP_TABLE default\n1 2 3 4\n", "code 6"},
        {"padded component count", "POINT_DATA 4\nSCALARS s float 02\nLOOKUP_TABLE default\n1 2 3 4 5 6 7 8\n",
         "[s 0|s 1] [] f2 c0"},
        {"signed cell count", "CELL_DATA 2\nSCALARS m int +1\nLOOKUP_TABLE default\n7 9\n", "[] [m] f0 c1"},
        {"cell count with garbage", "CELL_DATA 2\nSCALARS m int 1x\nLOOKUP_TABLE default\n7 9\n", "[] [] f0 c0"},
        {"name beyond ASCII", "POINT_DATA 4\nSCALARS \xD0\xB0%20\xFF float\nLOOKUP_TABLE default\n1 2 3 4\n",
         "[\xD0\xB0 \xEF\xBF\xBD] [] f1 c0"},
    };
    // The last word of a point SCALARS line is a component count only if it begins as one: "02"
    // counts as 2, "2x" gives code 6, and "+2" is no count, so the word before it joins the name
    // as in "u float". Cell SCALARS differ: "+1" is taken as a count, and "1x" ends the read with
    // code 0 and no function.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("headers.vtk", unstructured(cells + c.body), &cellFunctionMode);
        // The code is tested first because a failed load leaves no mesh whose counts could be
        // read. One text per case shows names and counts together when a comparison fails.
        const QString seen = l.result != 0
                                 ? QStringLiteral("code %1").arg(l.result)
                                 : QStringLiteral("[%1] [%2] f%3 c%4")
                                       .arg(l.model->vertexFunctionNames.join(QLatin1Char('|')),
                                            l.model->cellFunctionNames.join(QLatin1Char('|')))
                                       .arg(l.mesh()->vertexFunctionCount)
                                       .arg(l.mesh()->cellFunctionCount);
        EXPECT_EQ(seen.toStdString(), c.expected);
    }
}

// A file that ends inside a section its header announced is short (6):
// nothing of it is kept.
TEST(VtkRead, FilesCutInsideASectionAreShort)
{
    // Cells without their types. Once CELLS has been announced the types are required, and the
    // second cut case shows that complete cell data after the cells does not make up for them.
    const QByteArray cells = "CELLS 2 8\n3 0 1 2\n3 1 2 3\n";
    const QByteArray typed = cells + "CELL_TYPES 2\n5\n5\n";
    const QByteArray grid =
        "# vtk DataFile Version 3.0\nsg\nASCII\nDATASET STRUCTURED_GRID\nDIMENSIONS 2 2 1\n"
        "POINTS 4 float\n0 0 0 1 0 0 0 1 0 1 1 0\n";
    const struct {
        const char *what;
        QByteArray file;
        int result;
    } cases[] = {
        {"complete", unstructured(typed + "POINT_DATA 4\nSCALARS p float\nLOOKUP_TABLE default\n1 2 3 4\n"), 0},
        {"cut before CELL_TYPES", unstructured(cells), 6},
        {"cut before CELL_TYPES, cell data read", unstructured(cells + "CELL_DATA 2\nFIELD f 1\nm 1 2 int\n1 2\n"), 6},
        {"cut inside point scalars",
         unstructured(typed + "POINT_DATA 4\nSCALARS whole float\nLOOKUP_TABLE default\n1 2 3 4\n"
                              "SCALARS cut float\nLOOKUP_TABLE default\n1 2\n"), 6},
        {"cut after a SCALARS line", unstructured(typed + "POINT_DATA 4\nSCALARS cut float\n"), 6},
        {"cut inside a point field array", unstructured(typed + "POINT_DATA 4\nFIELD f 1\np 1 4 float\n1 2\n"), 6},
        {"cut inside cell scalars", unstructured(typed + "CELL_DATA 2\nSCALARS m int\nLOOKUP_TABLE default\n1\n"), 6},
        {"cut inside a grid cell array", grid + "CELL_DATA 1\nFIELD F 1\nc 1 1 float\n", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("short.vtk", c.file, &materialsMode);
        EXPECT_EQ(l.result, c.result);
        // The case "cut inside point scalars" holds a complete array before the cut one. That
        // array is not rescued either: the model stays empty.
        EXPECT_EQ(l.model->meshes.size() + l.model->grids.size(), c.result == 0 ? 1 : 0);
    }
}

// Every prefix of a file that uses every section ends in a code, at once.
TEST(VtkRead, EveryPrefixEndsInACode)
{
    const QByteArray file = unstructured(
        "CELLS 3 13\n3 0 1 2\n4 0 1 2 3\n4 0 1 2 3\nCELL_TYPES 3\n5\n9\n10\n"
        "CELL_DATA 3\nSCALARS mat int\nLOOKUP_TABLE default\n1 2 3\nFIELD FieldData 2\nf 1 3 float\n1 2 3\n"
        "g 2 3 float\n1 2 3 4 5 6\nPOINT_DATA 4\nSCALARS s float 2\nLOOKUP_TABLE default\n1 2 3 4 5 6 7 8\n"
        "POLYGONS 1 4\n3 1 2 3\nTRIANGLE_STRIPS 1 5\n4 0 1 2 3\n");
    // The grid counterpart. Structured files go through DIMENSIONS and grid arrays, which the
    // unstructured file above does not touch.
    const QByteArray grid =
        "# vtk DataFile Version 3.0\nsg\nASCII\nDATASET STRUCTURED_GRID\nDIMENSIONS 2 2 1\n"
        "POINTS 4 float\n0 0 0 1 0 0 0 1 0 1 1 0\nCELL_DATA 1\nFIELD F 1\nc 1 1 float\n5\n"
        "POINT_DATA 4\nFIELD F 1\np 1 4 float\n1 2 3 4\n";
    // Both files are cut at each length under both settings, since materials and cell functions
    // are stored differently. Length 0 is the empty file and the last length is the whole one.
    for (const QByteArray &whole : {file, grid})
        for (const ViewSettings *s : {&materialsMode, &cellFunctionMode})
            for (int n = 0; n <= whole.size(); ++n) {
                // The trace shows the length of the prefix only; which of the two files and which
                // setting it was has to be found by running that length again.
                SCOPED_TRACE(n);
                expectSound(loadBytes("prefix.vtk", whole.left(n), s));
            }
}

// ---- writer ----------------------------------------------------------------------------

TEST(VtkWrite, TriangleExactly)
{
    auto *mesh = new MeshClass;
    // Three vertices and a single triangle without functions or materials. The expected text ends
    // with the type line, so with nothing to store the writer must leave out POINT_DATA and
    // CELL_DATA altogether. The 4 in "CELLS 1 4" counts the numbers in the list: the corner count
    // and three corners.
    setVertices(mesh, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    addCells(mesh, 3, {0, 1, 2});
    auto model = modelOf({mesh});
    model->setName(QStringLiteral("tri"));
    ASSERT_EQ(model->saveVtk(pathOf("tri.vtk")), 0);
    EXPECT_EQ(textLines(pathOf("tri.vtk")),
              (QStringList{"# vtk DataFile Version 3.0", "tri", "ASCII", "DATASET UNSTRUCTURED_GRID",
                           "POINTS 3 double", "0 0 0", "1 0 0", "0 1 0", "CELLS 1 4", "3 0 1 2",
                           "CELL_TYPES 1", "5"}));
}

TEST(VtkWrite, SecondMeshFollowsTheFirstMeshsVertices)
{
    // A VTK dataset has one common point list, so the meshes are written one after another and
    // corner numbers are moved up by the vertices that came before. The second triangle 0 1 2
    // becomes 3 4 5.
    auto model = modelOf({meshOf(3, 3, {0, 1, 2}), meshOf(3, 3, {0, 1, 2})});
    ASSERT_EQ(model->saveVtk(pathOf("two.vtk")), 0);
    const QStringList lines = textLines(pathOf("two.vtk"));
    const int cells = lines.indexOf(QStringLiteral("CELLS 2 8"));
    // indexOf gives -1 when the line is missing; stopping here keeps the lines below from
    // comparing the wrong ones.
    ASSERT_GE(cells, 0);
    EXPECT_EQ(lines.at(cells + 1), QStringLiteral("3 0 1 2"));
    EXPECT_EQ(lines.at(cells + 2), QStringLiteral("3 3 4 5"));
}

TEST(VtkWrite, TypeLinePerCellOfEveryCode)
{
    // Maps the mesh's cell codes to VTK type numbers. Codes 5 and 100 both become 7, the general
    // polygon, so the type alone does not tell the corner count. The rows stand in the order in
    // which the writer goes through the codes, because the type lines are compared in this order
    // further down.
    const struct {
        int code;
        int type;
    } cases[] = {{1, 1}, {2, 3}, {3, 5}, {4, 9}, {5, 7}, {100, 7}, {101, 10}, {103, 14}, {104, 13}, {108, 12}};
    auto *mesh = new MeshClass;
    setVertices(mesh, numberedPoints(100));
    int cellsExpected = 0, numbersExpected = 0;
    for (const auto &c : cases) {
        const int n = MeshClass::verticesPerCell(c.code);
        std::vector<int> two;
        // Two cells per code use consecutive vertices. Code 100 needs 200 corners from 100 points,
        // so the numbers wrap round and stay within the mesh.
        for (int i = 0; i < 2 * n; ++i)
            two.push_back(i % 100);
        addCells(mesh, c.code, two);
        cellsExpected += 2;
        // Each cell line holds its corner count and then its corners, n + 1 numbers. A triangle
        // takes 4 and a 100-gon 101.
        numbersExpected += 2 * (n + 1);
    }
    mesh->cellCount[0] = 3;  // cells without vertices cannot be written
    auto model = modelOf({mesh}, {gridOf(2, 2, 3)});
    // The 2 x 2 x 3 grid has 1 x 1 x 2 = 2 cells, each written as a hexahedron of 1 + 8 numbers.
    // The totals come to 22 cells and 314 numbers, and the three cells without vertices must not
    // show up in them.
    cellsExpected += 2;
    numbersExpected += 2 * 9;
    ASSERT_EQ(model->saveVtk(pathOf("types.vtk")), 0);
    const QStringList lines = textLines(pathOf("types.vtk"));
    const int cellsAt = lines.indexOf(QStringLiteral("CELLS %1 %2").arg(cellsExpected).arg(numbersExpected));
    ASSERT_GE(cellsAt, 0) << qPrintable(lines.filter("CELLS").join(" "));
    const int typesAt = lines.indexOf(QStringLiteral("CELL_TYPES %1").arg(cellsExpected));
    // The types follow directly after one line per cell. This fails if a long cell such as the
    // 100-gon were broken over several lines.
    ASSERT_EQ(typesAt, cellsAt + 1 + cellsExpected);
    QStringList types;
    for (const auto &c : cases)
        types << QString::number(c.type) << QString::number(c.type);
    types << "12" << "12";
    EXPECT_EQ(lines.mid(typesAt + 1, cellsExpected), types);
    // Each cell line starts with its own vertex count; the grid's are hexahedra.
    EXPECT_EQ(lines.at(cellsAt + 1), QStringLiteral("1 0"));
    // The line before CELL_TYPES is the last cell written. It has eight corners because grids come
    // after the meshes.
    EXPECT_TRUE(lines.at(typesAt - 1).startsWith(QStringLiteral("8 ")));
}

TEST(VtkWrite, ArraysCoverEveryPointAndCell)
{
    // Only the first mesh has functions and materials. The file's arrays must still cover the
    // points and cells of the whole model, so the writer has to fill in zeros for the other mesh
    // and the grid.
    auto *first = meshOf(3, 3, {0, 1, 2}, {5});
    first->vertexFunctionCount = 2;
    first->vertexFunctions = static_cast<double **>(std::calloc(2, sizeof(double *)));
    for (int f = 0; f < 2; ++f) {
        first->vertexFunctions[f] = static_cast<double *>(std::malloc(3 * sizeof(double)));
        for (int v = 0; v < 3; ++v)
            first->vertexFunctions[f][v] = 10 * f + v;
    }
    auto *second = meshOf(3, 3, {0, 1, 2});  // no functions, no materials
    auto model = modelOf({first, second}, {gridOf(2, 2, 2)});
    // The blank in the first name becomes "_", because a blank separates words in the file. The
    // second name is empty and is replaced by "f" and the function's index, which gives "f1".
    model->vertexFunctionNames = QStringList{"pressure 0", ""};
    ASSERT_EQ(model->saveVtk(pathOf("arrays.vtk")), 0);
    const QStringList lines = textLines(pathOf("arrays.vtk"));
    // 14 points are 3 + 3 from the meshes and 8 from the grid.
    const int pd = lines.indexOf(QStringLiteral("POINT_DATA 14"));
    ASSERT_GE(pd, 0);
    EXPECT_EQ(lines.at(pd + 1), QStringLiteral("SCALARS pressure_0 float"));
    EXPECT_EQ(lines.at(pd + 2), QStringLiteral("LOOKUP_TABLE default"));
    QStringList firstValues{"0", "1", "2"};
    // The 11 zeros stand for the 3 vertices of the second mesh and the 8 grid nodes. With one
    // value per line the next array starts at pd + 3 + 14 = pd + 17.
    for (int i = 0; i < 11; ++i)
        firstValues << "0";
    EXPECT_EQ(lines.mid(pd + 3, 14), firstValues);
    EXPECT_EQ(lines.at(pd + 17), QStringLiteral("SCALARS f1 float"));
    // Three cells: one triangle in each mesh and one grid hexahedron. Only the first has a
    // material, so the line reads 5 0 0, with a blank after the last number too.
    const int cd = lines.indexOf(QStringLiteral("CELL_DATA 3"));
    ASSERT_GE(cd, 0);
    EXPECT_EQ(lines.mid(cd + 1, 3), (QStringList{"FIELD FieldData 1", "material 1 3 int", "5 0 0 "}));
}

TEST(VtkWrite, MaterialsTenToALine)
{
    // Twelve triangles on the same three corners are enough, since only the number of materials
    // matters: ten fill the first line and two are left for the second.
    std::vector<int> cornersOf12, materials;
    for (int c = 0; c < 12; ++c) {
        cornersOf12.insert(cornersOf12.end(), {0, 1, 2});
        materials.push_back(c);
    }
    auto model = modelOf({meshOf(3, 3, cornersOf12, materials)});
    ASSERT_EQ(model->saveVtk(pathOf("mat.vtk")), 0);
    const QStringList lines = textLines(pathOf("mat.vtk"));
    const int at = lines.indexOf(QStringLiteral("material 1 12 int"));
    ASSERT_GE(at, 0);
    // The comparison runs to the end of the file, so it also shows that nothing is written after
    // the materials.
    EXPECT_EQ(lines.mid(at + 1), (QStringList{"0 1 2 3 4 5 6 7 8 9 ", "10 11 "}));
}

TEST(VtkWrite, BrokenModelsAndUnwritablePaths)
{
    // The file holds known text so that the test can tell whether a refused save touched it. A
    // model has to be checked before the file is opened for writing, or the old contents would be
    // gone by the time code 1 is returned.
    const QString path = writeFile("keep.vtk", "old");
    // Corner 3 does not exist in a mesh of three vertices, which are numbered 0 to 2.
    auto broken = modelOf({meshOf(3, 3, {0, 1, 3})});
    EXPECT_EQ(broken->saveVtk(path), 1);
    EXPECT_EQ(readFile(path), QByteArray("old"));
    auto *misshapen = gridOf(2, 2, 2);
    misshapen->sizeK = 3;  // 12 nodes announced, 8 there
    EXPECT_EQ(modelOf({}, {misshapen})->saveVtk(path), 1);
    EXPECT_EQ(readFile(path), QByteArray("old"));
    auto fine = modelOf({meshOf(3, 3, {0, 1, 2})});
    // The model is fine, but the directory does not exist. Code 2 keeps a file that cannot be
    // written apart from a model that cannot be saved.
    EXPECT_EQ(fine->saveVtk(pathOf("nowhere/at/all.vtk")), 2);
}

TEST(VtkWrite, RoundTripThroughOurReader)
{
    // Two kinds of cells with one material each. This shows that corners and materials are kept
    // together per kind after the file has mixed them into one list.
    auto *mesh = meshOf(8, 101, {0, 1, 2, 3}, {4});
    addCells(mesh, 108, {0, 1, 2, 3, 4, 5, 6, 7}, {6});
    auto model = modelOf({mesh});
    ASSERT_EQ(model->saveVtk(pathOf("trip.vtk")), 0);
    // The mesh built above is compared with the one read back, so the first model must stay alive
    // until the end of the test.
    const Loaded l = load(pathOf("trip.vtk"), &materialsMode);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(corners(l.mesh(), 101), corners(mesh, 101));
    EXPECT_EQ(corners(l.mesh(), 108), corners(mesh, 108));
    EXPECT_EQ(l.mesh()->cellMaterials[101][0], 4);
    EXPECT_EQ(l.mesh()->cellMaterials[108][0], 6);
}

// ---- outside readers -----------------------------------------------------------------------

namespace {

// A mesh of every written kind (with a 100-gon and a pentagon when asked),
// materials, a vertex function whose name has a blank, and a grid.
std::unique_ptr<ModelClass> interopModel(bool polygons)
{
    // One hundred vertices, so that the 100-gon can use each of them once. The materials run from
    // 1 to 5 in the order of the cells, which lets a reader's output be matched to the cells that
    // were left out.
    auto *mesh = meshOf(100, 3, {0, 1, 2}, {1});
    if (polygons) {
        std::vector<int> hundred;
        for (int i = 0; i < 100; ++i)
            hundred.push_back(i);
        addCells(mesh, 100, hundred, {2});
        addCells(mesh, 5, {0, 1, 2, 3, 4}, {3});
    }
    addCells(mesh, 101, {0, 1, 2, 3}, {4});
    addCells(mesh, 108, {0, 1, 2, 3, 4, 5, 6, 7}, {5});
    mesh->vertexFunctionCount = 1;
    mesh->vertexFunctions = static_cast<double **>(std::calloc(1, sizeof(double *)));
    // The values stay zero; the outside readers are only asked how many there are.
    mesh->vertexFunctions[0] = static_cast<double *>(std::calloc(100, sizeof(double)));
    auto model = modelOf({mesh}, {gridOf(3, 2, 2)});
    model->vertexFunctionNames = QStringList{"pressure 0"};
    return model;
}

}  // namespace

TEST(VtkInterop, VtkAndMeshioReadOurFiles)
{
    ASSERT_EQ(interopModel(true)->saveVtk(pathOf("ours.vtk")), 0);
    ASSERT_EQ(interopModel(false)->saveVtk(pathOf("solids.vtk")), 0);
    // meshio keeps no cell data beside polygons of several sizes (its own
    // limit), so its material count is taken from the file without them.
    const QString script = QStringLiteral(
        "import sys, vtk, meshio\n"
        "r = vtk.vtkDataSetReader(); r.SetFileName(sys.argv[1]); r.ReadAllScalarsOn(); r.ReadAllFieldsOn(); r.Update()\n"
        "o = r.GetOutput(); pd = o.GetPointData(); cd = o.GetCellData()\n"
        "print(o.GetNumberOfPoints(), o.GetNumberOfCells(), pd.GetArray('pressure_0').GetNumberOfTuples(),\n"
        "      cd.GetArray('material').GetNumberOfTuples())\n"
        "m = meshio.read(sys.argv[1])\n"
        "print(len(m.points), sum(len(c.data) for c in m.cells), len(m.point_data['pressure_0']))\n"
        "m = meshio.read(sys.argv[2])\n"
        "print(len(m.points), sum(len(c.data) for c in m.cells), len(m.point_data['pressure_0']),\n"
        "      [int(v) for a in m.cell_data['material'] for v in a])\n");
    QString out;
    // The script's output is shown when it fails, as that is where the Python error would be
    // found.
    ASSERT_EQ(python(script, {"ours.vtk", "solids.vtk"}, &out), 0)
        << qPrintable(out);
    // 100 + 12 points; 5 (or 3) mesh cells and 2 grid hexahedra.
    EXPECT_EQ(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"112 7 112 7", "112 7 112", "112 5 112 [1, 4, 5, 0, 0]"}))
        << qPrintable(out);
}

TEST(VtkInterop, WeReadWhatVtkAndMeshioWrite)
{
    // VTK writes the same dataset as version 4.2 and as 5.1, and meshio adds a file of its own.
    // The line cell stands between the tetrahedron and the triangle so that a kind the reader
    // leaves out has neighbours on both sides.
    const QString script = QStringLiteral(
        "import sys, vtk, meshio, numpy as np\n"
        "from vtk.util import numpy_support as ns\n"
        "ug = vtk.vtkUnstructuredGrid(); pts = vtk.vtkPoints()\n"
        "for p in [(0,0,0),(1,0,0),(0,1,0),(0,0,1),(1,1,1)]: pts.InsertNextPoint(p)\n"
        "ug.SetPoints(pts)\n"
        "ug.InsertNextCell(vtk.VTK_TETRA, 4, [0,1,2,3]); ug.InsertNextCell(vtk.VTK_LINE, 2, [0,4])\n"
        "ug.InsertNextCell(vtk.VTK_TRIANGLE, 3, [1,2,4])\n"
        "a = ns.numpy_to_vtk(np.array([1.,2,3,4,5])); a.SetName('temp'); ug.GetPointData().AddArray(a)\n"
        // Arrays with a known range or component names get METADATA blocks.
        "a.GetRange(); a.GetRange(-1)\n"
        "b = ns.numpy_to_vtk(np.arange(15.).reshape(5, 3)); b.SetName('vel'); b.SetComponentName(0, 'vx')\n"
        "ug.GetPointData().AddArray(b)\n"
        "c = ns.numpy_to_vtk(np.array([6.,7,8,9,10])); c.SetName('last'); c.GetRange(); ug.GetPointData().AddArray(c)\n"
        "s = ns.numpy_to_vtk(np.array([7,8,9],dtype=np.int32)); s.SetName('mat'); ug.GetCellData().SetScalars(s)\n"
        "for version, path in ((42, sys.argv[1]), (51, sys.argv[2])):\n"
        "    w = vtk.vtkUnstructuredGridWriter(); w.SetFileName(path); w.SetInputData(ug)\n"
        "    w.SetFileVersion(version); w.Write()\n"
        "m = meshio.Mesh(np.array([[0,0,0],[1,0,0],[0,1,0],[0,0,1.]]),\n"
        "    [('tetra', np.array([[0,1,2,3]])), ('triangle', np.array([[0,1,2]]))], point_data={'p': np.array([1.,2,3,4])})\n"
        "meshio.write(sys.argv[3], m, file_format='vtk42', binary=False)\n");
    QString out;
    ASSERT_EQ(python(script, {"v42.vtk", "v51.vtk", "mio.vtk"}, &out), 0)
        << qPrintable(out);
    const Loaded v42 = load(pathOf(QStringLiteral("v42.vtk")), &materialsMode);
    ASSERT_EQ(v42.result, 0);
    EXPECT_EQ(corners(v42.mesh(), 101), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(corners(v42.mesh(), 3), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(v42.mesh()->cellMaterials[101][0], 7);
    // The materials 7, 8 and 9 belong to the tetrahedron, the line and the triangle. The line is
    // left out and must take its 8 with it; the triangle would get 8 if values were dealt out to
    // the remaining cells only.
    EXPECT_EQ(v42.mesh()->cellMaterials[3][0], 9);
    // "vel" has three components in a field array and is dropped. "last" comes after it and after
    // METADATA blocks, so finding it with the right values shows that both were passed over in
    // full.
    EXPECT_EQ(v42.model->vertexFunctionNames, (QStringList{"temp", "last"}));
    ASSERT_EQ(v42.mesh()->vertexFunctionCount, 2);
    EXPECT_EQ(values(v42.mesh()->vertexFunctions[0], 5), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(values(v42.mesh()->vertexFunctions[1], 5), (std::vector<double>{6, 7, 8, 9, 10}));

    const Loaded v51 = load(pathOf(QStringLiteral("v51.vtk")), &materialsMode);
    // Version 5.1 stores cells in the layout with offsets, and the file is refused with the same
    // code as a 5.1 header in HeaderAndDatasetKinds.
    EXPECT_EQ(v51.result, 3);

    const Loaded mio = load(pathOf(QStringLiteral("mio.vtk")), &materialsMode);
    ASSERT_EQ(mio.result, 0);
    EXPECT_EQ(corners(mio.mesh(), 101), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(corners(mio.mesh(), 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(values(mio.mesh()->vertexFunctions[0], 4), (std::vector<double>{1, 2, 3, 4}));
}

namespace {

// A triangle as its corners turned so that the smallest comes first: equal
// exactly when two triangles have the same corners in the same orientation.
std::vector<int> turned(const int *t)
{
    // Finds the position of the smallest corner and reads on from there in a circle, which keeps
    // the orientation. 5 2 7 becomes 2 7 5, and so does 7 5 2, while the mirrored 5 7 2 becomes 2
    // 5 7.
    const int first = t[0] < t[1] ? (t[0] < t[2] ? 0 : 2) : (t[1] < t[2] ? 1 : 2);
    return {t[first], t[(first + 1) % 3], t[(first + 2) % 3]};
}

}  // namespace

// VTK 9's own files: a sphere stored as triangle strips comes out as VTK
// itself cuts the strips (every triangle facing outwards), names come back
// decoded, and real cell values stay reals.
TEST(VtkInterop, WeReadVtkStripsNamesAndCellValues)
{
    // The script writes the sphere as strips and prints the triangles VTK itself makes of the same
    // data, one per row with three point numbers. The second file has real cell values and a name
    // with a blank and a percent sign.
    const QString script = QStringLiteral(
        "import sys, vtk, numpy as np\n"
        "from vtk.util import numpy_support as ns\n"
        "s = vtk.vtkSphereSource(); s.SetThetaResolution(16); s.SetPhiResolution(12)\n"
        "st = vtk.vtkStripper(); st.SetInputConnection(s.GetOutputPort()); st.Update()\n"
        "o = st.GetOutput()\n"
        "a = ns.numpy_to_vtk(np.arange(o.GetNumberOfPoints(), dtype=float)); a.SetName('темп поле')\n"
        "o.GetPointData().AddArray(a)\n"
        "w = vtk.vtkPolyDataWriter(); w.SetFileName(sys.argv[1]); w.SetInputData(o); w.SetFileVersion(42); w.Write()\n"
        "tf = vtk.vtkTriangleFilter(); tf.SetInputData(o); tf.Update(); t = tf.GetOutput()\n"
        "ids = vtk.vtkIdList()\n"
        "for c in range(t.GetNumberOfCells()):\n"
        "    t.GetCellPoints(c, ids); print(*[ids.GetId(i) for i in range(3)])\n"
        "ug = vtk.vtkUnstructuredGrid(); pts = vtk.vtkPoints()\n"
        "for p in [(0,0,0),(1,0,0),(0,1,0),(1,1,0)]: pts.InsertNextPoint(p)\n"
        "ug.SetPoints(pts); ug.InsertNextCell(vtk.VTK_TRIANGLE, 3, [0,1,2]); ug.InsertNextCell(vtk.VTK_TRIANGLE, 3, [1,3,2])\n"
        "q = ns.numpy_to_vtk(np.array([0.5, 1.25])); q.SetName('quality %'); ug.GetCellData().AddArray(q)\n"
        "w = vtk.vtkUnstructuredGridWriter(); w.SetFileName(sys.argv[2]); w.SetInputData(ug); w.SetFileVersion(42); w.Write()\n");
    QString out;
    ASSERT_EQ(python(script, {"sphere.vtk", "quality.vtk"}, &out), 0) << qPrintable(out);
    std::vector<std::vector<int>> expected;
    for (const QString &row : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList ids = row.split(QLatin1Char(' '));
        // A row that is not three numbers, such as a message printed by a library, stops the test
        // here instead of being counted as a triangle.
        ASSERT_EQ(ids.size(), 3) << qPrintable(row);
        const int t[3] = {ids[0].toInt(), ids[1].toInt(), ids[2].toInt()};
        expected.push_back(turned(t));
    }
    // Guards against an empty success: if the script printed nothing and the reader found nothing,
    // the comparison below would still hold.
    ASSERT_GT(expected.size(), 100u);

    const Loaded sphere = load(pathOf("sphere.vtk"), &materialsMode);
    ASSERT_EQ(sphere.result, 0);
    const MeshClass *m = sphere.mesh();
    std::vector<std::vector<int>> ours;
    // The corners of the triangles lie one after another, three per triangle, so triangle t starts
    // at 3 * t.
    for (int t = 0; t < m->cellCount[3]; ++t)
        ours.push_back(turned(m->cellVertices[3] + 3 * t));
    // The two programs may list triangles in different orders. Sorting both lists makes the
    // comparison depend on the triangles and their orientation alone, and a duplicate or missing
    // one still shows.
    std::sort(expected.begin(), expected.end());
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(sphere.model->vertexFunctionNames, QStringList{QString::fromUtf8("темп поле")});

    // Loaded as cell functions because materials are ints: 0.5 and 1.25 would be cut to 0 and 1,
    // and the name would not be kept.
    const Loaded quality = load(pathOf("quality.vtk"), &cellFunctionMode);
    ASSERT_EQ(quality.result, 0);
    EXPECT_EQ(quality.model->cellFunctionNames, QStringList{"quality %"});
    ASSERT_EQ(quality.mesh()->cellFunctionCount, 1);
    EXPECT_EQ(values(quality.mesh()->cellFunctions[3], 2), (std::vector<double>{0.5, 1.25}));
}
