// Tecplot data files: the zone lines written, the zone headers understood,
// block values with cell-centred variables, the "_data." companion, bad
// files, and VTK and meshio reading what we write.
#include <gtest/gtest.h>

#include <QDir>

#include "fileio.h"
#include "meshbuild.h"
#include "common/casename.h"

using namespace orvix::test;
using namespace orvix::test::io;

namespace {

// Grows the zone by one function. The old count is the new function's index, and realloc on a null
// pointer acts as malloc, so the first call needs no special case. The zone's vertex count is not
// compared with the list, so the caller must give one value per vertex.
void addFunction(BasicClass *zone, const std::vector<double> &values)
{
    const int f = zone->vertexFunctionCount++;
    zone->vertexFunctions = static_cast<double **>(realloc(zone->vertexFunctions, sizeof(double *) * (f + 1)));
    zone->vertexFunctionFlags = static_cast<char *>(realloc(zone->vertexFunctionFlags, f + 1));
    zone->vertexFunctions[f] = static_cast<double *>(malloc(sizeof(double) * values.size()));
    std::copy(values.begin(), values.end(), zone->vertexFunctions[f]);
    zone->vertexFunctionFlags[f] = 0;
}

// The meshes enter the model in the order given, which the tests rely on when they address a zone
// by its index. Grids are appended by the tests themselves.
std::unique_ptr<ModelClass> modelWith(std::initializer_list<MeshClass *> meshes)
{
    auto model = std::make_unique<ModelClass>();
    for (MeshClass *mesh : meshes)
        model->meshes.append(mesh);
    return model;
}

// Text that ends in a line feed gives one empty entry at the end, which counts when a test
// compares the number of lines.
QList<QByteArray> linesOf(const QString &path)
{
    return readFile(path).split('\n');
}

// Copies the array into a vector so that whole lists can be compared at once. The caller must know
// that n values exist.
std::vector<double> values(const double *array, int n)
{
    return std::vector<double>(array, array + n);
}

// Null stands for no grid as well as for several, so tests check it before reading the sizes.
const GridClass *onlyGrid(const Loaded &l)
{
    return l.model->grids.size() == 1 ? l.model->grids.first() : nullptr;
}

}  // namespace

TEST(TecplotWriter, TriangleZoneLineAndReadBack)
{
    MeshClass *wing = meshOf(4, 3, {0, 1, 2, 0, 2, 3});
    wing->name = QStringLiteral("wing");
    addFunction(wing, {1, 2, 3, 4});
    auto model = modelWith({wing});
    model->name = QStringLiteral("plane");
    model->vertexFunctionNames << QStringLiteral("p");
    // The file is looked for as wing.dat: the writer is expected to cut the name at its first dot
    // and put its own extension there.
    ASSERT_EQ(model->saveTecplot(pathOf("wing.old.tec")), 0);
    const QList<QByteArray> lines = linesOf(pathOf("wing.dat"));
    // Three header lines, four nodes and two elements make nine lines, the least that the indexes
    // below need.
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QByteArray("TITLE = \"plane\""));
    EXPECT_EQ(lines[1], QByteArray("VARIABLES = \"x\" \"y\" \"z\" \"p\""));
    EXPECT_EQ(lines[2], QByteArray("ZONE T=\"wing\" NODES=4 ELEMENTS=2 DATAPACKING=POINT, ZONETYPE=FETRIANGLE"));
    // Nodes start at index 3, so this is vertex 1: three coordinates and then its value of p, each
    // followed by a blank.
    EXPECT_EQ(lines[4], QByteArray("1.00000000e+00 1.00000000e+00 -1.00000000e+00 2.00000000e+00 "));
    // The elements follow the four nodes, and their corners are numbered from 1, so 0 1 2 is
    // written as 1 2 3.
    EXPECT_EQ(lines[7], QByteArray("1 2 3 "));
    EXPECT_EQ(lines[8], QByteArray("1 3 4 "));

    const Loaded l = load(pathOf("wing.dat"));
    ASSERT_EQ(l.result, 0);
    ASSERT_TRUE(l.mesh());
    EXPECT_EQ(l.model->name, QStringLiteral("plane"));
    EXPECT_TRUE(l.mesh()->name.isEmpty());  // the title stands on the ZONETYPE line
    EXPECT_EQ(corners(l.mesh(), 3), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // The coordinate names are taken off the list, and only the function's name remains.
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"p"});
    EXPECT_EQ(l.mesh()->vertexFunctions[0][3], 4.0);
    EXPECT_EQ(l.mesh()->xyz[2].y, 4.0);
    EXPECT_EQ(l.model->functionKind, funcVertex);
}

// Written and read kinds are kept apart because the format has no zone type for some cells, which
// come back as another kind or as several cells.
struct ElementCase {
    int code;
    const char *zoneType;
    QByteArray line;  // the first element line of the cell 0..n-1
    int readCode;
    int readCount;  // cells of readCode read back
};

class TecplotElements : public ::testing::TestWithParam<ElementCase> {};

