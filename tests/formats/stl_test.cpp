// STL in both forms: which form a file is taken for, what the readers take
// and refuse, the exact bytes and text the writers put down, and what
// admesh, meshio and VTK make of our files (and we of theirs).

#include <gtest/gtest.h>

#include <cmath>

#include <QDataStream>
#include <QRegularExpression>

#include <cstring>

#include "fileio.h"
#include "meshbuild.h"
#include "model/gridclass.h"
#include "common/casename.h"

using namespace orvix::test;
using namespace orvix::test::io;

namespace {

const char twoFacets[] =
    "solid two\n"
    "  facet normal 0 0 1\n    outer loop\n"
    "      vertex 0 0 0\n      vertex 1 0 0\n      vertex 0 1 0\n"
    "    endloop\n  endfacet\n"
    "  facet normal 0 0 1\n    outer loop\n"
    "      vertex 1 0 0\n      vertex 1 1 0\n      vertex 0 1 0\n"
    "    endloop\n  endfacet\n"
    "endsolid two\n";

// A binary file: the given 80-byte header start, the count and the facets,
// each facet corner c of facet f at (f, c, f + c).
QByteArray binaryStl(const QByteArray &headerStart, quint32 count, int facetsWritten = -1)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian numbers and 8-byte floats unless told otherwise. Without these
    // two settings a facet would not have its 50 bytes: 12 for the normal, 36 for the corners and
    // 2 at the end.
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // Pads with zero bytes and cuts a longer start, so the raw write below has exactly 80 bytes to
    // take. An ordinary << would put a length in front of them.
    QByteArray header = headerStart.leftJustified(80, '\0', true);
    out.writeRawData(header.constData(), 80);
    out << count;
    // A negative facetsWritten means as many facets as announced; any other value lets the count
    // in the header disagree with the data.
    const int n = facetsWritten < 0 ? int(count) : facetsWritten;
    for (int f = 0; f < n; ++f) {
        out << 0.0f << 0.0f << 1.0f;
        for (int c = 0; c < 3; ++c)
            out << float(f) << float(c) << float(f + c);
        out << quint16(0);
    }
    return bytes;
}

float floatAt(const QByteArray &bytes, int offset)
{
    float value;
    std::memcpy(&value, bytes.constData() + offset, 4);  // the test machine is little-endian
    return value;
}

}  // namespace

// ---- which form -------------------------------------------------------------

struct FormCase
{
    const char *what;
    QByteArray bytes;
    int result;
    int vertices;
};

TEST(StlForm, TextOrBinaryByHeaderAndSize)
{
    // Two facets make 84 + 2 * 50 = 184 bytes, and the two added letters break that sum. A header
    // starting with solid is taken for binary when the size fits exactly, so here the file falls
    // to the text reader, which finds no facet and gives 4.
    QByteArray solidWrongSize = binaryStl("solid by some writer", 2);
    solidWrongSize.append("xx");
    const FormCase cases[] = {
        {"text", twoFacets, 0, 6},
        {"binary with a zero header", binaryStl("", 2), 0, 6},
        {"binary whose header starts with solid, exact size", binaryStl("solid by some writer", 3), 0, 9},
        {"binary header with a zero byte before solid", binaryStl(QByteArray("ab\0solid", 8), 2), 0, 6},
        // Not the announced size: taken for text, which it is not.
        {"solid header, other size", solidWrongSize, 4, 0},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("form.stl", c.bytes);
        EXPECT_EQ(l.result, c.result);
        if (c.result == 0) {
            ASSERT_NE(l.mesh(), nullptr);
            EXPECT_EQ(l.mesh()->CountOfVertices, c.vertices);
            EXPECT_EQ(l.mesh()->cellCount[3], c.vertices / 3);
        }
    }
}

// ---- readers --------------------------------------------------------------------

TEST(StlRead, TextGivesEveryFacetItsOwnCorners)
{
    const Loaded l = loadBytes("two.stl", twoFacets);
    ASSERT_EQ(l.result, 0);
    const MeshClass *mesh = l.mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->CountOfVertices, 6);
    // The two facets share an edge, so there are four different points, but corners are not
    // merged: six vertices, numbered in file order. Vertex 3 is the second facet's first corner,
    // (1, 0, 0).
    EXPECT_EQ(corners(mesh, 3), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mesh->xyz[3].x, 1.0);
    EXPECT_EQ(mesh->xyz[4].y, 1.0);
    // The name is what follows the word solid, including the blank between them.
    EXPECT_EQ(mesh->name, QStringLiteral(" two"));
}

