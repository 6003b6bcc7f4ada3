// Medit meshes and their ".bb" values: the exact text written, the sections
// that stand in for other cell kinds, the reader's codes, and meshio and gmsh
// reading what we write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include "fileio.h"
#include "meshbuild.h"
#include "common/casename.h"

using namespace orvix::test;
using namespace orvix::test::io;

namespace {

// Appends one function to a zone. The values must hold one number per vertex, since their count is
// not checked here. A function with flag 1 is the one the writer puts into the reference column of
// the vertices.
void addFunction(BasicClass *zone, const std::vector<double> &values, char flag)
{
    // The old count is the index of the new slot, and f + 1 the new length of both arrays.
    const int f = zone->vertexFunctionCount++;
    // realloc needs a pointer that is null or came from the malloc family, so these arrays must
    // not be set up with new.
    zone->vertexFunctions = static_cast<double **>(realloc(zone->vertexFunctions, sizeof(double *) * (f + 1)));
    zone->vertexFunctionFlags = static_cast<char *>(realloc(zone->vertexFunctionFlags, f + 1));
    zone->vertexFunctions[f] = static_cast<double *>(malloc(sizeof(double) * values.size()));
    std::copy(values.begin(), values.end(), zone->vertexFunctions[f]);
    zone->vertexFunctionFlags[f] = flag;
}

// The order of the arguments matters: the writer numbers the vertices of all meshes in one run, so
// each mesh is shifted by the vertices of those before it.
std::unique_ptr<ModelClass> modelWith(std::initializer_list<MeshClass *> meshes)
{
    auto model = std::make_unique<ModelClass>();
    for (MeshClass *mesh : meshes)
        model->meshes.append(mesh);
    return model;
}

// The lines of one section: the keyword line, the count and the elements.
QList<QByteArray> section(const QByteArray &text, const QByteArray &keyword)
{
    // The keyword is compared after trimming because a keyword line may start with a space. The
    // line after it is the count, hence i + 2 for the first element. mid stops at the end of the
    // list, so an announced count that is too large shows up as a shorter result.
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].trimmed() == keyword)
            return lines.mid(i + 2, lines[i + 1].toInt());
    // A missing section and one with count 0 both give an empty list.
    return {};
}

// Stops after the vertices, without "End", so that each test can append its own sections. All
// references are 0 and therefore give no vertex function.
const QByteArray tetraText = "MeshVersionFormatted 1\nDimension\n3\nVertices\n4\n"
                             "0 0 0 0\n1 0 0 0\n0 1 0 0\n0 0 1 0\n";

}  // namespace

TEST(MeditWriter, TetrahedronExactly)
{
    // As the text below shows, meshOf puts vertex i at (i, i*i, -i). The corners 0 to 3 are
    // written as 1 to 4, followed by the material 7.
    auto model = modelWith({meshOf(4, cellTetrahedron, {0, 1, 2, 3}, {7})});
    const QString path = pathOf("tet.v2.mesh");
    ASSERT_EQ(model->saveMesh(path, false), 0);
    // The writer cuts the file name at its first dot, so "tet.v2.mesh" ends up in "tet.mesh".
    EXPECT_EQ(readFile(pathOf("tet.mesh")),
              QByteArray("MeshVersionFormatted 1\nDimension\n3\nVertices\n4\n"
                         "0.00000000e+00 0.00000000e+00 0.00000000e+00 0\n"
                         "1.00000000e+00 1.00000000e+00 -1.00000000e+00 0\n"
                         "2.00000000e+00 4.00000000e+00 -2.00000000e+00 0\n"
                         "3.00000000e+00 9.00000000e+00 -3.00000000e+00 0\n"
                         "Tetrahedra\n1\n1 2 3 4 7\nEnd\n"));
    // The mesh has no vertex functions, so no value file is made.
    EXPECT_FALSE(QFileInfo::exists(pathOf("tet.bb")));
}

// A cell code and the faces expected in its place. A polygon of n corners becomes n - 2 triangles,
// so code 5 gives 3 and code 100 gives 98.
struct SplitCase {
    int code;
    int triangles, quads;
};

class MeditSplit : public ::testing::TestWithParam<SplitCase> {};