TEST_P(TecplotElements, OneZonePerKind)
{
    const ElementCase &c = GetParam();
    const int n = MeshClass::verticesPerCell(c.code);
    std::vector<int> cell;
    for (int i = 0; i < n; ++i)
        cell.push_back(i);
    // The mesh is a single cell that uses each of its n vertices once, in order, so the expected
    // element line shows directly how the writer arranges the corners.
    auto model = modelWith({meshOf(n, c.code, cell)});
    const QString path = pathOf(QStringLiteral("kind%1.dat").arg(c.code));
    ASSERT_EQ(model->saveTecplot(path), 0);
    const QList<QByteArray> lines = linesOf(path);
    EXPECT_TRUE(lines[2].endsWith(QByteArray("ZONETYPE=") + c.zoneType)) << lines[2].constData();
    // The first element line comes after three header lines and n node lines, at index 8 for the
    // pyramid with its 5 vertices.
    EXPECT_EQ(lines[3 + n], c.line);
    const Loaded l = load(path);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->cellCount[c.readCode], c.readCount);
}

// Pyramids and prisms are written as eight-cornered bricks with repeated corners: the pyramid's
// tip appears four times, and the last corner of each prism triangle twice. They are therefore
// read back as hexahedra. A polygon of n corners becomes n - 2 triangles, 3 for five corners and 6
// for eight.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TecplotElements,
    ::testing::Values(ElementCase{4, "FEQUADRILATERAL", "1 2 3 4 ", 4, 1},
                      ElementCase{cellTetrahedron, "FETETRAHEDRON", "1 2 3 4 ", cellTetrahedron, 1},
                      ElementCase{cellPyramid, "FEBRICK", "1 2 3 4 5 5 5 5 ", cellHexahedron, 1},
                      ElementCase{cellPrism, "FEBRICK", "1 2 3 3 4 5 6 6 ", cellHexahedron, 1},
                      ElementCase{cellHexahedron, "FEBRICK", "1 2 3 4 5 6 7 8 ", cellHexahedron, 1},
                      // Larger polygons are fans of triangles.
                      ElementCase{5, "FETRIANGLE", "1 2 3 ", 3, 3},
                      ElementCase{8, "FETRIANGLE", "1 2 3 ", 3, 6}),
    [](const auto &info) { return orvix::test::caseName("cell", info.param.code, "as", info.param.zoneType); });

TEST(TecplotWriter, EveryKindOfAMeshIsAZoneWithAllVertices)
{
    // The two kinds share five vertices, and each zone repeats them all. The first zone line is at
    // index 2, its nodes at 3 to 7 and its triangle at 8, so the second zone starts at 9.
    MeshClass *mesh = meshOf(5, 3, {0, 1, 2});
    addCells(mesh, 4, {1, 2, 3, 4});
    auto model = modelWith({mesh});
    ASSERT_EQ(model->saveTecplot(pathOf("mixed.dat")), 0);
    const QList<QByteArray> lines = linesOf(pathOf("mixed.dat"));
    EXPECT_TRUE(lines[2].startsWith("ZONE NODES=5 ELEMENTS=1 "));
    EXPECT_TRUE(lines[9].startsWith("ZONE NODES=5 ELEMENTS=1 "));
    const Loaded l = load(pathOf("mixed.dat"));
    ASSERT_EQ(l.result, 0);
    ASSERT_EQ(l.model->meshes.size(), 2);
    EXPECT_EQ(l.model->meshes[1]->CountOfVertices, 5);
    // Since no vertex is left out of a zone, the quadrilateral keeps its original corner numbers
    // even though it does not use vertex 0.
    EXPECT_EQ(corners(l.model->meshes[1], 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(l.model->meshes[1]->zoneId, 1);
}

// Zones write one value per VARIABLES name; a zone lacking a function
// writes 0 rather than a short line.
TEST(TecplotWriter, ZonesWithFewerFunctionsArePadded)
{
    MeshClass *first = meshOf(3, 3, {0, 1, 2});
    addFunction(first, {1, 2, 3});
    addFunction(first, {4, 5, 6});
    // The second mesh has no functions at all, while the names announce two, so both of its
    // columns have to be filled up.
    auto model = modelWith({first, meshOf(3, 3, {0, 1, 2})});
    model->vertexFunctionNames << QStringLiteral("a") << QStringLiteral("b");
    ASSERT_EQ(model->saveTecplot(pathOf("padded.dat")), 0);
    const Loaded l = load(pathOf("padded.dat"));
    ASSERT_EQ(l.result, 0);
    ASSERT_EQ(l.model->meshes.size(), 2);
    EXPECT_EQ(l.model->meshes[1]->vertexFunctionCount, 2);
    EXPECT_EQ(l.model->meshes[0]->vertexFunctions[1][2], 6.0);
    EXPECT_EQ(l.model->meshes[1]->vertexFunctions[1][2], 0.0);
}

TEST(TecplotWriter, GridsOnlyWhenTheModelHasThem)
{
    // The triangle mesh is there to be left out: once the model has a grid, only the grid is
    // written, and reading the file back gives no mesh.
    auto model = modelWith({meshOf(3, 3, {0, 1, 2})});
    GridClass *grid = gridOf(3, 2, 1);
    grid->name = QStringLiteral("blk");
    addFunction(grid, {0, 1, 2, 3, 4, 5});
    model->grids.append(grid);
    model->vertexFunctionNames << QStringLiteral("t");
    ASSERT_EQ(model->saveTecplot(pathOf("grid.dat")), 0);
    const QList<QByteArray> lines = linesOf(pathOf("grid.dat"));
    EXPECT_EQ(lines[2], QByteArray("ZONE  T=\"blk\" I=3 J=2 K=1 DATAPACKING=POINT"));
    // Three header lines, one line for each of the 3 * 2 * 1 points and the empty entry behind the
    // last line feed make 10. A written mesh would add lines.
    EXPECT_EQ(lines.size(), 3 + 6 + 1);
    const Loaded l = load(pathOf("grid.dat"));
    ASSERT_EQ(l.result, 0);
    EXPECT_TRUE(l.model->meshes.isEmpty());
    const GridClass *read = onlyGrid(l);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sizeI, 3);
    EXPECT_EQ(read->sizeJ, 2);
    EXPECT_EQ(read->sizeK, 1);
    // The first index runs fastest, so point 4 is i = 1, j = 1, since 1 + 1 * 3 = 4.
    EXPECT_EQ(read->xyz[4].x, 1.0);
    EXPECT_EQ(read->xyz[4].y, 1.0);
    EXPECT_EQ(read->vertexFunctions[0][5], 5.0);
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"t"});
}

