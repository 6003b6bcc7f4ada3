// OFF, COFF and NOFF: what the reader takes from a file, what it refuses,
// what the writer puts down, and what an outside reader makes of it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>

#include <random>

#include "common/glcontext.h"
#include "meshbuild.h"
#include "model/modelclass.h"

using namespace orvix::test;

namespace {

// One scratch folder for the whole file (tempDir gives a new one per call).
const QString &scratch()
{
    // The static is set on the first call and kept, so every path built from it lands in the same
    // folder for the rest of the run.
    static const QString folder = orvix::test::tempDir();
    return folder;
}

// Tests that keep the default name share one file, so each of them has to write it before reading
// it.
QString offPath(const char *name = "model.off")
{
    return QDir(scratch()).filePath(QString::fromLatin1(name));
}

// Takes a QByteArray and writes it whole, so a text with zero bytes inside reaches the disk uncut.
// A string literal is converted up to its end.
QString writeText(const QByteArray &text, const char *name = "model.off")
{
    const QString path = offPath(name);
    // Truncation matters because model.off is reused: the tail of a longer text from before would
    // otherwise be read as further lines.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
    return path;
}

// Reads in binary mode, so line ends are compared as they stand on disk. A file that can't be
// opened gives an empty array, which then fails the comparison in the calling test.
QByteArray readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns null unless the model holds exactly one mesh, so a test for null also catches a reader
// that split the file into several. The mesh still belongs to the model and must not be used after
// it.
const MeshClass *onlyMesh(const ModelClass &model)
{
    return model.meshes.size() == 1 ? model.meshes.first() : nullptr;
}

// Copies the corners of one cell code into a flat list, so two triangles come back as six numbers.
// A code without an array gives an empty list, which lets callers loop over all codes.
std::vector<int> cells(const MeshClass *mesh, int code)
{
    const int n = MeshClass::verticesPerCell(code);
    if (!mesh->cellVertices || !mesh->cellVertices[code])
        return {};
    return std::vector<int>(mesh->cellVertices[code], mesh->cellVertices[code] + mesh->cellCount[code] * n);
}

// The word must stand alone on the first line that isn't blank. Counts on the same line, a comment
// above it or a longer word such as STOFF give 3, and so does an empty file.
TEST(OffReader, HeaderIsOneOfThreeWordsInAnyCase)
{
    const struct {
        const char *text;
        int result;
    } cases[] = {
        {"off\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0},
        {"Coff\n3 1 0\n0 0 0 1\n1 0 0 2\n0 1 0 3\n3 0 1 2\n", 0},
        {"nOfF\n3 1 0\n0 0 0 1 0 0\n1 0 0 0 1 0\n0 1 0 0 0 1\n3 0 1 2\n", 0},
        {"OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 3},
        {"# comment\nOFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 3},
        {"STOFF\n3 1 0\n", 3},
        {"", 3},
        {"\n\n   \nOFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 0},  // empty lines are skipped
    };
    for (const auto &c : cases) {
        ModelClass model;
        EXPECT_EQ(model.loadByExtension(writeText(c.text), nullptr), c.result) << c.text;
        // A refused file must leave the model without a mesh, not with a half-filled one.
        EXPECT_EQ(model.meshes.size(), c.result == 0 ? 1 : 0) << c.text;
    }
}

// The files put a comment in different places: under the header, between vertices, indented, as a
// bare # sign, between faces and after the last face.
TEST(OffReader, CommentLinesBelowTheHeaderAreSkipped)
{
    const char *const files[] = {
        "OFF\n# Created by meshio\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
        "OFF\n3 1 0\n# vertices\n0 0 0\n  # indented\n1 0 0\n0 1 0\n#faces\n3 0 1 2\n# end\n",
        "COFF\n3 1 0\n0 0 0 1\n#\n1 0 0 2\n0 1 0 3\n3 0 1 2\n",
        "OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n# between faces\n3 2 1 0\n",
    };
    for (const char *text : files) {
        SCOPED_TRACE(text);
        ModelClass model;
        ASSERT_EQ(model.loadByExtension(writeText(text), nullptr), 0);
        const MeshClass *mesh = onlyMesh(model);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->CountOfVertices, 3);
        // Vertex 1 is the line after the comment in two of the files, so 1.0 here shows that the
        // comment did not take up a vertex number.
        EXPECT_EQ(mesh->xyz[1].x, 1.0);
        const std::vector<int> triangles = cells(mesh, 3);
        // The last file has two triangles, the others one, so only the first three corners are
        // compared.
        ASSERT_GE(triangles.size(), 3u);
        EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.begin() + 3), (std::vector<int>{0, 1, 2}));
    }
}

// The faces come as triangle, quad, triangle. They end up in one array per size, where the two
// triangles become neighbours and keep their order.
TEST(OffReader, FacesAreSortedBySizeInFileOrder)
{
    ModelClass model;
    ASSERT_EQ(model.loadByExtension(writeText("OFF\n5 3 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n2 2 2\n"
                                              "3 0 1 2\n4 0 1 2 3\n3 2 3 4\n"),
                                    nullptr),
              0);
    const MeshClass *mesh = onlyMesh(model);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->CountOfVertices, 5);
    EXPECT_DOUBLE_EQ(mesh->xyz[4].z, 2.0);
    EXPECT_EQ(cells(mesh, 3), (std::vector<int>{0, 1, 2, 2, 3, 4}));
    EXPECT_EQ(cells(mesh, 4), (std::vector<int>{0, 1, 2, 3}));
    // Without extra numbers in the file the optional arrays stay null and their counts zero, which
    // other code can use to tell that there is nothing to show.
    EXPECT_EQ(mesh->cellMaterials, nullptr);
    EXPECT_EQ(mesh->attributeCount, 0);
    EXPECT_EQ(mesh->vertexFunctionCount, 0);
    EXPECT_TRUE(model.vertexFunctionNames.isEmpty());
    EXPECT_EQ(model.functionKind, 0);
}

// A material is one more number after the corners: in "4 0 1 2 3 7" the size is 4, the corners are
// 0 to 3 and the material is 7.
TEST(OffReader, FirstFaceWithAMaterialSwitchesMaterialsOnForAll)
{
    ModelClass model;
    ASSERT_EQ(model.loadByExtension(writeText("OFF\n4 2 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
                                              "4 0 1 2 3 7\n3 0 1 2 9\n"),
                                    nullptr),
              0);
    const MeshClass *mesh = onlyMesh(model);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->cellMaterials, nullptr);
    EXPECT_EQ(mesh->cellMaterials[4][0], 7);
    EXPECT_EQ(mesh->cellMaterials[3][0], 9);