// Kinds without a section of their own go out as triangles and quadrilaterals
// carrying the cell's material, and read back as such.
TEST_P(MeditSplit, CountsOfTheStandIns)
{
    const SplitCase &c = GetParam();
    const int n = MeshClass::verticesPerCell(c.code);
    std::vector<int> cell;
    // One cell that uses each of its n vertices once, in order.
    for (int i = 0; i < n; ++i)
        cell.push_back(i);
    auto model = modelWith({meshOf(n, c.code, cell, {2})});
    const QString path = pathOf(QStringLiteral("split%1.mesh").arg(c.code));
    ASSERT_EQ(model->saveMesh(path, false), 0);
    const QByteArray text = readFile(path);
    const QList<QByteArray> triangles = section(text, "Triangles"), quads = section(text, "Quadrilaterals");
    EXPECT_EQ(triangles.size(), c.triangles);
    EXPECT_EQ(quads.size(), c.quads);
    // The line ends in the reference, which must be the material 2 of the cell that was split.
    for (const QByteArray &line : triangles + quads)
        EXPECT_TRUE(line.endsWith(" 2")) << line.constData();
    const Loaded l = load(path);
    ASSERT_EQ(l.result, 0);
    // Cell counts are indexed by cell code: 3 holds the triangles, 4 the quadrilaterals.
    EXPECT_EQ(l.mesh()->cellCount[3], c.triangles);
    EXPECT_EQ(l.mesh()->cellCount[4], c.quads);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MeditSplit,
                         ::testing::Values(SplitCase{cellPrism, 2, 3}, SplitCase{cellPyramid, 4, 1},
                                           SplitCase{5, 3, 0}, SplitCase{100, 98, 0}),
    [](const auto &info) {
        const auto &c = info.param;
        return orvix::test::caseName("cell", c.code);
    });

TEST(MeditWriter, PrismCornersAndOffsetsOfLaterMeshes)
{
    // The triangle takes vertices 1 to 3, so the prism's corners 0 to 5 become 4 to 9. Its ends
    // are 4 5 6 and 7 8 9, and each side runs along one bottom edge and back along the top one, as
    // in 4 5 8 7.
    auto model = modelWith({meshOf(3, 3, {0, 1, 2}), meshOf(6, cellPrism, {0, 1, 2, 3, 4, 5})});
    ASSERT_EQ(model->saveMesh(pathOf("offsets.mesh"), false), 0);
    const QByteArray text = readFile(pathOf("offsets.mesh"));
    EXPECT_EQ(section(text, "Triangles"), (QList<QByteArray>{"1 2 3 0", "4 5 6 0", "7 8 9 0"}));
    EXPECT_EQ(section(text, "Quadrilaterals"), (QList<QByteArray>{"4 5 8 7 0", "5 6 9 8 0", "6 4 7 9 0"}));
}

// A block grid gives hexahedra, a sheet quadrilaterals; the counts announced
// are the lines written, so the file reads back.
TEST(MeditWriter, GridsAsHexahedraOrQuadrilaterals)
{
    auto model = modelWith({meshOf(3, 3, {0, 1, 2})});
    // 3 x 2 x 2 nodes make 12 vertices and 2 hexahedra; the sheet of 3 x 3 x 1 nodes makes 9
    // vertices and 4 quadrilaterals.
    model->grids.append(gridOf(3, 2, 2));
    model->grids.append(gridOf(3, 3, 1));
    ASSERT_EQ(model->saveMesh(pathOf("grids.mesh"), false), 0);
    const Loaded l = load(pathOf("grids.mesh"));
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->CountOfVertices, 3 + 12 + 9);
    EXPECT_EQ(l.mesh()->cellCount[cellHexahedron], 2);
    EXPECT_EQ(l.mesh()->cellCount[4], 4);
    // The sheet follows 3 triangle vertices and 12 block nodes, so its first corner is vertex 15,
    // counted from 0.
    EXPECT_EQ(corners(l.mesh(), 4).front(), 15);

    auto sheetOnly = std::make_unique<ModelClass>();
    sheetOnly->grids.append(gridOf(2, 2, 1));
    ASSERT_EQ(sheetOnly->saveMesh(pathOf("sheet.mesh"), false), 0);
    // Nodes are numbered row by row, so going round the square takes 1 2 4 3; 1 2 3 4 would cross
    // itself.
    EXPECT_TRUE(readFile(pathOf("sheet.mesh")).endsWith(" Quadrilaterals\n1\n1 2 4 3 0\nEnd\n"));
    auto single = std::make_unique<ModelClass>();
    // A single node has no cells at all, and the file must still load.
    single->grids.append(gridOf(1, 1, 1));
    ASSERT_EQ(single->saveMesh(pathOf("node.mesh"), false), 0);
    EXPECT_EQ(load(pathOf("node.mesh")).result, 0);
}