TEST(TecplotWriter, UnwritableFolderGivesTwo)
{
    // The folders in this path do not exist. The writer must report that with code 2 instead of
    // creating them.
    auto model = modelWith({meshOf(3, 3, {0, 1, 2})});
    EXPECT_EQ(model->saveTecplot(pathOf("none/such/x.dat")), 2);
}

// The zone counts and the node number matter only when the expected result is 0, so rows for
// refused files leave them at 0.
struct HeaderCase {
    const char *what;
    QByteArray text;
    int result;
    int meshes, grids;
    int nodes;  // of the first zone
};

class TecplotHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(TecplotHeaders, ZoneHeadersAsWritten)
{
    const HeaderCase &c = GetParam();
    const Loaded l = loadBytes("header.dat", c.text);
    ASSERT_EQ(l.result, c.result) << c.what;
    // After a refusal there are no zones to inspect, and the code was the whole check.
    if (c.result != 0)
        return;
    EXPECT_EQ(l.model->meshes.size(), c.meshes) << c.what;
    EXPECT_EQ(l.model->grids.size(), c.grids) << c.what;
    const QList<BasicClass *> zones = l.model->allZones();
    ASSERT_FALSE(zones.isEmpty()) << c.what;
    EXPECT_EQ(zones.first()->CountOfVertices, c.nodes) << c.what;
    // checkCells gives true for a mesh with a bad cell, so false is the wanted answer for every
    // mesh that was read.
    for (const MeshClass *mesh : l.model->meshes)
        EXPECT_FALSE(mesh->checkCells()) << c.what;
}

// Four nodes and two triangles with corners from 1, as the body of the rows that declare 4 nodes
// and 2 elements. The mistakes in those rows lie in the header alone.
const QByteArray triangleNodes = "0 0 0\n1 0 0\n0 1 0\n1 1 0\n1 2 3\n2 4 3\n";