TEST(StlRead, BinaryCornersInFileOrder)
{
    // A few facets, and more than the reader decodes in one run, ending in
    // a part run that is no whole block either.
    for (const int facets : {2, 50003}) {
        const Loaded l = loadBytes("bin.stl", binaryStl("", quint32(facets)));
        ASSERT_EQ(l.result, 0) << facets;
        const MeshClass *mesh = l.mesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->CountOfVertices, 3 * facets);
        ASSERT_EQ(mesh->cellCount[3], facets);
        // Counts the wrong vertices and reports once, because 50003 facets have 150009 corners and
        // a check on each would flood the log.
        int wrong = 0, firstWrong = -1;
        for (int v = 0; v < 3 * facets; ++v) {
            const _DREAL3 &p = mesh->xyz[v];
            // Undoes the rule of binaryStl: v / 3 is the facet and v % 3 its corner. Vertex 7 is
            // corner 1 of facet 2 and must lie at (2, 1, 3).
            const bool right = p.x == v / 3 && p.y == v % 3 && p.z == v / 3 + v % 3 && mesh->cellVertices[3][v] == v;
            // The count goes up just for a wrong vertex, since && skips its right side otherwise,
            // and the old value 0 marks the first one.
            if (!right && wrong++ == 0)
                firstWrong = v;
        }
        EXPECT_EQ(wrong, 0) << facets << " facets, first wrong vertex " << firstWrong;
        EXPECT_TRUE(mesh->name.isEmpty());
    }
}

TEST(StlRead, OnlyLinePositionsAndVertexTokensMatter)
{
    // Every keyword after the first line is misspelt except endsolid. The reader goes by the place
    // of a line within its facet, and on a vertex line it needs the three numbers behind the first
    // word.
    const QByteArray misspelt =
        "solid x\n facit nromal\n outr lop\n vertx 1 2 3\n vertx 4 5 6\n vertx 7 8 9\n"
        " endlop\n endfacit\nendsolid x\n";
    const Loaded l = loadBytes("misspelt.stl", misspelt);
    ASSERT_EQ(l.result, 0);
    ASSERT_NE(l.mesh(), nullptr);
    EXPECT_EQ(l.mesh()->CountOfVertices, 3);
    EXPECT_EQ(l.mesh()->xyz[2].z, 9.0);
}

TEST(StlRead, LargeTextFileKeepsEveryVertex)
{
    QByteArray text = "solid big\n";
    const int facets = 2500;
    for (int f = 0; f < facets; ++f) {
        text += "facet normal 0 0 1\nouter loop\n";
        for (int c = 0; c < 3; ++c)
            text += QByteArray("vertex ") + QByteArray::number(f) + " " + QByteArray::number(c) + " 0\n";
        text += "endloop\nendfacet\n";
    }
    text += "endsolid big\n";
    const Loaded l = loadBytes("big.stl", text);
    ASSERT_EQ(l.result, 0);
    ASSERT_NE(l.mesh(), nullptr);
    EXPECT_EQ(l.mesh()->CountOfVertices, 3 * facets);
    // The last vertex is corner 2 of facet 2499, so x must be 2499. A line lost or read twice on
    // the way would change the count or move this value.
    EXPECT_EQ(l.mesh()->xyz[3 * facets - 1].x, facets - 1);
    EXPECT_EQ(l.mesh()->cellVertices[3][3 * facets - 1], 3 * facets - 1);
}

struct BadCase
{
    const char *what;
    QByteArray bytes;
    int result;
};

TEST(StlRead, BadFilesGiveCodes)
{
    QByteArray cutMidFacet(twoFacets);
    // The cut lies in the second facet, after one whole facet and one more vertex. The first facet
    // must not survive as a mesh: the load fails as a whole.
    cutMidFacet.truncate(cutMidFacet.indexOf("vertex 1 1 0"));
    // Text without a facet gives 4, binary with a count of zero gives 7, and data that ends too
    // early gives 6. The count 0xfffffff0 is -16 as a signed 32-bit number, and 50 times it does
    // not fit 32 bits, so a size check in that width could be fooled by it.
    const BadCase cases[] = {
        {"only solid and endsolid", "solid empty\nendsolid empty\n", 4},
        {"cut inside a facet", cutMidFacet, 6},
        {"vertex line without z", "solid a\nfacet\nloop\nvertex 1 2\nvertex 1 2 3\nvertex 1 2 3\nendloop\nendfacet\n", 6},
        {"binary count beyond the file", binaryStl("", 1000, 2), 6},
        {"binary count near 2^32", binaryStl("", 0xfffffff0u, 1), 6},
        {"binary without facets", binaryStl("", 0), 7},
        {"binary shorter than its header", QByteArray(40, '\0'), 6},
        {"empty file", QByteArray(), 6},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("bad.stl", c.bytes);
        EXPECT_EQ(l.result, c.result);
        EXPECT_TRUE(l.model->meshes.isEmpty());
    }
}