TEST(MeditWriter, VertexReferences)
{
    MeshClass *flagged = meshOf(3, 3, {0, 1, 2});
    addFunction(flagged, {9, 9, 9}, 0);
    // Flag 1 makes this second function the reference, although another function stands before it.
    addFunction(flagged, {1, 1, 2.5}, 1);
    MeshClass *coloured = meshOf(3, 3, {0, 1, 2});
    coloured->attributeCount = 1;
    // One float per vertex, as attributeCount is 1.
    coloured->vertexAttributes = static_cast<float *>(malloc(3 * sizeof(float)));
    coloured->vertexAttributes[0] = 3.7f;
    coloured->vertexAttributes[1] = -1.5f;
    coloured->vertexAttributes[2] = 0;
    auto model = modelWith({flagged, coloured});
    model->fileName = QStringLiteral("from.off");  // no .bb then
    for (bool colorAsMat : {false, true}) {
        ASSERT_EQ(model->saveMesh(pathOf("refs.mesh"), colorAsMat), 0);
        const QList<QByteArray> lines = readFile(pathOf("refs.mesh")).split('\n');
        // References are integers to the readers: 2.5 is cut to 2.
        EXPECT_TRUE(lines[7].endsWith(" 2")) << lines[7].constData();
        // The attributes become references only when colorAsMat is set, cut towards zero: 3.7
        // gives 3 and -1.5 gives -1.
        EXPECT_TRUE(lines[8].endsWith(colorAsMat ? " 3" : " 0")) << lines[8].constData();
        EXPECT_TRUE(lines[9].endsWith(colorAsMat ? " -1" : " 0")) << lines[9].constData();
    }
    EXPECT_FALSE(QFileInfo::exists(pathOf("refs.bb")));
}

// Every vertex gets the first mesh's number of values; a mesh without them
// writes 0, so the file holds as many values as its header says.
TEST(MeditWriter, ValueFilePaddedForMeshesWithFewerFunctions)
{
    MeshClass *first = meshOf(2, 2, {0, 1});
    addFunction(first, {0.5, 1.5}, 0);
    addFunction(first, {2, 3}, 0);
    MeshClass *second = meshOf(2, 2, {1, 0});
    addFunction(second, {7, 8}, 0);
    auto model = modelWith({first, second});
    ASSERT_EQ(model->saveMesh(pathOf("vals.mesh"), false), 0);
    const QByteArray bb = readFile(pathOf("vals.bb"));
    // The header holds the dimension, the values per vertex, the number of vertices and the kind,
    // where 2 stands for vertex values and 1 for element values.
    EXPECT_TRUE(bb.startsWith("3 2 4 2\n")) << bb.constData();
    EXPECT_FALSE(bb.endsWith('\n'));
    // mid(8) skips the header line. Each value has a space in front, so the split gives one empty
    // piece and then 2 x 4 values.
    EXPECT_EQ(bb.mid(8).split(' ').size(), 1 + 8);
    // The last vertex has 8 as its first value and the padding 0 as its second, which the second
    // mesh lacks.
    EXPECT_TRUE(bb.endsWith(" 8.00000000e+00 0.00000000e+00"));
    const Loaded l = load(pathOf("vals.mesh"));
    ASSERT_EQ(l.result, 0);
    ASSERT_EQ(l.model->vertexFunctionNames, (QStringList{"Variable0", "Variable1"}));
    EXPECT_EQ(l.mesh()->vertexFunctions[0][1], 1.5);
    // Vertices 0 and 1 belong to the first mesh, so index 2 is the first vertex of the second
    // mesh.
    EXPECT_EQ(l.mesh()->vertexFunctions[0][2], 7.0);
    EXPECT_EQ(l.mesh()->vertexFunctions[1][3], 0.0);
}

struct ZoneFunctionsCase {
    const char *what;
    std::vector<int> functionsPerMesh;
    int written;  // functions in the ".bb" file
};

class MeditValueZones : public ::testing::TestWithParam<ZoneFunctionsCase> {};

// The ".bb" file carries as many functions as the zone that has most, the
// other zones padded with 0, whichever zone comes first.
TEST_P(MeditValueZones, PaddedWithZeros)
{
    const ZoneFunctionsCase &c = GetParam();
    auto model = std::make_unique<ModelClass>();
    // Gives each mesh, function and vertex used here a number of its own, so a value in the wrong
    // place is noticed; mesh 1, function 0, vertex 1 is 10.5.
    auto value = [](int m, int f, int v) { return 10.0 * m + f + 0.5 * v; };
    for (int m = 0; m < int(c.functionsPerMesh.size()); ++m) {
        MeshClass *mesh = meshOf(2, 2, {0, 1});
        for (int f = 0; f < c.functionsPerMesh[size_t(m)]; ++f)
            addFunction(mesh, {value(m, f, 0), value(m, f, 1)}, 0);
        model->meshes.append(mesh);
    }
    ASSERT_EQ(model->saveMesh(pathOf("zones.mesh"), false), 0);
    const Loaded l = load(pathOf("zones.mesh"));
    ASSERT_EQ(l.result, 0) << c.what;
    // The count is the largest of the list, not the first: {1, 2} gives 2.
    ASSERT_EQ(l.mesh()->vertexFunctionCount, c.written) << c.what;
    for (int m = 0; m < int(c.functionsPerMesh.size()); ++m)
        for (int f = 0; f < c.written; ++f)
            for (int v = 0; v < 2; ++v)
                EXPECT_EQ(l.mesh()->vertexFunctions[f][2 * m + v], f < c.functionsPerMesh[size_t(m)] ? value(m, f, v) : 0.0)
                    << c.what << " mesh " << m << " function " << f;
}