// In the row with line segments, the reader has to get past the two nodes and one element of a
// kind it does not keep, or it would take them for the next zone; the 4 nodes expected are those
// of the triangle zone. The huge zone asks for 10 to the power of 15 points and holds one value,
// so it must be refused by its size before memory is asked for.
INSTANTIATE_TEST_SUITE_P(
    Files, TecplotHeaders,
    ::testing::Values(
        HeaderCase{"I, J, K with commas", "VARIABLES = \"x\" \"y\" \"z\"\nZONE I=3, J=2, K=1, F=POINT\n"
                                          "0 0 0\n1 0 0\n2 0 0\n0 1 0\n1 1 0\n2 1 0\n",
                   0, 0, 1, 6},
        HeaderCase{"N and E with commas", "VARIABLES = \"x\" \"y\" \"z\"\nZONE N=4, E=2, F=FEPOINT, ET=TRIANGLE\n" +
                                              triangleNodes,
                   7, 0, 0, 0},
        HeaderCase{"N, E and a known ET", "VARIABLES = \"x\" \"y\" \"z\"\nZONE N=4, E=1, F=FEPOINT, ET=QUADRILATERAL\n"
                                          "0 0 0\n1 0 0\n1 1 0\n0 1 0\n1 2 3 4\n",
                   0, 1, 0, 4},
        HeaderCase{"counts of meshio's form", "VARIABLES = \"X\", \"Y\", \"Z\"\nZONE NODES = 4, ELEMENTS = 2,\n"
                                              "DATAPACKING = POINT, ZONETYPE = FETRIANGLE\n" +
                                                  triangleNodes,
                   0, 1, 0, 4},
        HeaderCase{"comma before I=", "VARIABLES = \"x\" \"y\"\nZONE T=\"a\",I=2, J=1, F=POINT\n0 0\n1 0\n", 0, 0, 1, 2},
        HeaderCase{"VARIABLES on two lines", "TITLE = \"two\"\nVARIABLES = \"x\" \"y\"\n\"z\" \"p\"\n"
                                             "ZONE T=\"z1\"\nI=2, J=1, K=1, DATAPACKING=POINT\n0 0 0 5\n1 0 0 6\n",
                   0, 0, 1, 2},
        HeaderCase{"line segments are passed over", "VARIABLES = \"x\" \"y\" \"z\"\n"
                                                    "ZONE N=2, E=1, ZONETYPE=FELINESEG, DATAPACKING=POINT\n"
                                                    "0 0 0\n1 0 0\n1 2\n"
                                                    "ZONE N=4, E=2, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n" +
                                                        triangleNodes,
                   0, 1, 0, 4},
        HeaderCase{"no zones", "TITLE = \"empty\"\nVARIABLES = \"x\" \"y\" \"z\"\n", 7, 0, 0, 0},
        HeaderCase{"title line naming a zone", "TITLE ZONE\n", 7, 0, 0, 0},
        HeaderCase{"zone without I, J, K", "VARIABLES = \"x\"\nZONE T=\"q\"\nF=POINT\n0\n", 7, 0, 0, 0},
        HeaderCase{"node line too short", "VARIABLES = \"x\" \"y\" \"z\"\nZONE N=4, E=2, ZONETYPE=FETRIANGLE, "
                                          "DATAPACKING=POINT\n0 0 0\n1 0\n0 1 0\n1 1 0\n1 2 3\n2 4 3\n",
                   6, 0, 0, 0},
        HeaderCase{"element line too short", "VARIABLES = \"x\" \"y\" \"z\"\nZONE N=4, E=2, ZONETYPE=FETRIANGLE, "
                                             "DATAPACKING=POINT\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n1 2 3\n2 4\n",
                   6, 0, 0, 0},
        HeaderCase{"element index past the nodes", "VARIABLES = \"x\" \"y\" \"z\"\nZONE N=4, E=1, ZONETYPE=FETRIANGLE, "
                                                   "DATAPACKING=POINT\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n1 2 5\n",
                   1, 0, 0, 0},
        HeaderCase{"counts never given", "VARIABLES = \"x\" \"y\" \"z\"\nZONE ZONETYPE=FETRIANGLE\n0 0 0\n", 1, 0, 0, 0},
        HeaderCase{"cell values in node lines", "VARIABLES = \"x\" \"y\" \"c\"\nZONE I=2, J=2, DATAPACKING=POINT, "
                                                "VARLOCATION=([3]=CELLCENTERED)\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n",
                   8, 0, 0, 0},
        HeaderCase{"huge ordered zone", "VARIABLES = \"x\"\nZONE I=100000, J=100000, K=100000, F=POINT\n0\n", 6, 0, 0,
                   0}),
    orvix::test::NameBy<&HeaderCase::what>());

TEST(TecplotReader, OrderedZoneWithTwoCoordinates)
{
    // The zone gives no K and has two directions, so just x and y are coordinates and the third
    // variable is a function. The missing size is read as 1 and z as 0. The last line is point 3,
    // at x = 1, y = 1.
    const Loaded l = loadBytes("ij.dat", "VARIABLES = \"x\" \"y\" \"p\"\nZONE I=2, J=2, DATAPACKING=POINT\n"
                                         "0 0 1\n1 0 2\n0 1 3\n1 1 4\n");
    ASSERT_EQ(l.result, 0);
    const GridClass *grid = onlyGrid(l);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->sizeK, 1);
    EXPECT_EQ(grid->xyz[3].y, 1.0);
    EXPECT_EQ(grid->xyz[3].z, 0.0);
    ASSERT_EQ(grid->vertexFunctionCount, 1);
    EXPECT_EQ(grid->vertexFunctions[0][3], 4.0);
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"p"});
}

// Values run across lines and a variable may start inside a line; variable
// 3 of 4 is cell-centred and holds one value per cell.
TEST(TecplotReader, BlockValuesWithACellCentredVariable)
{
    // Six points and two cells: x is 0 1 2 0 1 2 and ends inside the second line, y takes the rest
    // of it and the first three values of the third line, c is 7 and 8 from two lines, and p is 10
    // to 15. Counting six values for c would shift everything after it.
    const Loaded l = loadBytes("block.dat", "VARIABLES = \"x\" \"y\" \"c\" \"p\"\n"
                                            "ZONE I=3, J=2, DATAPACKING=BLOCK, VARLOCATION=([3]=CELLCENTERED)\n"
                                            "0 1 2\n0 1 2 0 0 0\n1 1 1 7\n8 10 11 12\n13 14 15\n");
    ASSERT_EQ(l.result, 0);
    const GridClass *grid = onlyGrid(l);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->xyz[4].x, 1.0);
    EXPECT_EQ(grid->xyz[4].y, 1.0);
    // The cell-centred variable moves to a list of its own, so p is function 0 of the vertices
    // although c stands before it in the file.
    ASSERT_EQ(grid->cellFunctionCount, 1);
    EXPECT_EQ(grid->cellFunctions[0][0], 7.0);
    EXPECT_EQ(grid->cellFunctions[0][1], 8.0);
    ASSERT_EQ(grid->vertexFunctionCount, 1);
    EXPECT_EQ(grid->vertexFunctions[0][0], 10.0);
    EXPECT_EQ(grid->vertexFunctions[0][5], 15.0);
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"p"});
    EXPECT_EQ(l.model->cellFunctionNames, QStringList{"c"});
}

// One way of writing VARLOCATION, and the variables that it must make cell-centred.
struct LocationCase {
    const char *varLocation;
    QStringList cellNames;
};

class TecplotVarLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(TecplotVarLocation, CellCentredVariables)
{
    const LocationCase &c = GetParam();
    // Twelve variables are declared: three coordinates and v4 to v12, whose names carry their
    // position in the list. A wrong reading of a range therefore shows up as a wrong name.
    QByteArray text = "VARIABLES = \"x\" \"y\" \"z\"";
    for (int v = 4; v <= 12; ++v)
        text += " \"v" + QByteArray::number(v) + "\"";
    text += "\nZONE I=2, J=2, K=2, DATAPACKING=BLOCK, VARLOCATION=" + QByteArray(c.varLocation) + "\n";
    // The grid has eight points and one cell, so a cell-centred variable gets the single value 9
    // and any other gets eight values. A variable put in the wrong class shifts all the values
    // behind it.
    for (int v = 1; v <= 12; ++v)
        text += c.cellNames.contains(QStringLiteral("v%1").arg(v)) ? "9\n" : "1 2 3 4 5 6 7 8\n";
    const Loaded l = loadBytes("varloc.dat", text);
    ASSERT_EQ(l.result, 0) << c.varLocation;
    EXPECT_EQ(l.model->cellFunctionNames, c.cellNames) << c.varLocation;
    const GridClass *grid = onlyGrid(l);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->cellFunctionCount, c.cellNames.size());
    // Nine variables are left after the coordinates, and each is in exactly one of the two lists:
    // with v4, v6 and v7 at the cells, six remain at the vertices.
    EXPECT_EQ(grid->vertexFunctionCount, 9 - c.cellNames.size());
    EXPECT_EQ(l.model->vertexFunctionNames.size(), 9 - c.cellNames.size());
    for (int f = 0; f < grid->cellFunctionCount; ++f)
        EXPECT_EQ(grid->cellFunctions[f][0], 9.0);
}

// The range 2-400 takes in y and z and runs far past the twelfth variable. The coordinates must
// stay at the nodes all the same, and the range must end with the list, which leaves v4 to v12.
INSTANTIATE_TEST_SUITE_P(Forms, TecplotVarLocation,
                         ::testing::Values(LocationCase{"([4-6]=CELLCENTERED)", {"v4", "v5", "v6"}},
                                           LocationCase{"([12]=CELLCENTERED)", {"v12"}},
                                           LocationCase{"([1-3]=NODAL,[4]=CELLCENTERED)", {"v4"}},
                                           LocationCase{"([1-3,5]=NODAL, [4,6-7]=CELLCENTERED)", {"v4", "v6", "v7"}},
                                           LocationCase{"([2-400]=CELLCENTERED)", {"v4", "v5", "v6", "v7", "v8", "v9",
                                                                                   "v10", "v11", "v12"}},
                                           LocationCase{"(NODAL)", {}}),
    orvix::test::NameBy<&LocationCase::varLocation>());

// Coordinate names leave the list once, even when ordered and finite-element
// zones share the file; a later POINT zone that names no VARLOCATION of its
// own reads every variable at the nodes.
TEST(TecplotReader, MixedZonesShareTheNames)
{
    // The first zone is one cell between two points, so p has the single value 6 there. The
    // triangle zone gives p at its three nodes, so the location has to be held for each zone and
    // not for the file.
    const Loaded l = loadBytes("mixedzones.dat",
                               "VARIABLES = \"x\" \"y\" \"z\" \"p\"\n"
                               "ZONE I=2, J=1, K=1, DATAPACKING=BLOCK, VARLOCATION=([4]=CELLCENTERED)\n"
                               "0 1\n0 0\n0 0\n6\n"
                               "ZONE N=3, E=1, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n"
                               "0 0 0 1\n1 0 0 2\n0 1 0 3\n1 2 3\n");
    ASSERT_EQ(l.result, 0);
    ASSERT_EQ(l.model->grids.size(), 1);
    ASSERT_EQ(l.model->meshes.size(), 1);
    EXPECT_EQ(l.model->grids[0]->cellFunctionCount, 1);
    EXPECT_EQ(l.model->grids[0]->cellFunctions[0][0], 6.0);
    ASSERT_EQ(l.model->meshes[0]->vertexFunctionCount, 1);
    EXPECT_EQ(l.model->meshes[0]->vertexFunctions[0][2], 3.0);
    EXPECT_EQ(l.model->cellFunctionNames, QStringList{"p"});
    // Zone numbers run from 0 through grids and meshes together, so the only mesh is zone 1.
    EXPECT_EQ(l.model->meshes[0]->zoneId, 1);
}

