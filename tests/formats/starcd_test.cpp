// StarCD vertex and cell files: glued numbers, base names, the lines written
// for every cell kind, and what the reader makes of damaged pairs.
#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>

#include "fileio.h"
#include "meshbuild.h"
#include "common/casename.h"

using namespace orvix::test;
using namespace orvix::test::io;

namespace {

QString folderNamed(const QString &name)
{
    const QString path = pathOf(name);
    QDir().mkpath(path);
    return path;
}

// Loads through the .cel name, so the reader has to find the .vrt by itself. Calling again with
// the same base replaces the pair, as the truncation loops do.
Loaded loadPair(const QString &base, const QByteArray &vrt, const QByteArray &cel)
{
    writeFile(base + ".vrt", vrt);
    writeFile(base + ".cel", cel);
    return load(pathOf(base + ".cel"));
}

const QByteArray cubeVertices = "1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n";
const QByteArray cubeCell = "1 1 2 3 4 5 6 7 8 7\t1\t1\n";

}  // namespace

struct GlueCase {
    const char *line;
    double x, y, z;
};

class StarCDGlue : public ::testing::TestWithParam<GlueCase> {};

// The cell names vertex 1 eight times, so one vertex is enough for a sound pair. The vertex line
// carries the number 7, yet the load succeeds: vertices count by their place in the file, not by
// the number before them.
TEST_P(StarCDGlue, VertexLineGivesItsCoordinates)
{
    const GlueCase &c = GetParam();
    const Loaded l = loadPair("glue", QByteArray(c.line) + "\n", "1 1 1 1 1 1 1 1 1\n");
    ASSERT_EQ(l.result, 0);
    ASSERT_EQ(l.mesh()->CountOfVertices, 1);
    EXPECT_DOUBLE_EQ(l.mesh()->xyz[0].x, c.x);
    EXPECT_DOUBLE_EQ(l.mesh()->xyz[0].y, c.y);
    EXPECT_DOUBLE_EQ(l.mesh()->xyz[0].z, c.z);
}

// A minus sign starts a new number. Without a sign the second decimal point decides, and the digit
// just before it already belongs to the next number: 1.0000000002.000000000 is 1.000000000 and
// 2.000000000, and -2.53.5 is -2.5 and 3.5.
INSTANTIATE_TEST_SUITE_P(Lines, StarCDGlue,
                         ::testing::Values(GlueCase{"7 1.5 -2.5 3.5", 1.5, -2.5, 3.5},
                                           GlueCase{"7 1.000000000-2.000000000 3.000000000", 1, -2, 3},
                                           GlueCase{"7 1.0000000002.000000000 3.0", 1, 2, 3},
                                           GlueCase{"7 1.5-2.53.5", 1.5, -2.5, 3.5},
                                           GlueCase{"7 -1.25-2.50-3.75", -1.25, -2.5, -3.75},
                                           GlueCase{"7 0.5 1.000000000-2.000000000", 0.5, 1, -2}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName(c.line);
    });

// The base ends at the first dot of the file name, while the dot in the folder v1.2 must cut
// nothing. On a case-sensitive file system a.VRT and a.extra.cel do not exist, yet both lead to
// a.vrt and a.cel.
TEST(StarCDReader, PairComesFromTheFileNameAlone)
{
    folderNamed("v1.2");
    writeFile("v1.2/a.vrt", cubeVertices);
    writeFile("v1.2/a.cel", cubeCell);
    for (const char *name : {"v1.2/a.cel", "v1.2/a.VRT", "v1.2/a.extra.cel"}) {
        const Loaded l = load(pathOf(name));
        ASSERT_EQ(l.result, 0) << name;
        EXPECT_EQ(l.mesh()->CountOfVertices, 8) << name;
        EXPECT_EQ(l.mesh()->cellCount[cellHexahedron], 1) << name;
    }
}