INSTANTIATE_TEST_SUITE_P(Models, MeditValueZones,
                         ::testing::Values(ZoneFunctionsCase{"first zone without functions", {0, 1}, 1},
                                           ZoneFunctionsCase{"first zone with fewer", {1, 2}, 2},
                                           ZoneFunctionsCase{"a zone between without", {2, 0, 1}, 2},
                                           ZoneFunctionsCase{"none at all", {0, 0}, 0}),
    orvix::test::NameBy<&ZoneFunctionsCase::what>());

struct CycleCase {
    const char *what;
    QByteArray mesh;
    QByteArray bb;  // empty: no value file
};

class MeditCycle : public ::testing::TestWithParam<CycleCase> {};

// Saving what was read and reading it again gives the same functions under
// the same names, however often: the references are not written twice.
TEST_P(MeditCycle, KeepsTheNamesItRead)
{
    const CycleCase &c = GetParam();
    writeFile("cycle0.mesh", c.mesh);
    // The cases share their file names, so a value file left by an earlier case would otherwise be
    // read with the next mesh.
    QFile::remove(pathOf("cycle0.bb"));
    if (!c.bb.isEmpty())
        writeFile("cycle0.bb", c.bb);
    const Loaded first = load(pathOf("cycle0.mesh"));
    ASSERT_EQ(first.result, 0) << c.what;
    // Points into the model held by first, which therefore has to live until the loop is done.
    const BasicClass *original = first.mesh();
    // Round 1 reads cycle0 and writes cycle1, round 2 reads cycle1 and writes cycle2. Both are
    // compared with the first load, so a change that builds up over rounds is found.
    for (int cycle = 1; cycle <= 2; ++cycle) {
        const QString from = pathOf(QStringLiteral("cycle%1.mesh").arg(cycle - 1));
        const QString to = pathOf(QStringLiteral("cycle%1.mesh").arg(cycle));
        Loaded before = load(from);
        ASSERT_EQ(before.model->saveMesh(to, false), 0);
        const Loaded after = load(to);
        ASSERT_EQ(after.result, 0);
        EXPECT_EQ(after.model->vertexFunctionNames, first.model->vertexFunctionNames) << c.what << " cycle " << cycle;
        ASSERT_EQ(after.mesh()->vertexFunctionCount, original->vertexFunctionCount) << c.what;
        // Values are written with nine significant digits, enough to give back a float exactly but
        // not every double, hence the comparison as float.
        for (int f = 0; f < original->vertexFunctionCount; ++f)
            for (int v = 0; v < original->CountOfVertices; ++v)
                EXPECT_EQ(float(after.mesh()->vertexFunctions[f][v]), float(original->vertexFunctions[f][v]))
                    << c.what << " function " << f << " vertex " << v;
    }
}

// The references 1, 1, 2 differ, so the reader makes a vertex function of them. In evenMesh below
// they are all 0, which leaves the ".bb" as the only source of functions.
const QByteArray cycleMesh = "MeshVersionFormatted 1\nDimension\n3\nVertices\n3\n"
                             "0 0 0 1\n1 0 0 1\n0 1 0 2\nTriangles\n1\n1 2 3 4\nEnd\n";
const QByteArray evenMesh = "MeshVersionFormatted 1\nDimension\n3\nVertices\n3\n"
                            "0 0 0 0\n1 0 0 0\n0 1 0 0\nTriangles\n1\n1 2 3 4\nEnd\n";

// The values run vertex by vertex: in "0.5 1 1.5 2 2.5 3" the first vertex has 0.5 and 1, the
// second 1.5 and 2.
INSTANTIATE_TEST_SUITE_P(
    Files, MeditCycle,
    ::testing::Values(CycleCase{"references and two values", cycleMesh, "3 2 3 2\n0.5 1 1.5 2 2.5 3"},
                      CycleCase{"references alone", cycleMesh, ""},
                      CycleCase{"values alone", evenMesh, "3 1 3 2\n0.25 0.5 0.75"}),
    orvix::test::NameBy<&CycleCase::what>());