// An ordered zone of fewer dimensions beside finite-element zones: the file's
// coordinates are x, y, z, so the zone's z is a coordinate and its only
// function is "f", in whichever order the zones come.
TEST(TecplotReader, MixedZonesLineUpZoneByZone)
{
    const QByteArray names = "VARIABLES = \"x\" \"y\" \"z\" \"f\"\n";
    // z is 5 at every point of this zone. Taken for a function, as its two directions alone would
    // suggest, it would make two functions, the first of them full of fives.
    const QByteArray plane = "ZONE I=2, J=2, DATAPACKING=POINT\n0 0 5 10\n1 0 5 11\n0 1 5 12\n1 1 5 13\n";
    const QByteArray line = "ZONE I=4, DATAPACKING=POINT\n0 2 5 10\n1 2 5 11\n2 2 5 12\n3 2 5 13\n";
    // The same points as in the plane above, but variable by variable, so the choice of
    // coordinates is tested on the block path too.
    const QByteArray block = "ZONE I=2, J=2, DATAPACKING=BLOCK\n0 1 0 1\n0 0 1 1\n5 5 5 5\n10 11 12 13\n";
    const QByteArray triangles =
        "ZONE N=3, E=1, ZONETYPE=FETRIANGLE, DATAPACKING=POINT\n0 0 0 20\n1 0 0 21\n0 1 0 22\n1 2 3\n";
    const struct {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"plane, then triangles", names + plane + triangles},
        {"triangles, then plane", names + triangles + plane},
        {"line, then triangles", names + line + triangles},
        {"block plane, then triangles", names + block + triangles},
    };
    for (const auto &c : cases) {
        // The checks below carry no text of their own. The trace adds the name of the case to each
        // failure.
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("mixeddims.dat", c.file);
        ASSERT_EQ(l.result, 0);
        EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"f"});
        ASSERT_EQ(l.model->grids.size(), 1);
        ASSERT_EQ(l.model->meshes.size(), 1);
        const GridClass *grid = l.model->grids.first();
        ASSERT_EQ(grid->vertexFunctionCount, 1);
        EXPECT_EQ(values(grid->vertexFunctions[0], 4), (std::vector<double>{10, 11, 12, 13}));
        EXPECT_EQ(grid->xyz[3].z, 5.0);
        const MeshClass *mesh = l.model->meshes.first();
        ASSERT_EQ(mesh->vertexFunctionCount, 1);
        EXPECT_EQ(values(mesh->vertexFunctions[0], 3), (std::vector<double>{20, 21, 22}));
    }
    // The line's y is a coordinate as well.
    const Loaded l = loadBytes("mixedline.dat", names + line + triangles);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.model->grids.first()->xyz[2].x, 2.0);
    EXPECT_EQ(l.model->grids.first()->xyz[2].y, 2.0);
}

TEST(TecplotReader, FiniteElementBlockZoneOfMeshio)
{
    // The zone header runs over two lines, with blanks around the equal signs and commas between
    // the names. The five values each of X, Y, Z and p are followed by one value of c per
    // triangle, and the element lines come last.
    const Loaded l = loadBytes("meshio.dat", "TITLE = \"Written by meshio v5.0.0\"\n"
                                             "VARIABLES = \"X\", \"Y\", \"Z\", \"p\", \"c\"\n"
                                             "ZONE NODES = 5, ELEMENTS = 3,\n"
                                             "DATAPACKING = BLOCK, ZONETYPE = FETRIANGLE, VARLOCATION = ([5] = CELLCENTERED)\n"
                                             "0.0 1.0 1.0 0.0 0.5\n0.0 0.0 1.0 1.0 0.5\n0.0 0.0 0.0 0.0 1.0\n"
                                             "0.0 1.0 2.0 3.0 4.0\n7 8 9\n1 2 3\n1 3 4\n2 3 5\n");
    ASSERT_EQ(l.result, 0);
    ASSERT_TRUE(l.mesh());
    EXPECT_EQ(l.model->name, QStringLiteral("Written by meshio v5.0.0"));
    EXPECT_EQ(l.mesh()->xyz[4].z, 1.0);
    EXPECT_EQ(l.mesh()->vertexFunctions[0][4], 4.0);
    ASSERT_EQ(l.mesh()->cellFunctionCount, 1);
    // In a mesh the first index of the cell values is the cell code, 3 for triangles, and not the
    // function number as in a grid. The value is that of the third triangle.
    EXPECT_EQ(l.mesh()->cellFunctions[3][2], 9.0);
    EXPECT_EQ(corners(l.mesh(), 3), (std::vector<int>{0, 1, 2, 0, 2, 3, 1, 2, 4}));
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"p"});
    EXPECT_EQ(l.model->cellFunctionNames, QStringList{"c"});
}

namespace {

// Four points, one cell and no variable besides the coordinates, so any function found after
// loading must come from the companion file.
const QByteArray coordinateGrid = "VARIABLES = \"x\" \"y\" \"z\"\n"
                                  "ZONE I=2, J=2, K=1, DATAPACKING=BLOCK\n0 1 0 1\n0 0 1 1\n0 0 0 0\n";

}  // namespace

TEST(TecplotCompanion, FunctionsOfACoordinateFile)
{
    // The folder's name contains a dot. The companion's name has to be formed from the file name
    // alone, or this dot would be taken for the start of the extension.
    const QString folder = pathOf("run.v3");
    QDir().mkpath(folder);
    writeFile("run.v3/grid.dat", coordinateGrid);
    // The companion names no packing, and its values are read as blocks: t takes 5 6 7 8 across
    // the line break, and the one cell gets 3.5 for c.
    writeFile("run.v3/grid_data.dat", "VARIABLES = \"t\" \"c\"\n"
                                      "ZONE I=2, J=2, K=1, VARLOCATION=([1]=NODAL, [2]=CELLCENTERED)\n"
                                      "5 6\n7 8 3.5\n");
    const Loaded l = load(pathOf("run.v3/grid.dat"));
    ASSERT_EQ(l.result, 0);
    const GridClass *grid = onlyGrid(l);
    ASSERT_TRUE(grid);
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"t"});
    EXPECT_EQ(l.model->cellFunctionNames, QStringList{"c"});
    ASSERT_EQ(grid->vertexFunctionCount, 1);
    EXPECT_EQ(grid->vertexFunctions[0][3], 8.0);
    ASSERT_EQ(grid->cellFunctionCount, 1);
    EXPECT_EQ(grid->cellFunctions[0][0], 3.5);
    EXPECT_EQ(l.model->functionKind, funcVertex);
}