    // Once the first face has a material, a later face without one counts as a short line and
    // gives 6. The writer therefore has to pad materials for zones that have none.
    ModelClass missing;
    EXPECT_EQ(missing.loadByExtension(writeText("OFF\n4 2 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
                                                "4 0 1 2 3 7\n3 0 1 2\n"),
                                      nullptr),
              6);
}

// One value is kept as it is, even outside 0 to 1. Three values are taken as red, green and blue
// and turned into a hue in degrees, so the function is a single number per vertex in both cases.
TEST(OffReader, ColourValuesBecomeOneVertexFunction)
{
    ModelClass coff;
    ASSERT_EQ(coff.loadByExtension(writeText("COFF\n3 1 0\n0 0 0 0.25 0.5 0.75 1\n1 0 0 2 0 0 1\n"
                                             "0 1 0 -3 0 0 1\n3 0 1 2\n"),
                                   nullptr),
              0);
    const MeshClass *mesh = onlyMesh(coff);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexFunctionCount, 1);
    EXPECT_DOUBLE_EQ(mesh->vertexFunctions[0][0], 0.25);  // the first extra value (red)
    EXPECT_DOUBLE_EQ(mesh->vertexFunctions[0][2], -3.0);
    ASSERT_NE(mesh->vertexFunctionFlags, nullptr);
    EXPECT_EQ(mesh->vertexFunctionFlags[0], 0);
    // The file has no name for the values, so the reader makes one up, and the model's name list
    // must match the mesh's function count of one.
    EXPECT_EQ(coff.vertexFunctionNames, QStringList{QStringLiteral("Variable0")});
    EXPECT_EQ(coff.functionKind, 1);
    // One value per vertex is what the file carries as a function.
    ASSERT_EQ(mesh->attributeCount, 1);
    EXPECT_FLOAT_EQ(mesh->vertexAttributes[1], 2.0f);

    ModelClass noff;
    ASSERT_EQ(noff.loadByExtension(writeText("NOFF\n3 1 0\n0 0 0 1 0 0\n1 0 0 0 0 1\n0 1 0 0 1 0\n3 0 1 2\n"),
                                   nullptr),
              0);
    mesh = onlyMesh(noff);
    ASSERT_NE(mesh, nullptr);
    EXPECT_DOUBLE_EQ(mesh->vertexFunctions[0][0], 0.0);    // red
    EXPECT_DOUBLE_EQ(mesh->vertexFunctions[0][1], 240.0);  // blue
    EXPECT_DOUBLE_EQ(mesh->vertexFunctions[0][2], 120.0);  // green
    // The three raw values are kept beside the hue, because the writer needs them to put the same
    // colours back.
    EXPECT_EQ(mesh->attributeCount, 3);
    // Attributes lie vertex after vertex, so index 5 is 1 * 3 + 2: the third value of vertex 1,
    // its blue.
    EXPECT_FLOAT_EQ(mesh->vertexAttributes[5], 1.0f);
}