// The mesh and its values are replaced together.
TEST(MeditWriter, FailedValueFileKeepsTheOldMesh)
{
    writeFile("keptvals.mesh", "old mesh\n");
    // A folder under the name of the value file makes writing that file fail while the mesh itself
    // could still be written.
    QDir().mkpath(pathOf("keptvals.bb"));
    MeshClass *mesh = meshOf(3, 3, {0, 1, 2});
    addFunction(mesh, {1, 2, 3}, 0);
    auto model = modelWith({mesh});
    EXPECT_EQ(model->saveMesh(pathOf("keptvals.mesh"), false), 2);
    EXPECT_EQ(readFile(pathOf("keptvals.mesh")), QByteArray("old mesh\n"));
}

TEST(MeditWriter, UnwritableFolderGivesTwo)
{
    auto model = modelWith({meshOf(3, 3, {0, 1, 2})});
    // The writer does not create folders; a target in one that is missing gives code 2.
    EXPECT_EQ(model->saveMesh(pathOf("missing/folder/a.mesh"), false), 2);
}

TEST(MeditReader, VaryingReferencesBecomeAFunction)
{
    // Equal references say nothing about single vertices and give no function; the element's
    // reference 5 is kept as its material.
    const Loaded same = loadBytes("same.mesh", tetraText + "Tetrahedra\n1\n1 2 3 4 5\nEnd\n");
    ASSERT_EQ(same.result, 0);
    EXPECT_EQ(same.mesh()->vertexFunctionCount, 0);
    EXPECT_EQ(same.mesh()->cellMaterials[cellTetrahedron][0], 5);
    EXPECT_TRUE(same.model->vertexFunctionNames.isEmpty());

    // Also shows that a comment line and "Dimension 3" on a single line are accepted.
    const Loaded varying =
        loadBytes("vary.mesh", "# made by hand\nDimension 3\nVertices\n3\n0 0 0 1\n1 0 0 1\n0 1 0 2\n"
                               "Triangles\n1\n1 2 3 0\nEnd\n");
    ASSERT_EQ(varying.result, 0);
    ASSERT_EQ(varying.mesh()->vertexFunctionCount, 1);
    EXPECT_EQ(varying.model->vertexFunctionNames, QStringList{"Material"});
    // The flag marks the function as references, so that a later save puts it back into the vertex
    // lines.
    EXPECT_EQ(varying.mesh()->vertexFunctionFlags[0], 1);
    EXPECT_EQ(varying.mesh()->vertexFunctions[0][2], 2.0);

    auto again = std::make_unique<ModelClass>();
    // takeFirst removes the mesh from the first model, so the two models never hold the same
    // pointer.
    again->meshes.append(varying.model->meshes.takeFirst());
    ASSERT_EQ(again->saveMesh(pathOf("vary2.mesh"), false), 0);
    // The third vertex gets its reference 2 back from the flagged function, as an integer.
    EXPECT_TRUE(readFile(pathOf("vary2.mesh")).contains("0.00000000e+00 1.00000000e+00 0.00000000e+00 2\n"));
}

TEST(MeditReader, ShortVertexLines)
{
    // Three tokens: the third is both z's absence and the reference.
    const Loaded l = loadBytes("flat.mesh", "Vertices\n2\n1 2 5\n3 4 6\nEdges\n1\n1 2 0\nEnd\n");
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->xyz[1].y, 4.0);
    EXPECT_EQ(l.mesh()->xyz[1].z, 0.0);
    // The references 5 and 6 differ, so they become a function; the second vertex, "3 4 6", gives
    // y = 4, z = 0 and the value 6.
    EXPECT_EQ(l.mesh()->vertexFunctions[0][1], 6.0);
}

// The codes used are 1 for an unknown error, 6 for a file that ends too early, 7 for no points and
// 8 for a kind of element that is not read.
struct BadMesh {
    const char *what;
    QByteArray text;
    int result;
};

class MeditBadInput : public ::testing::TestWithParam<BadMesh> {};

TEST_P(MeditBadInput, GivesItsCode)
{
    const BadMesh &c = GetParam();
    const Loaded l = loadBytes("bad.mesh", c.text);
    EXPECT_EQ(l.result, c.result) << c.what;
    // A failed read must not leave a half-filled mesh in the model.
    EXPECT_TRUE(l.model->meshes.isEmpty()) << c.what;
}