TEST(StlRead, MissingFileIsAnOpenError)
{
    EXPECT_EQ(load(pathOf("absent.stl")).result, 2);
}

// Every prefix of a valid file, in both forms, ends in a code (under the
// sanitizers: without a stray read).
TEST(StlRead, EveryPrefixEndsInACode)
{
    const QByteArray files[] = {twoFacets, binaryStl("", 2)};
    for (const QByteArray &whole : files)
        for (int n = 0; n <= whole.size(); ++n) {
            // The trace gives the length of the prefix, which is the number needed to repeat a
            // failure.
            SCOPED_TRACE(n);
            expectSound(loadBytes("prefix.stl", whole.left(n)));
        }
}

// ---- writers ----------------------------------------------------------------------

TEST(StlWrite, BinaryQuadByteForByte)
{
    auto model = modelOf({meshOf(4, 4, {0, 1, 2, 3})});
    // The name is cut at its first dot, so the bytes are found in quad.stl and not in
    // quad.bin.stl.
    ASSERT_EQ(model->saveStlBinary(pathOf("quad.bin.stl")), 0);
    const QByteArray bytes = readFile(pathOf("quad.stl"));
    ASSERT_EQ(bytes.size(), 84 + 2 * 50);
    EXPECT_EQ(bytes.left(80), QByteArray(80, '\0'));
    EXPECT_EQ(bytes.mid(80, 4), QByteArray("\x02\0\0\0", 4));
    // Vertex i is at (i, i*i, -i); the facets are (0 1 2) and (0 2 3), both
    // facing (1, 0, 1) by their corner order.
    const int expected[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int f = 0; f < 2; ++f) {
        const int base = 84 + 50 * f;
        // The edges from vertex 0 are (1, 1, -1) and (2, 4, -2), with the cross product (2, 0, 2).
        // The second facet gives (6, 0, 6). Divided by their lengths both become (0.7071, 0,
        // 0.7071), so one check serves the two facets.
        EXPECT_EQ(floatAt(bytes, base), float(std::sqrt(0.5)));
        EXPECT_EQ(floatAt(bytes, base + 4), 0.0f);
        EXPECT_EQ(floatAt(bytes, base + 8), float(std::sqrt(0.5)));
        for (int c = 0; c < 3; ++c) {
            const int v = expected[f][c];
            EXPECT_EQ(floatAt(bytes, base + 12 + 12 * c), float(v));
            EXPECT_EQ(floatAt(bytes, base + 16 + 12 * c), float(v * v));
            EXPECT_EQ(floatAt(bytes, base + 20 + 12 * c), float(-v));
        }
        EXPECT_EQ(bytes.mid(base + 48, 2), QByteArray("\0\0", 2));
    }
}

TEST(StlWrite, TextTriangleExactly)
{
    auto model = modelOf({meshOf(3, 3, {0, 1, 2})});
    model->setName(QStringLiteral("tri"));
    ASSERT_EQ(model->saveStlAscii(pathOf("tri.stl")), 0);
    // The normal is written with just enough digits to give the same float back, and no line end
    // follows endsolid. Any change of spacing or number format fails here.
    EXPECT_EQ(readFile(pathOf("tri.stl")).toStdString(),
              QByteArray("solid tri\n"
                         "  facet normal 0.70710677 0 0.70710677\n    outer loop\n"
                         "      vertex 0 0 0\n      vertex 1 1 -1\n      vertex 2 4 -2\n"
                         "    endloop\n  endfacet\n"
                         "endsolid tri")
                  .toStdString());
}

// Facets per cell kind and the first facet's corners, through the binary
// size and a read back of the text form.
struct KindCase
{
    const char *what;
    int code;
    int vertices;
    int facets;
    // Positions within the cell, not vertex numbers; the test looks them up in its reversed cell.
    int firstCorners[3];
};

struct NormalCase {
    const char *what;
    std::vector<double> xyz;  // the three corners in order
    float normal[3];
};