TEST(OffReader, DecimalVertexNumbersAreTruncated)
{
    ModelClass model;
    ASSERT_EQ(model.loadByExtension(writeText("OFF\n3 1\n0 0 0\n1 0 0\n0 1 0\n3 0.0 1.7 2.99\n"), nullptr), 0);
    EXPECT_EQ(cells(onlyMesh(model), 3), (std::vector<int>{0, 1, 2}));
}

// The field what only labels a failure message; text is the whole file and result the code the
// reader must return.
struct BadOff {
    const char *what;
    const char *text;
    int result;
};

// The codes depend on which check comes first. The face of 101 points also lacks most of its
// corners, yet gives 8 and not 6, so the size is judged before the corners are counted. 4e9 does
// not fit a 32-bit int, so the range has to be checked before the conversion. The first vertex
// line sets how many values the later ones must have.
const BadOff badOffs[] = {
    {"count line with one number", "OFF\n3\n0 0 0\n", 6},
    {"no vertices", "OFF\n0 1 0\n3 0 1 2\n", 7},
    {"negative vertex count", "OFF\n-3 1 0\n0 0 0\n", 7},
    {"negative face count", "OFF\n3 -1 0\n0 0 0\n1 0 0\n0 1 0\n", 6},
    {"counts far beyond the file", "OFF\n3 999999999 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 6},
    {"vertex count beyond the file", "OFF\n2000000000 1 0\n0 0 0\n", 6},
    {"vertex line with two numbers", "OFF\n3 1 0\n0 0 0\n1 0\n0 1 0\n3 0 1 2\n", 6},
    {"file ends among the vertices", "OFF\n3 1 0\n0 0 0\n1 0 0\n", 6},
    {"file ends before the faces", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n", 6},
    {"face of one point", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n1 0\n", 5},
    {"face of negative size", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n-3 0 1 2\n", 5},
    {"face of 101 points", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n101 0 1 2\n", 8},
    {"face without all its numbers", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1\n", 6},
    {"vertex number past the last vertex", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n", 1},
    {"negative vertex number", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 -1 2\n", 1},
    {"vertex number not a number", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 nan\n", 1},
    {"vertex number infinite", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 inf\n", 1},
    {"huge vertex number", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 4e9\n", 1},
    {"COFF without its value", "COFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", 6},
    {"COFF vertex losing its value", "COFF\n3 1 0\n0 0 0 1\n1 0 0\n0 1 0 1\n3 0 1 2\n", 6},
    {"NOFF with two values", "NOFF\n3 1 0\n0 0 0 1 0\n1 0 0 0 1\n0 1 0 1 1\n3 0 1 2\n", 6},
    {"NOFF vertex short of its colour", "NOFF\n3 1 0\n0 0 0 1 0 0\n1 0 0 0 1\n0 1 0 1 1 1\n3 0 1 2\n", 6},
};

// Each case gets a fresh model, so a zone or function name found afterwards can only come from the
// refused file.
TEST(OffReaderBadInput, EveryCaseGivesItsCodeAndNoZone)
{
    for (const BadOff &c : badOffs) {
        ModelClass model;
        EXPECT_EQ(model.loadByExtension(writeText(c.text), nullptr), c.result) << c.what;
        EXPECT_TRUE(model.meshes.isEmpty()) << c.what;
        EXPECT_TRUE(model.vertexFunctionNames.isEmpty()) << c.what;
    }
}

// A first vertex line of 200 thousand values announces 160 GB of values for
// 200 thousand vertices; the file cannot hold them, so nothing is allocated.
TEST(OffReaderBadInput, WideFirstLineAllocatesNothing)
{
    // Serves as both the vertex count and the number of extra values on the first line. 200000 *
    // 200000 values of 4 bytes make the 160 GB, while the file itself is about 1.6 MB.
    const int vertices = 200000;
    QByteArray text = "NOFF\n" + QByteArray::number(vertices) + " 0 0\n0 0 0";
    for (int i = 0; i < vertices; ++i)
        text += " 1";
    text += '\n';
    // Starts at 1 because vertex 0 is the wide line above. These lines have coordinates only, so
    // the vertex count is honest and just the width is out of reach.
    for (int i = 1; i < vertices; ++i)
        text += "0 0 0\n";
    ModelClass model;
    EXPECT_EQ(model.loadByExtension(writeText(text, "wide.off"), nullptr), 6);
    EXPECT_TRUE(model.meshes.isEmpty());
}

// Has a fraction, a negative number, a triangle and a quad, so that cuts and changed bytes fall on
// different kinds of text. It is 55 bytes long, and the prefix test relies on its ending in a
// single line feed.
const QByteArray validOff = "OFF\n4 2 0\n0 0 0\n1.5 0 0\n1 1 0\n0 1 -2\n3 0 1 2\n4 0 1 2 3\n";

TEST(OffReaderBadInput, EveryPrefixOfAValidFile)
{
    // Cut inside the header: not an OFF file; anywhere later: short. Only
    // the whole last line (its line feed aside) reads.
    const int size = validOff.size();
    for (int length = 0; length <= size; ++length) {
        ModelClass model;
        const int result = model.loadByExtension(writeText(validOff.left(length)), nullptr);
        // With 55 bytes, lengths 0 to 2 cut the header word and give 3. Lengths 3 to 53 give 6; at
        // 53 the last face has lost its final corner. Lengths 54 and 55 differ only in the line
        // feed and both read.
        const int expected = length < 3 ? 3 : length < size - 1 ? 6 : 0;
        EXPECT_EQ(result, expected) << "prefix of " << length << " bytes";
    }
}

// Which code a damaged text gives is not foreseen, and some damage still leaves a readable file.
// What must hold is that the code is a known one and that an accepted mesh has no corner outside
// its vertices.
TEST(OffReaderBadInput, ChangedBytesNeverBreakTheReader)
{
    // The seed is fixed and the numbers are used through a plain remainder, not a library
    // distribution, so a failing round comes back on the next run.
    std::mt19937 random(7);
    const char replacements[] = {'\n', ' ', '-', '9', 'x', '#', '\0', '\t', '.', 'e'};
    for (int round = 0; round < 400; ++round) {
        QByteArray text = validOff;
        // Makes one, two or three changes in turn. Two of them may hit the same byte.
        for (int k = 0; k < 1 + round % 3; ++k)
            text[int(random() % text.size())] = replacements[random() % sizeof replacements];
        ModelClass model;
        const int result = model.loadByExtension(writeText(text), nullptr);
        ASSERT_TRUE(result >= 0 && result <= 8) << text.constData();
        if (result == 0) {
            const MeshClass *mesh = onlyMesh(model);
            ASSERT_NE(mesh, nullptr);
            // Goes through all codes, not just 3 and 4, since a changed size digit can put a face
            // into another array.
            for (int code = 0; code < MeshClass::codeCount; ++code)
                for (int corner : cells(mesh, code))
                    ASSERT_TRUE(corner >= 0 && corner < mesh->CountOfVertices) << text.constData();
        }
    }
}

// The header follows what the first mesh carries per vertex; a count the
// format has no word for is written as plain OFF without the values.
TEST(OffWriter, HeaderAndVertexLinesFollowTheFirstMesh)
{
    // Pairs the number of values per vertex with the header and first vertex line it must give.
    // Four values still count as NOFF and are all written; two and five fall back to OFF and drop
    // them.
    const struct {
        int extra;
        const char *header;
        const char *firstVertex;
    } cases[] = {
        {0, "OFF", "0.00000000e+00 0.00000000e+00 0.00000000e+00"},
        {1, "COFF", "0.00000000e+00 0.00000000e+00 0.00000000e+00 5.00000000e-01"},
        {2, "OFF", "0.00000000e+00 0.00000000e+00 0.00000000e+00"},
        {3, "NOFF",
         "0.00000000e+00 0.00000000e+00 0.00000000e+00 5.00000000e-01 1.50000000e+00 2.50000000e+00"},
        {4, "NOFF",
         "0.00000000e+00 0.00000000e+00 0.00000000e+00 5.00000000e-01 1.50000000e+00 2.50000000e+00 "
         "3.50000000e+00"},
        {5, "OFF", "0.00000000e+00 0.00000000e+00 0.00000000e+00"},
    };
    for (const auto &c : cases) {
        ModelClass model;
        MeshClass *mesh = meshOf(3, 3, {0, 1, 2});
        mesh->attributeCount = c.extra;
        // Sized for the widest case, three vertices of five values. It comes from malloc because
        // the mesh releases it with its own arrays.
        mesh->vertexAttributes = static_cast<float *>(std::malloc(sizeof(float) * 3 * 5));
        for (int i = 0; i < 15; ++i)
            mesh->vertexAttributes[i] = 0.5f + float(i);
        model.meshes.append(mesh);
        ASSERT_EQ(model.saveOff(offPath(), false, false), 0);
        const QList<QByteArray> lines = readText(offPath()).split('\n');
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], QByteArray(c.header)) << c.extra;
        EXPECT_EQ(lines[1], QByteArray("3 1 0"));
        EXPECT_EQ(lines[2], QByteArray(c.firstVertex)) << c.extra;
        EXPECT_EQ(lines[5], QByteArray("3 0 1 2 "));
    }
    // A model without zones is not an error for the writer: it gives the header and zero counts.
    ModelClass empty;
    ASSERT_EQ(empty.saveOff(offPath(), false, false), 0);
    EXPECT_EQ(readText(offPath()), QByteArray("OFF\n0 0 0\n"));
}

// With the second argument true, the chosen function's value is added to each vertex line while
// the header stays OFF.
TEST(OffWriter, ColourFunctionFollowsThePlainHeader)
{
    ModelClass model;
    MeshClass *mesh = meshOf(3, 3, {0, 1, 2});
    mesh->vertexFunctionCount = 2;
    mesh->vertexFunctions = static_cast<double **>(std::calloc(2, sizeof(double *)));
    for (int f = 0; f < 2; ++f) {
        mesh->vertexFunctions[f] = static_cast<double *>(std::malloc(3 * sizeof(double)));
        // Gives each function and vertex its own value, so the number in the file tells where it
        // came from.
        for (int v = 0; v < 3; ++v)
            mesh->vertexFunctions[f][v] = 10.0 * f + v + 0.25;
    }
    mesh->vertexFunctionFlags = static_cast<char *>(std::calloc(2, 1));
    // Marks the second function, and it is this one's values that are looked for below.
    mesh->vertexFunctionFlags[1] = 1;
    model.meshes.append(mesh);
    model.grids.append(gridOf(2, 2, 1));
    ASSERT_EQ(model.saveOff(offPath(), true, false), 0);
    const QList<QByteArray> lines = readText(offPath()).split('\n');
    EXPECT_EQ(lines[0], QByteArray("OFF"));
    // The mesh gives 3 vertices and 1 face, the flat grid 4 vertices and 1 face.
    EXPECT_EQ(lines[1], QByteArray("7 2 0"));
    EXPECT_TRUE(lines[3].endsWith(" 11.25")) << lines[3].constData();
    EXPECT_TRUE(lines[5].endsWith(" 0")) << lines[5].constData();  // the grid pads the value
    ASSERT_EQ(model.saveOff(offPath(), false, false), 0);
    // Two spaces mean three coordinates and nothing after them, so the value is gone once the
    // argument is false.
    EXPECT_EQ(readText(offPath()).split('\n')[3].count(' '), 2);
}

// The name is cut at its first dot, so part.v2.off becomes part.off. The dot in the folder's name
// must not count, or the file would land next to the folder.
TEST(OffWriter, WritesIntoTheChosenFolderUnderTheCutName)
{
    const QString folder = QDir(scratch()).filePath(QStringLiteral("with.dot"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ModelClass model;
    model.meshes.append(meshOf(3, 3, {0, 1, 2}));
    ASSERT_EQ(model.saveOff(folder + QStringLiteral("/part.v2.off"), false, false), 0);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/part.off")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/part.v2.off")));
    // A missing folder is not created; the save gives 2.
    EXPECT_EQ(model.saveOff(folder + QStringLiteral("/none/part.off"), false, false), 2);
}

// Every cell kind, two meshes (one with materials) and a grid, written and
// read back: one polygon mesh with the vertices of all zones in order.
TEST(OffRoundTrip, MultiZoneModelComesBackAsPolygons)
{
    ModelClass model;
    // Each cell kind gets its own material, so the materials read back show which cell a face came
    // from. The hexahedron is added first on purpose: the faces must come out by cell code, not in
    // the order of adding.
    MeshClass *first = meshOf(8, 108, {0, 1, 2, 3, 4, 5, 6, 7}, {3});
    addCells(first, 3, {0, 1, 2}, {1});
    addCells(first, 101, {0, 1, 2, 3}, {2});
    addCells(first, 103, {0, 1, 2, 3, 4}, {4});
    addCells(first, 104, {0, 1, 2, 3, 4, 5}, {5});
    model.meshes.append(first);
    model.meshes.append(meshOf(4, 4, {0, 1, 2, 3}));
    model.grids.append(gridOf(2, 2, 2));
    // The third argument turns the material column on.
    ASSERT_EQ(model.saveOff(offPath(), false, true), 0);

    ModelClass back;
    ASSERT_EQ(back.loadByExtension(offPath(), nullptr), 0);
    const MeshClass *mesh = onlyMesh(back);
    ASSERT_NE(mesh, nullptr);
    // The zones' vertices follow each other: 0 to 7 for the first mesh, 8 to 11 for the second and
    // 12 to 19 for the grid.
    ASSERT_EQ(mesh->CountOfVertices, 8 + 4 + 8);
    EXPECT_DOUBLE_EQ(mesh->xyz[9].y, 1.0);    // second mesh, vertex 1 at (1, 1, -1)
    EXPECT_DOUBLE_EQ(mesh->xyz[19].z, 1.0);   // last grid node (1, 1, 1)
    // triangles: 1 + 4 (tetrahedron) + 4 (pyramid) + 2 (prism);
    // quads: 6 (hexahedron) + 1 (pyramid) + 3 (prism) + 1 (second mesh) + 6 (grid)
    EXPECT_EQ(mesh->cellCount[3], 11);
    EXPECT_EQ(mesh->cellCount[4], 17);
    ASSERT_NE(mesh->cellMaterials, nullptr);
    std::vector<int> quads = cells(mesh, 4);
    // after the first mesh's 10 quads: the second mesh's quad, shifted by 8
    EXPECT_EQ(std::vector<int>(quads.begin() + 40, quads.begin() + 44), (std::vector<int>{8, 9, 10, 11}));
    // The first mesh's quads are number 0 from the pyramid, 1 to 3 from the prism and 4 to 9 from
    // the hexahedron, which makes 10 the second mesh's and 11 the grid's first.
    EXPECT_EQ(mesh->cellMaterials[4][0], 4);    // pyramid base first,
    EXPECT_EQ(mesh->cellMaterials[4][1], 5);    // then the prism's sides,
    EXPECT_EQ(mesh->cellMaterials[4][4], 3);    // then the hexahedron
    EXPECT_EQ(mesh->cellMaterials[4][10], 0);   // padded: that mesh has none
    EXPECT_EQ(mesh->cellMaterials[4][11], 0);   // and neither has the grid
    EXPECT_EQ(mesh->cellMaterials[3][0], 1);    // the triangle comes first
    EXPECT_EQ(mesh->cellMaterials[3][1], 2);    // then the tetrahedron
    // The grid's nodes start at 12 with i running fastest, so 14 is (0, 1, 0) and 15 is (1, 1, 0).
    // Going round the face gives 12, 13, 15, 14; plain counting order would make the quad cross
    // itself.
    EXPECT_EQ(std::vector<int>(quads.begin() + 44, quads.begin() + 48), (std::vector<int>{12, 13, 15, 14}));
    // The cast is needed because onlyMesh returns a const pointer. The mesh itself is not const,
    // so calling through it is allowed.
    EXPECT_FALSE(const_cast<MeshClass *>(mesh)->checkCells());
}

// Both files are saved with the function argument false, so the values travel as the mesh's
// attributes, one for COFF and three for NOFF, and the reader works the function out again from
// them.
TEST(OffRoundTrip, ColourFilesKeepTheirFunction)
{
    const char *files[] = {"COFF\n3 1 0\n0 0 0 0.5\n1 0 0 7\n0 1 0 -2\n3 0 1 2\n",
                           "NOFF\n3 1 0\n0 0 0 1 0 0\n1 0 0 0 0 1\n0 1 0 0 1 0\n3 0 1 2\n"};
    for (const char *text : files) {
        ModelClass first;
        ASSERT_EQ(first.loadByExtension(writeText(text, "colour.off"), nullptr), 0);
        ASSERT_EQ(first.saveOff(offPath("again.off"), false, false), 0);
        ModelClass second;
        ASSERT_EQ(second.loadByExtension(offPath("again.off"), nullptr), 0);
        for (int v = 0; v < 3; ++v)
            EXPECT_DOUBLE_EQ(second.meshes.first()->vertexFunctions[0][v], first.meshes.first()->vertexFunctions[0][v])
                << text;
    }
}

// Russian writes decimals with a comma, which would break a file whose numbers are split at spaces
// and read with a point.
TEST(OffRoundTrip, NumbersDoNotFollowTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ModelClass model;
    MeshClass *mesh = meshOf(3, 3, {0, 1, 2});
    mesh->xyz[1].x = 1.25;
    model.meshes.append(mesh);
    const int saved = model.saveOff(offPath(), false, false);
    ModelClass back;
    const int loaded = back.loadByExtension(offPath(), nullptr);
    // Comes before the assertions, since a failed ASSERT leaves the test at once and later tests
    // would run with the Russian default.
    QLocale::setDefault(before);
    ASSERT_EQ(saved, 0);
    ASSERT_EQ(loaded, 0);
    // Checked in the file itself, because a writer and a reader that both used commas would still
    // agree with each other.
    EXPECT_FALSE(readText(offPath()).contains(','));
    EXPECT_DOUBLE_EQ(back.meshes.first()->xyz[1].x, 1.25);
}

// meshio reads the triangle files we write; it reads no other OFF (quads,
// COFF, NOFF and material columns fail there), so plain triangles are what
// is checked.
TEST(OffInterop, MeshioReadsOurTriangles)
{
    ModelClass model;
    // The materials are there to be left out: the save below has its third argument false, and a
    // material column would make meshio fail.
    model.meshes.append(meshOf(5, 3, {0, 1, 2, 2, 3, 4, 4, 0, 1}, {1, 2, 3}));
    model.meshes.append(meshOf(3, 3, {0, 1, 2}));
    ASSERT_EQ(model.saveOff(offPath("meshio.off"), false, false), 0);
    QString output;
    const int code = runProgram(
        QStringLiteral(ORVIX_PYTHON),
        {QStringLiteral("-c"),
         QStringLiteral("import meshio, sys\n"
                        "m = meshio.read(sys.argv[1])\n"
                        "n = sum(len(c.data) for c in m.cells)\n"
                        "print(len(m.points), n, m.points.min(0).tolist(), m.points.max(0).tolist())\n"),
         offPath("meshio.off")},
        &output);
    ASSERT_EQ(code, 0) << output.toStdString();
    // The numbers are 5 + 3 points and 3 + 1 triangles, then the lowest and highest coordinates.
    // Vertex 4 of the first mesh, at (4, 16, -4), sets the far ends.
    EXPECT_TRUE(output.contains(QStringLiteral("8 4 [0.0, 0.0, -4.0] [4.0, 16.0, 0.0]"))) << output.toStdString();
}

TEST(OffInterop, WeReadWhatMeshioWrites)
{
    // The path goes to the script as an argument, so it needs no quoting inside the Python text.
    const QString path = offPath("from_meshio.off");
    QString output;
    const int code = runProgram(QStringLiteral(ORVIX_PYTHON),
                                {QStringLiteral("-c"),
                                 QStringLiteral("import meshio, numpy, sys\n"
                                                "p = numpy.array([[0, 0, 0], [1, 0, 0], [0, 1, 0], [1, 1, 0.5]])\n"
                                                "meshio.write(sys.argv[1], meshio.Mesh(p, [('triangle', "
                                                "numpy.array([[0, 1, 2], [1, 3, 2]]))]))\n"),
                                 path},
                                &output);
    ASSERT_EQ(code, 0) << output.toStdString();
    // meshio puts a comment line under the header; the file is read as written.
    ASSERT_TRUE(readText(path).contains("\n#"));
    ModelClass asWritten;
    ASSERT_EQ(asWritten.loadByExtension(path, nullptr), 0);
    const MeshClass *mesh = onlyMesh(asWritten);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->CountOfVertices, 4);
    // The second triangle must stay 1, 3, 2: sorting its corners would turn the face over.
    EXPECT_EQ(cells(mesh, 3), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_DOUBLE_EQ(mesh->xyz[3].z, 0.5);
}

}  // namespace