// tetraText has 4 vertices numbered from 1, so 0 and 5 are the nearest numbers outside. "Prisms"
// and a second "Triangles" are refused even with count 0: the keyword alone decides. The count of
// 2000000000 must end as a file that is too short (6), not as lack of memory (4).
INSTANTIATE_TEST_SUITE_P(
    Files, MeditBadInput,
    ::testing::Values(BadMesh{"count on the keyword line", "Vertices 4\n0 0 0 0\n1 0 0 0\nEnd\n", 7},
                      BadMesh{"no vertices section", "MeshVersionFormatted 1\nDimension 3\n", 7},
                      BadMesh{"vertex count 0", "Vertices\n0\nEnd\n", 7},
                      BadMesh{"corners section", tetraText + "Corners\n1\n1\nEnd\n", 8},
                      BadMesh{"prisms section", tetraText + "Prisms\n0\nEnd\n", 8},
                      BadMesh{"second triangles section", tetraText + "Triangles\n0\nTriangles\n0\nEnd\n", 1},
                      BadMesh{"short triangle line", tetraText + "Triangles\n1\n1 2 5\nEnd\n", 6},
                      BadMesh{"vertex number 0", tetraText + "Triangles\n1\n0 1 2 0\nEnd\n", 1},
                      BadMesh{"vertex number past the end", tetraText + "Triangles\n1\n1 2 5 0\nEnd\n", 1},
                      BadMesh{"negative element reference", tetraText + "Triangles\n1\n1 2 3 -2\nEnd\n", 1},
                      BadMesh{"no End", tetraText + "Triangles\n1\n1 2 3 0\n", 6},
                      BadMesh{"fewer vertices than counted", "Vertices\n3\n0 0 0 0\n", 6},
                      BadMesh{"huge element count", tetraText + "Triangles\n2000000000\n1 2 3 0\nEnd\n", 6},
                      BadMesh{"negative element count", tetraText + "Edges\n-3\nEnd\n", 6}),
    orvix::test::NameBy<&BadMesh::what>());

struct ValueFile {
    const char *what;
    QByteArray bb;
    int vertexFunctions;  // from the .bb
    int cellFunctions;
};

class MeditValues : public ::testing::TestWithParam<ValueFile> {};

TEST_P(MeditValues, ReadWhereTheyFit)
{
    const ValueFile &c = GetParam();
    // The value file has to be there before the mesh is loaded, because the reader looks for a
    // ".bb" of the same base name beside it.
    writeFile("vals_in.bb", c.bb);
    // 4 vertices and 2 elements, one triangle and one edge: the two counts a value file can match.
    const Loaded l =
        loadBytes("vals_in.mesh", tetraText + "Triangles\n1\n1 2 3 0\nEdges\n1\n3 4 0\nEnd\n");
    ASSERT_EQ(l.result, 0) << c.what;
    EXPECT_EQ(l.mesh()->vertexFunctionCount, c.vertexFunctions) << c.what;
    EXPECT_EQ(l.model->vertexFunctionNames.size(), c.vertexFunctions) << c.what;
    EXPECT_EQ(l.mesh()->cellFunctionCount, c.cellFunctions) << c.what;
    EXPECT_EQ(l.model->cellFunctionNames.size(), c.cellFunctions) << c.what;
    if (c.vertexFunctions == 2) {
        EXPECT_EQ(l.model->vertexFunctionNames, (QStringList{"Variable0", "Variable1"}));
        // Values are stored vertex by vertex, so the pairs are 1 2, 3 4, 5 6 and 7 8, and vertex 3
        // has 7 and 8.
        EXPECT_EQ(l.mesh()->vertexFunctions[0][3], 7.0);
        EXPECT_EQ(l.mesh()->vertexFunctions[1][3], 8.0);
        EXPECT_EQ(l.model->functionKind, funcVertex);
    }
    if (c.cellFunctions == 1) {
        EXPECT_EQ(l.model->cellFunctionNames, QStringList{"Function0"});
        // Element values follow the order of the sections in the mesh file: the triangle (code 3)
        // comes first and gets 0.5, the edge (code 2) gets 1.5.
        EXPECT_EQ(l.mesh()->cellFunctions[3][0], 0.5);
        EXPECT_EQ(l.mesh()->cellFunctions[2][0], 1.5);
        EXPECT_EQ(l.model->functionKind, funcCell);
    }
}

// Line breaks between the values do not matter. A header that does not fit the mesh, has an
// unknown kind or is incomplete drops the values, but the mesh still loads with code 0.
INSTANTIATE_TEST_SUITE_P(
    Files, MeditValues,
    ::testing::Values(ValueFile{"vertex values on one line", "3 2 4 2\n1 2 3 4 5 6 7 8", 2, 0},
                      ValueFile{"vertex values per line", "3 2 4 2\n1 2\n3 4\n5 6\n7 8\n", 2, 0},
                      ValueFile{"element values", "3 1 2 1\n0.5 1.5\n", 0, 1},
                      ValueFile{"element values across lines", "3 1 2 1\n0.5\n1.5\n", 0, 1},
                      ValueFile{"count that is not the vertex count", "3 2 3 2\n1 2 3 4 5 6\n", 0, 0},
                      ValueFile{"count that is not the element count", "3 1 3 1\n0.5 1.5 2.5\n", 0, 0},
                      ValueFile{"unknown kind", "3 1 4 7\n1 2 3 4\n", 0, 0},
                      ValueFile{"header only", "3 1\n", 0, 0}),
    orvix::test::NameBy<&ValueFile::what>());