TEST(StarCDReader, CellsAreHexahedraFromTokensOneToEight)
{
    // Token 0 is the cell number and tokens 1 to 8 are the corners, given backwards so that their
    // order shows in the result. The 7 1 1 behind them must not become materials, and the blank
    // lines must not count as entries.
    const Loaded l = loadPair("cube", cubeVertices + "\n\n", "1 8 7 6 5 4 3 2 1 7\t1\t1\n\n");
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(corners(l.mesh(), cellHexahedron), (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(l.model->vertexFunctionNames.isEmpty());
    EXPECT_FALSE(l.mesh()->cellMaterials);
}

struct BadPair {
    const char *what;
    QByteArray vrt;
    QByteArray cel;
    int result;
};

class StarCDBadInput : public ::testing::TestWithParam<BadPair> {};

TEST_P(StarCDBadInput, GivesItsCode)
{
    const BadPair &c = GetParam();
    const QString base = QStringLiteral("bad_") + QString::number(qHash(QByteArray(c.what)));
    const Loaded l = loadPair(base, c.vrt, c.cel);
    EXPECT_EQ(l.result, c.result) << c.what;
    EXPECT_TRUE(l.model->meshes.isEmpty()) << c.what;
}

// Code 6 stands for too few tokens: a cell line needs its number and eight corners. Code 1 is a
// vertex number outside 1 to 8, since 0 would become index -1 and 9 index 8, one past the last.
// Without any vertex the code is 7, although the cell file is good.
INSTANTIATE_TEST_SUITE_P(
    Pairs, StarCDBadInput,
    ::testing::Values(BadPair{"cell line of a tetrahedron", cubeVertices, "1 1 2 3 4\n", 6},
                      BadPair{"cell line without its ninth token", cubeVertices, "1 1 2 3 4 5 6 7\n", 6},
                      BadPair{"vertex number 0", cubeVertices, "1 0 2 3 4 5 6 7 8\n", 1},
                      BadPair{"vertex number past the end", cubeVertices, "1 1 2 3 4 5 6 7 9\n", 1},
                      BadPair{"vertex line of two numbers", "1 0.5\n", cubeCell, 6},
                      BadPair{"no vertices", "\n\n", cubeCell, 7}),
    orvix::test::NameBy<&BadPair::what>());

TEST(StarCDReader, MissingFileOfThePairGivesTwo)
{
    writeFile("lonely.vrt", cubeVertices);
    EXPECT_EQ(load(pathOf("lonely.vrt")).result, 2);
    writeFile("orphan.cel", cubeCell);
    EXPECT_EQ(load(pathOf("orphan.cel")).result, 2);
}

// The file of the pair found by name is refused like the one chosen when it
// is no regular file: a FIFO would block the open for ever.
TEST(StarCDReader, FifoAsTheOtherFileOfThePairGivesTwo)
{
    writeFile("piped.vrt", cubeVertices);
    // mkfifo fails if the path exists, so no piped.cel may be left from before. Nothing opens the
    // other end, so a plain blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf("piped.cel")).constData(), 0600), 0);
    const Loaded l = load(pathOf("piped.vrt"));
    EXPECT_EQ(l.result, 2);
    EXPECT_TRUE(l.model->meshes.isEmpty());
}

// Every prefix of either file: a code or a mesh whose cells name its own
// vertices, never a crash or a read past the data.
TEST(StarCDReader, TruncatedFilesEndCleanly)
{
    const QByteArray vrt = cubeVertices, cel = cubeCell + "2 1 2 3 4 5 6 7 8  7\t1\t1\n";
    // Both loops include 0 and the full size, so the empty and the whole file are tried too. Cut
    // vertices leave cells naming missing ones: after two whole lines, numbers 3 to 8 are out of
    // range.
    for (int n = 0; n <= vrt.size(); ++n)
        expectSound(loadPair("cut", vrt.left(n), cel));
    for (int n = 0; n <= cel.size(); ++n)
        expectSound(loadPair("cut", vrt, cel.left(n)));
}

namespace {

std::unique_ptr<ModelClass> modelWith(std::initializer_list<MeshClass *> meshes)
{
    auto model = std::make_unique<ModelClass>();
    for (MeshClass *mesh : meshes)
        model->meshes.append(mesh);
    return model;
}

}  // namespace

TEST(StarCDWriter, ExactLinesAndOffsetsAcrossMeshes)
{
    // Numbers run on across the meshes. The first has eight vertices and two cells, so the segment
    // {1, 0} of the second becomes cell 3 with the vertex numbers 8 + 1 + 1 = 10 and 8 + 0 + 1 =
    // 9.
    MeshClass *first = meshOf(8, 3, {0, 1, 2});
    addCells(first, cellHexahedron, {0, 1, 2, 3, 4, 5, 6, 7});
    auto model = modelWith({first, meshOf(2, 2, {1, 0})});
    folderNamed("w.d");
    ASSERT_EQ(model->saveStarCD(pathOf("w.d/two.meshes.vrt")), 0);
    // Version 4000: each cell a record (number, shape, vertex count, table,
    // type) and its vertex numbers.
    const QByteArray cel = readFile(pathOf("w.d/two.cel"));
    EXPECT_EQ(cel, QByteArray("PROSTAR_CELL\n4000 0 0 0 0 0 0 0\n"
                              "  1  3  3  1  1\n  1  1  2  3\n"
                              "  2  11  8  1  1\n  2  1  2  3  4  5  6  7  8\n"
                              "  3  2  2  1  1\n  3  10  9\n"));
    const QByteArray vrt = readFile(pathOf("w.d/two.vrt"));
    EXPECT_TRUE(vrt.startsWith("PROSTAR_VERTEX\n4000 0 0 0 0 0 0 0\n  1  0  0  0\n  2  1  1  -1\n"))
        << vrt.constData();
    EXPECT_TRUE(vrt.endsWith("  10  1  1  -1\n")) << vrt.constData();
}

struct SolidCase {
    int code;
    std::vector<int> readBack;  // corners of the hexahedron read again
};

class StarCDSolids : public ::testing::TestWithParam<SolidCase> {};

TEST_P(StarCDSolids, WrittenAsCollapsedHexahedra)
{
    const SolidCase &c = GetParam();
    const int n = MeshClass::verticesPerCell(c.code);
    std::vector<int> cell;
    for (int i = 0; i < n; ++i)
        cell.push_back(i);
    auto model = modelWith({meshOf(n, c.code, cell)});
    const QString path = pathOf(QStringLiteral("solid%1.cel").arg(c.code));
    ASSERT_EQ(model->saveStarCD(path), 0);
    const Loaded l = load(path);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->CountOfVertices, n);
    EXPECT_EQ(corners(l.mesh(), cellHexahedron), c.readBack);
    for (int v = 0; v < n; ++v)
        EXPECT_DOUBLE_EQ(l.mesh()->xyz[v].y, double(v * v));
}

// Corners are repeated to fill up eight. The tetrahedron doubles its third base corner and uses
// its apex four times; the prism doubles the third corner of both triangles. Code 4 is a flat
// quad, whose last corner also fills the other four places.
INSTANTIATE_TEST_SUITE_P(Kinds, StarCDSolids,
                         ::testing::Values(SolidCase{cellTetrahedron, {0, 1, 2, 2, 3, 3, 3, 3}},
                                           SolidCase{cellPyramid, {0, 1, 2, 3, 4, 4, 4, 4}},
                                           SolidCase{cellPrism, {0, 1, 2, 2, 3, 4, 5, 5}},
                                           SolidCase{cellHexahedron, {0, 1, 2, 3, 4, 5, 6, 7}},
                                           SolidCase{4, {0, 1, 2, 3, 3, 3, 3, 3}}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("cell", c.code);
    });

TEST(StarCDWriter, LargePolygonGoesOutAsTriangles)
{
    std::vector<int> cell;
    for (int i = 0; i < 10; ++i)
        cell.push_back(i);
    auto model = modelWith({meshOf(10, 10, cell)});
    ASSERT_EQ(model->saveStarCD(pathOf("decagon.vrt")), 0);
    const Loaded l = load(pathOf("decagon.cel"));
    ASSERT_EQ(l.result, 0);
    ASSERT_EQ(l.mesh()->cellCount[cellHexahedron], 8);
    // Ten corners give 10 - 2 = 8 triangles, read back as eight collapsed hexahedra. Entry 8 * 7 +
    // 2 = 58 is the third corner of the last one. The count is asserted first because this index
    // relies on it.
    EXPECT_EQ(corners(l.mesh(), cellHexahedron)[8 * 7 + 2], 9);
}

TEST(StarCDWriter, GridCellsFollowTheMeshes)
{
    auto model = modelWith({meshOf(3, 3, {0, 1, 2})});
    model->grids.append(gridOf(2, 2, 2));
    ASSERT_EQ(model->saveStarCD(pathOf("withgrid.vrt")), 0);
    const QList<QByteArray> lines = readFile(pathOf("withgrid.cel")).split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[4], QByteArray("  2  11  8  1  1"));
    EXPECT_EQ(lines[5], QByteArray("  2  8  9  5  4  10  11  7  6"));
    const Loaded l = load(pathOf("withgrid.vrt"));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->CountOfVertices, 11);
    EXPECT_EQ(l.mesh()->cellCount[cellHexahedron], 2);
}