TEST(TecplotCompanion, DottedFileNameKeepsItsExtension)
{
    writeFile("mesh.v2.dat", coordinateGrid);
    // The suffix goes in front of the first dot, so mesh.v2.dat belongs with mesh_data.v2.dat.
    writeFile("mesh_data.v2.dat", "VARIABLES = \"t\"\nZONE I=2, J=2\n1 2 3 4\n");
    const Loaded l = load(pathOf("mesh.v2.dat"));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.model->vertexFunctionNames, QStringList{"t"});
}

// A companion file and the code that loading the main file must then give.
struct CompanionCase {
    const char *what;
    QByteArray text;
    int result;
};

class TecplotBadCompanion : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(TecplotBadCompanion, GivesItsCode)
{
    // The coordinate file is the same good one each time, so a code other than 0 can come only
    // from the companion. A bad companion makes the whole load fail instead of being dropped.
    const CompanionCase &c = GetParam();
    writeFile("comp.dat", coordinateGrid);
    writeFile("comp_data.dat", c.text);
    EXPECT_EQ(load(pathOf("comp.dat")).result, c.result) << c.what;
}

// The main file has one grid of four points. A zone of 2 by 3, a second zone or a list of names
// without zones does not fit it and gives 7, and three values for four points give 6. Without
// VARIABLES the companion has nothing to offer, and the load succeeds.
INSTANTIATE_TEST_SUITE_P(
    Files, TecplotBadCompanion,
    ::testing::Values(CompanionCase{"J of another grid", "VARIABLES = \"t\"\nZONE I=2, J=3\n1 2 3 4 5 6\n", 7},
                      CompanionCase{"more zones than grids",
                                    "VARIABLES = \"t\"\nZONE I=2, J=2\n1 2 3 4\nZONE I=2, J=2\n1 2 3 4\n", 7},
                      CompanionCase{"values missing", "VARIABLES = \"t\"\nZONE I=2, J=2\n1 2 3\n", 6},
                      CompanionCase{"names without zones", "VARIABLES = \"t\"\n", 7},
                      CompanionCase{"no VARIABLES", "ZONE I=2, J=2\n1 2 3 4\n", 0}),
    orvix::test::NameBy<&CompanionCase::what>());

// Every prefix of a file with ordered, block and finite-element zones and a
// companion: a code or zones whose cells name their own vertices.
TEST(TecplotReader, TruncatedFilesEndCleanly)
{
    // The text passes through the ordered, the block and the element parts of the reader, so the
    // growing prefix ends once at every byte of each. The sizes 0 and the full length are both
    // included.
    const QByteArray text = "TITLE = \"all\"\nVARIABLES = \"x\" \"y\" \"z\" \"p\"\n"
                            "ZONE T=\"g\"\nI=2, J=2, K=1, DATAPACKING=POINT\n0 0 0 1\n1 0 0 2\n0 1 0 3\n1 1 0 4\n"
                            "ZONE N=4, E=2, ZONETYPE=FETRIANGLE, DATAPACKING=BLOCK, VARLOCATION=([4]=CELLCENTERED)\n"
                            "0 1 0 1\n0 0 1 1\n0 0 0 0\n5 6\n1 2 3\n2 4 3\n";
    for (int n = 0; n <= text.size(); ++n)
        expectSound(loadBytes("prefix.dat", text.left(n)));
    const QByteArray companion = "VARIABLES = \"t\" \"c\"\nZONE I=2, J=2, VARLOCATION=([2]=CELLCENTERED)\n1 2 3 4 5\n";
    writeFile("cutcomp.dat", coordinateGrid);
    // Now the coordinate file stays whole and only the companion is cut, so the second file's
    // reader meets each possible end as well.
    for (int n = 0; n <= companion.size(); ++n) {
        writeFile("cutcomp_data.dat", companion.left(n));
        expectSound(load(pathOf("cutcomp.dat")));
    }
}