TEST(MeditReader, TruncatedValueFileGivesSix)
{
    // The header fits the 4 vertices and calls for 8 values, but only 5 follow. Once the header is
    // accepted, missing values fail the whole load.
    writeFile("cutvals.bb", "3 2 4 2\n1 2 3 4 5\n");
    EXPECT_EQ(loadBytes("cutvals.mesh", tetraText + "End\n").result, 6);
}

// A ".bb" that is no regular file is no value file: the mesh loads as it
// would without one, and the open of a FIFO does not block.
TEST(MeditReader, FifoValueFileIsPassedOver)
{
    const QByteArray text = tetraText + "End\n";
    const Loaded plain = loadBytes("plainvals.mesh", text);
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf("pipedvals.bb")).constData(), 0600), 0);
    const Loaded piped = loadBytes("pipedvals.mesh", text);
    EXPECT_EQ(piped.result, 0);
    ASSERT_NE(piped.mesh(), nullptr);
    EXPECT_EQ(piped.model->vertexFunctionNames, plain.model->vertexFunctionNames);
    EXPECT_EQ(piped.mesh()->vertexFunctionCount, plain.mesh()->vertexFunctionCount);
}

// Every prefix of a file with every section kind: a code or a mesh whose cells
// name its own vertices.
TEST(MeditReader, TruncatedFilesEndCleanly)
{
    MeshClass *mesh = meshOf(8, cellHexahedron, {0, 1, 2, 3, 4, 5, 6, 7}, {3});
    // The added cells reuse the hexahedron's 8 vertices; together they give the file edges,
    // triangles, quadrilaterals, tetrahedra and hexahedra.
    addCells(mesh, 2, {0, 1});
    addCells(mesh, 3, {0, 1, 2});
    addCells(mesh, 4, {0, 1, 2, 3});
    addCells(mesh, cellTetrahedron, {0, 1, 2, 3});
    addFunction(mesh, {1, 2, 3, 4, 5, 6, 7, 8}, 0);
    auto model = modelWith({mesh});
    ASSERT_EQ(model->saveMesh(pathOf("full.mesh"), false), 0);
    const QByteArray text = readFile(pathOf("full.mesh")), bb = readFile(pathOf("full.bb"));
    // Steps of 3 characters through the mesh text. No value file is written for "prefix.mesh", so
    // only the mesh is cut here.
    for (int n = 0; n <= text.size(); n += 3)
        expectSound(loadBytes("prefix.mesh", text.left(n)));
    // Now the mesh stays complete and only its value file is cut, so a failure can come from the
    // values alone.
    writeFile("whole.mesh", text);
    for (int n = 0; n <= bb.size(); n += 7) {
        writeFile("whole.bb", bb.left(n));
        expectSound(load(pathOf("whole.mesh")));
    }
}

TEST(MeditInterop, MeshioReadsWhatWeWrite)
{
    MeshClass *mesh = meshOf(8, cellHexahedron, {0, 1, 2, 3, 4, 5, 6, 7}, {4});
    addCells(mesh, 3, {0, 1, 2, 1, 2, 3}, {1, 2});
    // The prism goes out as 2 triangles and 3 quadrilaterals, so with the 2 triangles added above
    // meshio must find 4 triangles, 3 quads and 1 hexahedron.
    addCells(mesh, cellPrism, {0, 1, 2, 3, 4, 5}, {5});
    addFunction(mesh, {1, 1, 2, 2, 3, 3, 4, 4}, 1);
    auto model = modelWith({mesh});
    ASSERT_EQ(model->saveMesh(pathOf("formeshio.mesh"), false), 0);
    QString output;
    ASSERT_EQ(python(QStringLiteral("import meshio\n"
                                    "m = meshio.read('%1')\n"
                                    "print(len(m.points), sorted((c.type, len(c.data)) for c in m.cells))\n")
                         .arg(pathOf("formeshio.mesh")),
                     &output),
              0)
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("8 [('hexahedron', 1), ('quad', 3), ('triangle', 4)]")))
        << output.toStdString();
}

TEST(MeditInterop, WeReadWhatMeshioWrites)
{
    const QString path = pathOf("bymeshio.mesh");
    QString output;
    ASSERT_EQ(python(QStringLiteral("import meshio, numpy as np\n"
                                    "p = np.array([[0,0,0],[1,0,0],[1,1,0],[0,1,0],[0.5,0.5,1.]])\n"
                                    "meshio.Mesh(p, [('tetra', np.array([[0,1,2,4]])), ('quad', "
                                    "np.array([[0,1,2,3]])), ('triangle', np.array([[0,1,4],[1,2,4]]))]).write('%1')\n")
                         .arg(path),
                     &output),
              0)
        << output.toStdString();
    const Loaded l = load(path);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->CountOfVertices, 5);
    EXPECT_EQ(l.mesh()->xyz[4].z, 1.0);
    // The numpy indices count from 0, the file from 1; the corners must come back as they were
    // given to meshio.
    EXPECT_EQ(corners(l.mesh(), cellTetrahedron), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(l.mesh()->cellCount[4], 1);
    EXPECT_EQ(l.mesh()->cellCount[3], 2);
}