class StlNormals : public ::testing::TestWithParam<NormalCase> {};

// Each facet carries its own unit normal by the right-hand rule over its
// corner order, in both forms; a facet without area carries (0, 0, 0).
TEST_P(StlNormals, EveryFacetItsOwn)
{
    const NormalCase &c = GetParam();
    auto *mesh = new MeshClass;
    setVertices(mesh, c.xyz);
    addCells(mesh, 3, {0, 1, 2});
    auto model = modelOf({mesh});
    ASSERT_EQ(model->saveStlBinary(pathOf("normal.stl")), 0);
    const QByteArray bytes = readFile(pathOf("normal.stl"));
    ASSERT_EQ(bytes.size(), 84 + 50);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(floatAt(bytes, 84 + 4 * i), c.normal[i]) << c.what << " " << i;
    ASSERT_EQ(model->saveStlAscii(pathOf("normal.stl")), 0);
    const QString text = QString::fromLatin1(readFile(pathOf("normal.stl")));
    // Takes the text behind the first "facet normal " up to the end of that line, which must be
    // three words. They are compared as floats, so a written -0 would pass for 0.
    const QStringList words = text.section(QLatin1String("facet normal "), 1).section(QLatin1Char('\n'), 0, 0).split(' ');
    ASSERT_EQ(words.size(), 3) << text.toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(words[i].toFloat(), c.normal[i]) << c.what << " " << i;
}

const float half = float(std::sqrt(0.5));

// The tilted facet has the edges (1, 0, 1) and (0, 1, 0), whose cross product is (-1, 0, 1), hence
// -half, 0, half; its large coordinates must not spoil the small differences. The last two cases
// have a zero cross product, and dividing by its length would give NaN instead of the expected
// zeros.
INSTANTIATE_TEST_SUITE_P(
    Facets, StlNormals,
    ::testing::Values(NormalCase{"counter-clockwise in the x-y plane", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 0, 1}},
                      NormalCase{"clockwise faces down", {0, 0, 0, 0, 1, 0, 1, 0, 0}, {0, 0, -1}},
                      NormalCase{"tilted, far from the origin",
                                 {12345, -6789, 2500, 12346, -6789, 2501, 12345, -6788, 2500}, {-half, 0, half}},
                      NormalCase{"corners on a line", {0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 0, 0}},
                      NormalCase{"one point three times", {3, 4, 5, 3, 4, 5, 3, 4, 5}, {0, 0, 0}}),
    orvix::test::NameBy<&NormalCase::what>());

TEST(StlWrite, TrianglesPerCellKind)
{
    // A pentagon gives 5 - 2 = 3 triangles. In the solids each quad side counts twice: pyramid 4 +
    // 2 = 6, prism 2 + 3 * 2 = 8, hexahedron 6 * 2 = 12. The segment and the hundred-gon add no
    // facet, yet saving them succeeds.
    const KindCase cases[] = {
        {"pentagon", 5, 5, 3, {0, 1, 2}},
        {"tetrahedron", 101, 4, 4, {0, 1, 2}},
        {"pyramid", 103, 5, 6, {0, 1, 2}},
        {"prism", 104, 6, 8, {0, 1, 2}},
        {"hexahedron", 108, 8, 12, {0, 1, 2}},
        {"segment", 2, 2, 0, {}},
        {"hundred-gon", 100, 100, 0, {}},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> cell(size_t(c.vertices));
        for (int i = 0; i < c.vertices; ++i)
            cell[size_t(i)] = c.vertices - 1 - i;  // reversed, so positions and numbers differ
        auto model = modelOf({meshOf(c.vertices, c.code, cell)});
        ASSERT_EQ(model->saveStlBinary(pathOf("kind.stl")), 0);
        EXPECT_EQ(readFile(pathOf("kind.stl")).size(), 84 + 50 * c.facets);
        ASSERT_EQ(model->saveStlAscii(pathOf("kind.stl")), 0);
        const Loaded back = load(pathOf("kind.stl"));
        if (c.facets == 0) {
            // With no facet the text is just its solid and endsolid lines, which the reader
            // refuses with 4.
            EXPECT_EQ(back.result, 4);
            continue;
        }
        ASSERT_EQ(back.result, 0);
        EXPECT_EQ(back.mesh()->cellCount[3], c.facets);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(back.mesh()->xyz[k].x, cell[size_t(c.firstCorners[k])]);
    }
}