TEST(TecplotInterop, VtkReadsOurFiniteElementAndOrderedZones)
{
    // Three kinds of cell on the same eight vertices become three zones with eight points each.
    MeshClass *mesh = meshOf(8, cellHexahedron, {0, 1, 2, 3, 4, 5, 6, 7});
    addCells(mesh, 3, {0, 1, 2, 2, 3, 4});
    addCells(mesh, cellPrism, {0, 1, 2, 3, 4, 5});
    addFunction(mesh, {1, 2, 3, 4, 5, 6, 7, 8});
    auto meshes = modelWith({mesh});
    meshes->vertexFunctionNames << QStringLiteral("p");
    ASSERT_EQ(meshes->saveTecplot(pathOf("vtkfe.dat")), 0);
    auto grids = std::make_unique<ModelClass>();
    // 3 * 2 * 2 points give 12, and 2 * 1 * 1 cells give 2, the figures expected from VTK for this
    // grid.
    grids->grids.append(gridOf(3, 2, 2));
    ASSERT_EQ(grids->saveTecplot(pathOf("vtkgrid.dat")), 0);
    QString output;
    const QString script = QStringLiteral(
        "import vtk\n"
        "for name in ['%1', '%2']:\n"
        "    r = vtk.vtkTecplotReader(); r.SetFileName(name); r.Update()\n"
        "    o = r.GetOutput()\n"
        "    for i in range(o.GetNumberOfBlocks()):\n"
        "        b = o.GetBlock(i)\n"
        "        print(b.GetClassName(), b.GetNumberOfPoints(), b.GetNumberOfCells(), b.GetPointData().GetNumberOfArrays())\n");
    // Both paths are filled in by one call, so a percent sign in the first path is not taken for
    // the second place holder.
    ASSERT_EQ(python(script.arg(pathOf("vtkfe.dat"), pathOf("vtkgrid.dat")), &output), 0) << output.toStdString();
    // The triangles were added after the hexahedron but come first, as the one zone with two
    // cells: the zones follow the order of the cell codes. The text is trimmed so that the last
    // line feed does not add an empty line.
    EXPECT_EQ(output.trimmed().split('\n'),
              (QStringList{"vtkUnstructuredGrid 8 2 1", "vtkUnstructuredGrid 8 1 1", "vtkUnstructuredGrid 8 1 1",
                           "vtkStructuredGrid 12 2 0"}))
        << output.toStdString();
}

TEST(TecplotInterop, MeshioReadsOurFiniteElementZone)
{
    // One zone with a single tetrahedron, which meshio must list as four points and one block of
    // cells.
    auto model = modelWith({meshOf(4, cellTetrahedron, {0, 1, 2, 3})});
    ASSERT_EQ(model->saveTecplot(pathOf("formeshio.dat")), 0);
    QString output;
    ASSERT_EQ(python(QStringLiteral("import meshio\nm = meshio.read('%1')\n"
                                    "print(len(m.points), [(c.type, len(c.data)) for c in m.cells])\n")
                         .arg(pathOf("formeshio.dat")),
                     &output),
              0)
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("4 [('tetra', 1)]"))) << output.toStdString();
}

// The number of triangles is the polygon's corners - 2 from the fan, plus the triangle that stands
// beside it, so five corners give 4.
struct PolygonCase {
    const char *what;
    int corners;     // of the one polygon beside a triangle
    int triangles;   // read back by every reader
};

class TecplotPolygons : public ::testing::TestWithParam<PolygonCase> {};

// Polygons of five or more corners are fans in the triangle zone, so VTK,
// meshio and our reader all read the same triangles, and meshio takes the
// named zone line.
TEST_P(TecplotPolygons, EveryReaderReadsTheSameTriangles)
{
    const PolygonCase &c = GetParam();
    std::vector<int> polygon;
    for (int i = 0; i < c.corners; ++i)
        polygon.push_back(i);
    // The number of corners serves as the vertex count and as the cell code, since a polygon's
    // code is its number of corners.
    MeshClass *mesh = meshOf(c.corners, c.corners, polygon);
    addCells(mesh, 3, {0, 1, 2});
    // The name has letters outside ASCII and a blank, so the zone title is tested in VTK and
    // meshio along with the cells.
    mesh->name = QStringLiteral("крыло 1");
    auto model = modelWith({mesh});
    const QString path = pathOf(QStringLiteral("polygon%1.dat").arg(c.corners));
    ASSERT_EQ(model->saveTecplot(path), 0);
    const Loaded l = load(path);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->cellCount[3], c.triangles);
    // No quadrilateral may remain: the polygon is split wholly into triangles that join the
    // existing triangle zone.
    EXPECT_EQ(l.mesh()->cellCount[4], 0);
    QString output;
    const QString script = QStringLiteral(
        "import sys, meshio, vtk\n"
        "r = vtk.vtkTecplotReader(); r.SetFileName(sys.argv[1]); r.Update()\n"
        "b = r.GetOutput().GetBlock(0)\n"
        "print('vtk', sorted(set(b.GetCellType(i) for i in range(b.GetNumberOfCells()))), b.GetNumberOfCells())\n"
        "m = meshio.read(sys.argv[1])\n"
        "print('meshio', [(k.type, len(k.data)) for k in m.cells])\n");
    // The script gets the bare file name as an argument, not a path pasted into its text, so it
    // has to run in the folder that holds the file.
    ASSERT_EQ(python(script, {path.section('/', -1)}, &output), 0) << output.toStdString();
    // 5 is VTK's number for a triangle. The set of cell types must hold that alone, and the count
    // behind it must agree with our own reader.
    EXPECT_TRUE(output.contains(QStringLiteral("vtk [5] %1").arg(c.triangles))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("meshio [('triangle', %1)]").arg(c.triangles))) << output.toStdString();
}

// Five corners are the fewest that need a fan. The polygon of 100 corners gives 98 triangles, and
// 99 with the one beside it.
INSTANTIATE_TEST_SUITE_P(Sizes, TecplotPolygons,
                         ::testing::Values(PolygonCase{"pentagon", 5, 4}, PolygonCase{"octagon", 8, 7},
                                           PolygonCase{"100-gon", 100, 99}),
    orvix::test::NameBy<&PolygonCase::what>());