TEST(MeditInterop, GmshOpensOurMesh)
{
    MeshClass *mesh = meshOf(8, cellHexahedron, {0, 1, 2, 3, 4, 5, 6, 7}, {1});
    addCells(mesh, cellTetrahedron, {0, 1, 2, 3}, {2});
    addCells(mesh, cellPyramid, {0, 1, 2, 3, 4}, {3});
    auto model = modelWith({mesh});
    ASSERT_EQ(model->saveMesh(pathOf("forgmsh.mesh"), false), 0);
    QString output;
    // "-0" makes gmsh write the model and exit without meshing it, and msh2 is a text format with
    // one element per line, which the checks below rely on.
    const int code = runProgram(QStringLiteral("gmsh"),
                                {pathOf("forgmsh.mesh"), QStringLiteral("-0"), QStringLiteral("-o"),
                                 pathOf("forgmsh.msh"), QStringLiteral("-format"), QStringLiteral("msh2")},
                                &output, 60000);
    EXPECT_EQ(code, 0) << output.toStdString();
    // The output is searched as well as the exit code, so an error that gmsh only prints is also
    // caught.
    EXPECT_FALSE(output.contains(QStringLiteral("Error"))) << output.toStdString();
    const QByteArray msh = readFile(pathOf("forgmsh.msh"));
    // The pyramid's four triangles and base, the tetrahedron and the
    // hexahedron, each with its material as gmsh's entity number.
    EXPECT_TRUE(msh.contains("$Elements\n7\n")) << msh.constData();
    // Type 5 is the hexahedron with 8 nodes, followed by 2 tags, 0 and its material 1, and then
    // the nodes. The element's own number in front is left out of the match.
    EXPECT_TRUE(msh.contains(" 5 2 0 1 1 2 3 4 5 6 7 8\n")) << msh.constData();
}

struct StaleValuesCase {
    const char *what;
    bool asLink;  // the old ".bb" is a link to a file elsewhere
};

class MeditStaleValues : public ::testing::TestWithParam<StaleValuesCase> {};

// A mesh saved without values over one saved with them must not come back
// with the old values: the ".bb" of the earlier save goes with the mesh it
// belonged to.  A link goes, the file it names stays.
TEST_P(MeditStaleValues, SavingWithoutValuesDropsTheOldValueFile)
{
    const StaleValuesCase &c = GetParam();
    const QString bb = pathOf("stale.bb"), elsewhere = pathOf("stale-target.bb");
    // Both names are cleared because the cases share them, and QFile::rename and QFile::link do
    // not overwrite an existing file.
    QFile::remove(bb);
    QFile::remove(elsewhere);
    auto valued = modelWith({meshOf(3, 3, {0, 1, 2})});
    addFunction(valued->meshes[0], {1, 2, 3}, 0);
    ASSERT_EQ(valued->saveMesh(pathOf("stale.mesh"), false), 0);
    // Makes sure there is an old value file at all; without it the check after the second save
    // would prove nothing.
    ASSERT_TRUE(QFileInfo(bb).isFile());
    if (c.asLink) {
        // The values move to the other name and the old name becomes a link to them, so saving has
        // to deal with the link and not with its target.
        ASSERT_TRUE(QFile::rename(bb, elsewhere));
        ASSERT_TRUE(QFile::link(elsewhere, bb));
    }

    auto plain = modelWith({meshOf(3, 3, {0, 1, 2})});
    ASSERT_EQ(plain->saveMesh(pathOf("stale.mesh"), false), 0);
    // QFileInfo::exists follows links and is false for one whose target is gone, so the link
    // itself is asked for separately.
    EXPECT_FALSE(QFileInfo(bb).isSymLink() || QFileInfo::exists(bb)) << c.what;
    // In the file case the other name was never created; in the link case its file must have
    // survived.
    EXPECT_EQ(QFileInfo::exists(elsewhere), c.asLink) << c.what;
    const Loaded back = load(pathOf("stale.mesh"));
    ASSERT_EQ(back.result, 0);
    // The final proof is the reader: the mesh saved without values must load without any.
    EXPECT_EQ(back.mesh()->vertexFunctionCount, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, MeditStaleValues,
                         ::testing::Values(StaleValuesCase{"file", false}, StaleValuesCase{"link", true}),
                         orvix::test::NameBy<&StaleValuesCase::what>());