TEST(StlWrite, SolidsFollowTheTableOrder)
{
    // The last triangle of each solid tells the table apart from any other.
    struct Last { int code; int n; int corners[3]; };
    const Last lasts[] = {{101, 4, {1, 2, 3}}, {103, 5, {2, 3, 4}}, {104, 6, {2, 3, 5}}, {108, 8, {6, 4, 7}}};
    for (const Last &c : lasts) {
        SCOPED_TRACE(c.code);
        std::vector<int> cell;
        for (int i = 0; i < c.n; ++i)
            cell.push_back(i);
        auto model = modelOf({meshOf(c.n, c.code, cell)});
        ASSERT_EQ(model->saveStlAscii(pathOf("order.stl")), 0);
        const Loaded back = load(pathOf("order.stl"));
        ASSERT_EQ(back.result, 0);
        // Each facet read back owns three vertices in file order, so the last three belong to the
        // last triangle written.
        const int last = back.mesh()->CountOfVertices - 3;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(back.mesh()->xyz[last + k].x, c.corners[k]);
    }
}

TEST(StlWrite, GridQuadsAsTwoTriangles)
{
    // 3 x 2 x 2 nodes: 2*1*2 + 2*2*1 + 3*1*1 = 11 quads.
    auto model = modelOf({}, {gridOf(3, 2, 2)});
    ASSERT_EQ(model->saveStlBinary(pathOf("grid.stl")), 0);
    // The 11 quads include the one between the two grid cells; the outside of the box alone has
    // 10. Inner faces are therefore written as well.
    EXPECT_EQ(readFile(pathOf("grid.stl")).size(), 84 + 50 * 22);
    ASSERT_EQ(model->saveStlAscii(pathOf("grid.stl")), 0);
    const Loaded back = load(pathOf("grid.stl"));
    ASSERT_EQ(back.result, 0);
    // First quad n(0,0,0) n(1,0,0) n(1,1,0) n(0,1,0): (0 1 2) then (0 2 3).
    const double expected[6][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int v = 0; v < 6; ++v) {
        EXPECT_EQ(back.mesh()->xyz[v].x, expected[v][0]);
        EXPECT_EQ(back.mesh()->xyz[v].y, expected[v][1]);
        EXPECT_EQ(back.mesh()->xyz[v].z, expected[v][2]);
    }
}

TEST(StlWrite, NameIsCutAtItsFirstDot)
{
    auto model = modelOf({meshOf(3, 3, {0, 1, 2})});
    ASSERT_EQ(model->saveStlAscii(pathOf("scan.final.stl")), 0);
    EXPECT_TRUE(QFile::exists(pathOf("scan.stl")));
    EXPECT_FALSE(QFile::exists(pathOf("scan.final.stl")));
}

TEST(StlWrite, BrokenCellsAreRefusedAndTheOldFileStays)
{
    // The old content must survive both attempts, so the bad vertex number has to be noticed
    // before the target is replaced.
    const QString path = writeFile("keep.stl", "old");
    auto model = modelOf({meshOf(3, 3, {0, 1, 7})});  // vertex 7 does not exist
    EXPECT_NE(model->saveStlAscii(path), 0);
    EXPECT_NE(model->saveStlBinary(path), 0);
    EXPECT_EQ(readFile(path), QByteArray("old"));
}

TEST(StlWrite, UnwritableFolderIsAnOpenError)
{
    auto model = modelOf({meshOf(3, 3, {0, 1, 2})});
    EXPECT_EQ(model->saveStlAscii(pathOf("no/such/folder/a.stl")), 2);
    EXPECT_EQ(model->saveStlBinary(pathOf("no/such/folder/a.stl")), 2);
}

// ---- outside readers -------------------------------------------------------------

namespace {

// A hexahedron grid: 4 x 3 x 2 nodes, box (0..3, 0..2, 0..1).
std::unique_ptr<ModelClass> boxModel()
{
    // The tetrahedron's vertices lie at (i, i*i, -i), so it reaches beyond the grid to y = 9 and z
    // = -3. A reader that lost either part would give other bounds or another facet count.
    return modelOf({meshOf(4, 101, {0, 1, 2, 3})}, {gridOf(4, 3, 2)});
}

int facetsOf(const ModelClass &model)
{
    int n = 4;  // the tetrahedron
    const GridClass *g = model.grids.first();
    const int I = g->sizeI, J = g->sizeJ, K = g->sizeK;
    // Counts the quads across each of the three directions, two triangles each. For 4 x 3 x 2
    // nodes that is 12 + 9 + 8 = 29 quads, and with the tetrahedron 58 + 4 = 62 facets. Needs at
    // least one grid in the model.
    n += 2 * ((I - 1) * (J - 1) * K + (I - 1) * J * (K - 1) + I * (J - 1) * (K - 1));
    return n;
}

}  // namespace