TEST(StarCDWriter, UnwritableFolderGivesTwo)
{
    auto model = modelWith({meshOf(3, 3, {0, 1, 2})});
    EXPECT_EQ(model->saveStarCD(pathOf("no/such/folder/x.vrt")), 2);
}

// The pair is replaced together: when the cell file cannot be written, the
// old vertex file stays as it was.
TEST(StarCDWriter, FailedCellFileKeepsTheOldPair)
{
    writeFile("kept.vrt", "old vertices\n");
    // A folder in the place of the cell file cannot be opened for writing even by root, which a
    // test based on permissions could not promise.
    QDir().mkpath(pathOf("kept.cel"));
    auto model = modelWith({meshOf(3, 3, {0, 1, 2})});
    EXPECT_EQ(model->saveStarCD(pathOf("kept.vrt")), 2);
    EXPECT_EQ(readFile(pathOf("kept.vrt")), QByteArray("old vertices\n"));
}

// VTK reads the files exactly as written: shapes, vertex numbers and the
// coordinates far from the origin.
TEST(StarCDInterop, VtkReadsOurFilesAsWritten)
{
    MeshClass *mesh = meshOf(8, cellHexahedron, {0, 1, 2, 3, 4, 5, 6, 7});
    addCells(mesh, 3, {0, 1, 2});
    addCells(mesh, cellTetrahedron, {0, 1, 2, 4});
    // Six significant digits would turn this x into 12345.7, and the comparison at three decimals
    // would fail.
    mesh->xyz[6] = {12345.678901, -6789.012345, 2500.5};
    auto model = modelWith({mesh});
    ASSERT_EQ(model->saveStarCD(pathOf("vtkhex.vrt")), 0);
    const QString script = QStringLiteral(
        "import sys, vtk\n"
        "r = vtk.vtkProStarReader(); r.SetFileName(sys.argv[1]); r.Update()\n"
        "o = r.GetOutput()\n"
        "print(o.GetNumberOfPoints(), o.GetNumberOfCells(), [o.GetCellType(i) for i in range(o.GetNumberOfCells())],"
        " '%.3f %.3f %.3f' % o.GetPoint(6))\n");
    QString output;
    ASSERT_EQ(python(script, {QStringLiteral("vtkhex")}, &output), 0) << output.toStdString();
    // VTK's types 5, 10 and 12 are triangle, tetrahedron and hexahedron. The mesh was filled with
    // the hexahedron first, so this also fixes the order in which the kinds are written.
    EXPECT_TRUE(output.contains(QStringLiteral("8 3 [5, 10, 12] 12345.679 -6789.012 2500.500")))
        << output.toStdString();
}