TEST(StlInterop, AdmeshReadsBothForms)
{
    auto model = boxModel();
    const int facets = facetsOf(*model);
    ASSERT_GT(facets, 20);
    ASSERT_EQ(model->saveStlAscii(pathOf("admesh_text.stl")), 0);
    ASSERT_EQ(model->saveStlBinary(pathOf("admesh_bin.stl")), 0);
    for (const char *name : {"admesh_text.stl", "admesh_bin.stl"}) {
        SCOPED_TRACE(name);
        QString out;
        ASSERT_EQ(runProgram(QStringLiteral("/usr/bin/admesh"), {pathOf(QString::fromLatin1(name))}, &out), 0) << qPrintable(out);
        const QRegularExpression facetLine(QStringLiteral("Number of facets\\s*:\\s*(\\d+)"));
        const QRegularExpressionMatch m = facetLine.match(out);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(out);
        EXPECT_EQ(m.captured(1).toInt(), facets);
        EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Max X\\s*=\\s*3\\.0"))) ||
                    out.contains(QRegularExpression(QStringLiteral("Max X =\\s*3"))))
            << qPrintable(out);
    }
}

TEST(StlInterop, MeshioAndVtkReadBothForms)
{
    auto model = boxModel();
    const int facets = facetsOf(*model);
    ASSERT_EQ(model->saveStlAscii(pathOf("py_text.stl")), 0);
    ASSERT_EQ(model->saveStlBinary(pathOf("py_bin.stl")), 0);
    const QString script = QStringLiteral(
        "import sys, meshio, vtk\n"
        "for p in sys.argv[1:]:\n"
        "    m = meshio.read(p)\n"
        "    r = vtk.vtkSTLReader(); r.SetFileName(p); r.MergingOff(); r.Update()\n"
        "    o = r.GetOutput(); b = o.GetBounds()\n"
        "    print(len(m.cells_dict['triangle']), o.GetNumberOfCells(), *[round(x, 6) for x in b])\n");
    QString out;
    ASSERT_EQ(python(script, {"py_text.stl", "py_bin.stl"}, &out), 0)
        << qPrintable(out);
    // Both counts, meshio's and VTK's, must be the same number, then come the bounds as pairs in
    // x, y and z. The 9 and the -3 come from the tetrahedron's last vertex (3, 9, -3), the 1 from
    // the top of the grid.
    const QString row = QStringLiteral("%1 %1 0.0 3.0 0.0 9.0 -3.0 1.0").arg(facets);
    EXPECT_EQ(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({row, row})) << qPrintable(out);
}

TEST(StlInterop, WeReadWhatMeshioWrites)
{
    const QString script = QStringLiteral(
        "import sys, meshio, numpy as np\n"
        "pts = np.array([[0,0,0],[2,0,0],[0,3,0],[0,0,4]], dtype=float)\n"
        "tri = np.array([[0,1,2],[0,1,3],[0,2,3],[1,2,3]])\n"
        "m = meshio.Mesh(pts, [('triangle', tri)])\n"
        "meshio.write(sys.argv[1], m, file_format='stl', binary=False)\n"
        "meshio.write(sys.argv[2], m, file_format='stl', binary=True)\n");
    QString out;
    ASSERT_EQ(python(script, {"mio_text.stl", "mio_bin.stl"}, &out), 0)
        << qPrintable(out);
    for (const char *name : {"mio_text.stl", "mio_bin.stl"}) {
        SCOPED_TRACE(name);
        const Loaded l = load(pathOf(QString::fromLatin1(name)));
        ASSERT_EQ(l.result, 0);
        ASSERT_NE(l.mesh(), nullptr);
        EXPECT_EQ(l.mesh()->cellCount[3], 4);
        // The last facet is (1 2 3): its corners are (2,0,0), (0,3,0), (0,0,4).
        EXPECT_EQ(l.mesh()->xyz[9].x, 2.0);
        // Facet 3 starts at vertex 3 * 3 = 9. The three corners lie on different axes, so a
        // changed corner order would put a zero where 2, 3 or 4 is expected.
        EXPECT_EQ(l.mesh()->xyz[10].y, 3.0);
        EXPECT_EQ(l.mesh()->xyz[11].z, 4.0);
    }
}