struct Version4000Case {
    const char *what;
    QByteArray cel;
    int result;
    std::vector<int> corners;  // of the hexahedra read
};

class StarCDVersion4000 : public ::testing::TestWithParam<Version4000Case> {};

// With the keyword and version lines every cell is a record and its vertex
// numbers; each shape is read as the hexahedron the older one-line files
// give for it.
TEST_P(StarCDVersion4000, CellsByShape)
{
    const Version4000Case &c = GetParam();
    const QString base = QStringLiteral("v4_") + QString::number(qHash(QByteArray(c.what)));
    const Loaded l = loadPair(base, "PROSTAR_VERTEX\n4000 0 0 0 0 0 0 0\n" + cubeVertices,
                              "PROSTAR_CELL\n4000 0 0 0 0 0 0 0\n" + c.cel);
    ASSERT_EQ(l.result, c.result) << c.what;
    if (c.result != 0)
        return;
    EXPECT_EQ(l.mesh()->CountOfVertices, 8) << c.what;
    EXPECT_EQ(corners(l.mesh(), cellHexahedron), c.corners) << c.what;
}

// A record holds number, shape, vertex count and two more values; the count tells how many labels
// to collect. With a count of 8 they may cover two lines, each starting with the cell number
// again. Shape 2 with labels 1 2 repeats its last corner to 0 1 1 1 1 1 1 1. Code 8 refuses a
// polyhedron, and also a tetrahedron whose count is 5 instead of 4.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StarCDVersion4000,
    ::testing::Values(
        Version4000Case{"hexahedron", "1 11 8 1 1\n1 8 7 6 5 4 3 2 1\n", 0, {7, 6, 5, 4, 3, 2, 1, 0}},
        Version4000Case{"tetrahedron", "1 13 4 1 1\n1 1 2 3 5\n", 0, {0, 1, 2, 2, 4, 4, 4, 4}},
        Version4000Case{"pyramid", "1 14 5 1 1\n1 1 2 3 4 5\n", 0, {0, 1, 2, 3, 4, 4, 4, 4}},
        Version4000Case{"prism", "1 12 6 1 1\n1 1 2 3 5 6 7\n", 0, {0, 1, 2, 2, 4, 5, 6, 6}},
        Version4000Case{"triangle shell", "1 3 3 1 1\n1 1 2 3\n", 0, {0, 1, 2, 2, 2, 2, 2, 2}},
        Version4000Case{"labels over two lines", "1 3 8 1 1\n1 1 2 3 4\n1 5 6 7 8\n", 0,
                        {0, 1, 2, 3, 4, 5, 6, 7}},
        Version4000Case{"two cells", "1 2 2 1 1\n1 1 2\n2 1 1 1 1\n2 8\n", 0,
                        {0, 1, 1, 1, 1, 1, 1, 1, 7, 7, 7, 7, 7, 7, 7, 7}},
        Version4000Case{"polyhedron", "1 255 8 1 1\n1 1 2 3 4 5 6 7 8\n", 8, {}},
        Version4000Case{"tetrahedron of five labels", "1 13 5 1 1\n1 1 2 3 4 5\n", 8, {}},
        Version4000Case{"labels missing", "1 11 8 1 1\n", 6, {}},
        Version4000Case{"label past the vertices", "1 3 3 1 1\n1 1 2 9\n", 1, {}}),
    orvix::test::NameBy<&Version4000Case::what>());
