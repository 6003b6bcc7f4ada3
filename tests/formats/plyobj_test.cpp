// PLY and OBJ: headers and statements the readers take or refuse, the faces
// they store, what the writers put down for every cell kind and zone, and
// what VTK and meshio make of our files.

#include <gtest/gtest.h>

#include <QTextStream>

#include "fileio.h"
#include "meshbuild.h"
#include "model/gridclass.h"

using namespace orvix::test;
using namespace orvix::test::io;

namespace {

// The fourth vertex property is a colour, so each vertex line carries one value more than the
// three coordinates. The reader has to step over it to find the start of the next vertex.
const char plyHeader[] =
    "ply\nformat ascii 1.0\ncomment made by hand\n"
    "element vertex 4\nproperty float x\nproperty float y\nproperty float z\nproperty uchar red\n"
    "element face 2\nproperty list uchar int vertex_index\nend_header\n";
// Four vertex lines, then one triangle and one quad. The trailing 9 on the quad lies past its
// declared four corners and must be ignored. Read as a corner it would be out of range, since the
// valid indices are 0 to 3.
const char plyBody[] = "0 0 0 255\n1 0 0 255\n1 1 0 255\n0 1 0 255\n3 0 1 2\n4 0 1 2 3 9\n";

// Returns a fresh copy on each call, so the bad-file cases can run replace or mid on it without
// touching one another.
QByteArray ply(const QByteArray &header = plyHeader, const QByteArray &body = plyBody)
{
    return header + body;
}

// A model with one cell of every kind in one mesh, a second mesh and a grid.
std::unique_ptr<ModelClass> everyKind()
{
    // Codes 3 and 4 are polygons named by their corner count, while 101, 103, 104 and 108 are
    // solids with 4, 5, 6 and 8 corners. The writers split these solids into 4, 5, 5 and 6 faces.
    // The write tests below hard-code the resulting totals, so a cell added here changes their
    // counts and line offsets.
    auto *first = meshOf(8, 3, {0, 1, 2});
    addCells(first, 4, {0, 1, 2, 3});
    addCells(first, 101, {0, 1, 2, 3});
    addCells(first, 103, {0, 1, 2, 3, 4});
    addCells(first, 104, {0, 1, 2, 3, 4, 5});
    addCells(first, 108, {0, 1, 2, 3, 4, 5, 6, 7});
    return modelOf({first, meshOf(3, 3, {2, 1, 0})}, {gridOf(2, 2, 2)});
}

}  // namespace

// ---- PLY reader ---------------------------------------------------------------

TEST(PlyRead, VerticesAndFacesByTheirSize)
{
    const Loaded l = loadBytes("a.ply", ply());
    ASSERT_EQ(l.result, 0);
    const MeshClass *mesh = l.mesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->CountOfVertices, 4);
    EXPECT_EQ(mesh->xyz[2].x, 1.0);
    EXPECT_EQ(mesh->xyz[2].y, 1.0);
    EXPECT_EQ(corners(mesh, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(corners(mesh, 4), (std::vector<int>{0, 1, 2, 3}));
    // Neither the header's comment line nor the red property may leave a trace in the mesh: no
    // name and no cell materials.
    EXPECT_TRUE(mesh->name.isEmpty());
    EXPECT_EQ(mesh->cellMaterials, nullptr);
}

TEST(PlyRead, HeaderVariantsThatRead)
{
    // Only the header order is swapped; the body still lists the vertices first. The case
    // therefore fixes that vertices are read before faces whatever order the elements are declared
    // in.
    const QByteArray faceFirst =
        "ply\nformat ascii 1.0\nelement face 2\nproperty list uchar int vertex_index\n"
        "element vertex 4\nproperty float x\nproperty float y\nproperty float z\nend_header\n";
    // This header has no end_header line of its own. The comment line holding the word closes it,
    // and the body starts right after. It also declares no properties, so the coordinates are the
    // first three values of each vertex line.
    const QByteArray markerInComment =
        "ply\nformat ascii 1.0\nelement vertex 4\nelement face 2\ncomment the end_header is here\n";
    const struct {
        const char *what;
        QByteArray file;
        int faces;
    } cases[] = {
        {"blanks around ply", "  ply  \n" + ply().mid(4), 2},
        {"face element before vertex element", faceFirst + plyBody, 2},
        {"end_header in a comment", markerInComment + plyBody, 2},
        {"no face element", "ply\nformat ascii 1.0\nelement vertex 4\nend_header\n" + QByteArray(plyBody), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("v.ply", c.file);
        ASSERT_EQ(l.result, 0);
        EXPECT_EQ(l.mesh()->CountOfVertices, 4);
        // Faces are filed under their corner count, so the triangle and the quad of plyBody each
        // add 1 to this sum. Without a face element the two face lines are left unread and the sum
        // is 0.
        EXPECT_EQ(l.mesh()->cellCount[3] + l.mesh()->cellCount[4], c.faces);
    }
}

TEST(PlyRead, BadFilesGiveCodes)
{
    // Dropping 8 bytes leaves the last line as "4 0 ", a quad with one of its four corners, so the
    // file ends inside a face and not between two.
    QByteArray cut = ply();
    cut.chop(8);
    // The codes sort the failures: 3 is a first or format line that is not accepted, 7 no
    // vertices, 8 a face size out of range, 1 a vertex index out of range, and 6 data that is
    // missing or shorter than declared. A face may have at most 100 corners; code 101 already
    // stands for a four-corner solid, so a larger polygon could not be filed under its size.
    const struct {
        const char *what;
        QByteArray file;
        int result;
    } cases[] = {
        {"upper-case magic", "PLY" + ply().mid(3), 3},
        {"binary format", ply().replace("format ascii 1.0", "format binary_little_endian 1.0"), 3},
        {"comment before the format line", "ply\ncomment x\n" + ply().mid(4), 3},
        {"no vertices", ply().replace("element vertex 4", "element vertex 0"), 7},
        {"negative vertex count", ply().replace("element vertex 4", "element vertex -5"), 7},
        {"no vertex element", "ply\nformat ascii 1.0\nend_header\n", 7},
        {"101-vertex face", ply(plyHeader, "0 0 0\n0 0 0\n0 0 0\n0 0 0\n101 0 1 2\n3 0 1 2\n"), 8},
        {"negative face size", ply(plyHeader, "0 0 0\n0 0 0\n0 0 0\n0 0 0\n-3 0 1 2\n3 0 1 2\n"), 8},
        {"index past the vertices", ply(plyHeader, "0 0 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 4\n3 0 1 2\n"), 1},
        {"negative index", ply(plyHeader, "0 0 0\n0 0 0\n0 0 0\n0 0 0\n3 0 -1 2\n3 0 1 2\n"), 1},
        {"face shorter than its size", ply(plyHeader, "0 0 0\n0 0 0\n0 0 0\n0 0 0\n4 0 1 2\n3 0 1 2\n"), 6},
        {"vertex line without z", ply(plyHeader, "0 0\n0 0 0\n0 0 0\n0 0 0\n3 0 1 2\n3 0 1 2\n"), 6},
        {"file ends in the faces", cut, 6},
        {"huge vertex count", ply().replace("element vertex 4", "element vertex 2000000000"), 6},
        {"huge face count", ply().replace("element face 2", "element face 2000000000"), 6},
        {"element line without a count", ply().replace("element face 2", "element face"), 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("bad.ply", c.file);
        EXPECT_EQ(l.result, c.result);
        // A failed read must not leave a half-filled mesh in the model, even when the fault shows
        // only after all vertices were read.
        EXPECT_TRUE(l.model->meshes.isEmpty());
    }
}

// ---- OBJ reader -------------------------------------------------------------------

TEST(ObjRead, FaceReferencesInEveryForm)
{
    // With 110 vertices, -110 is the lowest relative reference that is still valid. A negative
    // reference counts back from the vertices read so far: 110 - 1 = 109, 110 - 2 = 108 and 110 -
    // 110 = 0.
    QByteArray vertices;
    for (int v = 0; v < 110; ++v)
        vertices += "v " + QByteArray::number(v) + " 0 0\n";
    // One hundred corners is the largest face accepted; the bad-file test below covers 101.
    QByteArray hundred = "f";
    for (int v = 1; v <= 100; ++v)
        hundred += " " + QByteArray::number(v);
    // Only the number before the first slash picks the vertex, and it is stored less one, so 1/2/3
    // 4/5/6 7/8/9 gives 0, 3, 6. The files hold no vt or vn lines, so texture and normal numbers
    // are accepted without anything to refer to.
    const struct {
        const char *what;
        QByteArray face;
        int code;
        std::vector<int> indices;
    } cases[] = {
        {"vertex/texture/normal", "f 1/2/3 4/5/6 7/8/9", 3, {0, 3, 6}},
        {"vertex//normal", "f 1//4 2//5 3//6", 3, {0, 1, 2}},
        {"plain quad", "f 1 2 3 4", 4, {0, 1, 2, 3}},
        {"pentagon", "f 5 4 3 2 1", 5, {4, 3, 2, 1, 0}},
        {"relative references", "f -1 -2 -110", 3, {109, 108, 0}},
        {"hundred references", hundred, 100, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("f.obj", vertices + c.face + "\n");
        ASSERT_EQ(l.result, 0);
        EXPECT_EQ(l.mesh()->cellCount[c.code], 1);
        // The hundred-corner case leaves its indices empty, and only its count is compared.
        if (!c.indices.empty()) {
            EXPECT_EQ(corners(l.mesh(), c.code), c.indices);
        }
    }
}

TEST(ObjRead, OtherStatementsAddNothing)
{
    // Covers a vertex with a fourth value, blank lines, and a face with blanks before and after
    // it. The vn and vt lines must not count as vertices, or CountOfVertices would exceed 3.
    const QByteArray text =
        "# a comment\nmtllib a.mtl\no thing\nv 0 0 0\nv 1 0 0 1.0\nvn 0 0 1\nvt 0.5 0.5\nv 0 1 0\n"
        "g group\nusemtl red\ns off\nf 1 2 3\nf 1 2 3 1\n\n  f 3 2 1 \n";
    const Loaded l = loadBytes("o.obj", text);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->CountOfVertices, 3);
    EXPECT_EQ(corners(l.mesh(), 3), (std::vector<int>{0, 1, 2, 2, 1, 0}));
    // The face 1 2 3 1 names vertex 1 twice and still counts as a quad: corners are counted as
    // written and repeats are not merged.
    EXPECT_EQ(l.mesh()->cellCount[4], 1);
}

TEST(ObjRead, ManyVerticesEndAtTheirExactCount)
{
    // An OBJ file does not announce its vertex count, so the reader learns it only at the end. The
    // stored count must be the 2500 vertices read, with no spare room counted, and the last one
    // must be intact.
    QByteArray text;
    for (int v = 0; v < 2500; ++v)
        text += "v " + QByteArray::number(v) + " " + QByteArray::number(v % 7) + " 1\n";
    text += "f 1 2500 1250\n";
    const Loaded l = loadBytes("many.obj", text);
    ASSERT_EQ(l.result, 0);
    EXPECT_EQ(l.mesh()->CountOfVertices, 2500);
    EXPECT_EQ(l.mesh()->xyz[2499].x, 2499.0);
    EXPECT_EQ(corners(l.mesh(), 3), (std::vector<int>{0, 2499, 1249}));
}

TEST(ObjRead, BadFilesGiveCodes)
{
    // Each of the 101 references names the one existing vertex, so the face size is the only
    // reason left to refuse the file.
    QByteArray over = "v 0 0 0\nf";
    for (int v = 0; v < 101; ++v)
        over += " 1";
    // A file without vertices gives 7 even when a face refers to some, so that check comes before
    // the one on references. Zero is no valid reference, as counting starts at 1 forwards and at
    // -1 backwards.
    const struct {
        const char *what;
        QByteArray file;
        int result;
    } cases[] = {
        {"101 references", over + "\n", 8},
        {"no vertices", "f 1 2 3\n", 7},
        {"empty file", "", 7},
        {"reference past the vertices", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", 1},
        {"reference zero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", 1},
        {"relative reference before the first vertex", "v 0 0 0\nf -1 -2 -1\n", 1},
        {"vertex without z", "v 1 2\nf 1 1 1\n", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = loadBytes("bad.obj", c.file);
        EXPECT_EQ(l.result, c.result);
        EXPECT_TRUE(l.model->meshes.isEmpty());
    }
}

TEST(PlyObjRead, EveryPrefixEndsInACode)
{
    const QByteArray obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 2/1 4/2 3/3\nf -1 -2 -3 -4\n";
    const std::pair<const char *, QByteArray> files[] = {{"prefix.ply", ply()}, {"prefix.obj", obj}};
    // The loop runs from the empty file up to and including the whole one. No single code fits all
    // lengths: an OBJ cut right after its first face line is itself a complete file, while the
    // empty one is refused.
    for (const auto &f : files)
        for (int n = 0; n <= f.second.size(); ++n) {
            SCOPED_TRACE(n);
            expectSound(loadBytes(QString::fromLatin1(f.first), f.second.left(n)));
        }
}

// ---- writers ------------------------------------------------------------------------

TEST(PlyWrite, HeaderCountsEqualTheLinesWritten)
{
    auto model = everyKind();
    ASSERT_EQ(model->savePly(pathOf("every.ply")), 0);
    const QStringList lines = textLines(pathOf("every.ply"));
    // 8 + 3 + 8 vertices; faces: 2 polygons, 4 + 5 + 5 + 6 from the solids,
    // 1 triangle, 6 grid quads.
    const int header = 9, vertices = 19, faces = 29;
    // One line per vertex and one per face, 9 + 19 + 29 = 57 in all, so a count in the header that
    // disagrees with the body shows up here.
    ASSERT_EQ(lines.size(), header + vertices + faces);
    EXPECT_EQ(lines.mid(0, header),
              (QStringList{"ply", "format ascii 1.0", "element vertex 19", "property float x",
                           "property float y", "property float z", "element face 29",
                           "property list uchar int vertex_index", "end_header"}));
    // In the checks below, offset 22 skips the 2 polygons and 20 solid faces of the first mesh.
    // The grid quad 11 12 14 13 is 11 plus nodes 0, 1, 3, 2: x runs fastest, and the last two are
    // swapped to go round the square.
    EXPECT_EQ(lines.at(header), QStringLiteral("0 0 0"));
    // The second mesh's triangle follows the first mesh's 8 vertices.
    EXPECT_EQ(lines.at(header + vertices + 22).trimmed(), QStringLiteral("3 10 9 8"));
    // The grid's first quad follows the 11 mesh vertices.
    EXPECT_EQ(lines.at(header + vertices + 23).trimmed(), QStringLiteral("4 11 12 14 13"));
}

TEST(PlyWrite, EmptyModelIsTheHeaderAlone)
{
    // Saving nothing succeeds and keeps both element lines with a count of 0, although the reader
    // answers a vertex count of 0 with code 7.
    auto model = modelOf({});
    ASSERT_EQ(model->savePly(pathOf("empty.ply")), 0);
    const QStringList lines = textLines(pathOf("empty.ply"));
    EXPECT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines.contains(QStringLiteral("element vertex 0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("element face 0")));
}

TEST(ObjWrite, OneBasedReferencesAcrossZones)
{
    auto model = everyKind();
    ASSERT_EQ(model->saveObj(pathOf("every.obj")), 0);
    const QStringList lines = textLines(pathOf("every.obj"));
    // OBJ has no header, so the face lines start at 19, after the vertices of all zones.
    // References are the PLY indices plus one: 10 9 8 becomes 11 10 9.
    ASSERT_EQ(lines.size(), 19 + 29);
    EXPECT_EQ(lines.at(1), QStringLiteral("v 1 1 -1"));
    EXPECT_EQ(lines.at(19).trimmed(), QStringLiteral("f 1 2 3"));
    EXPECT_EQ(lines.at(19 + 22).trimmed(), QStringLiteral("f 11 10 9"));
    EXPECT_EQ(lines.at(19 + 23).trimmed(), QStringLiteral("f 12 13 15 14"));
}

TEST(PlyObjWrite, EmptyObjAndCutNames)
{
    auto model = modelOf({});
    // The file name is cut at its first dot before the extension is added, so scan.final.obj is
    // written as scan.obj.
    ASSERT_EQ(model->saveObj(pathOf("scan.final.obj")), 0);
    EXPECT_TRUE(QFile::exists(pathOf("scan.obj")));
    EXPECT_EQ(readFile(pathOf("scan.obj")), QByteArray());
    // The writers do not create missing folders; a path that cannot be opened gives 2.
    EXPECT_EQ(model->saveObj(pathOf("missing/folder/x.obj")), 2);
    EXPECT_EQ(model->savePly(pathOf("missing/folder/x.ply")), 2);
}

TEST(PlyObjWrite, RoundTripKeepsVerticesAndFaces)
{
    auto *mesh = meshOf(6, 3, {0, 1, 2, 3, 4, 5});
    addCells(mesh, 4, {0, 2, 4, 5});
    // The parentheses matter: they make one hundred corners that all name vertex 1, where braces
    // would make the two values 100 and 1. This is the largest face the readers take, and its
    // repeated corners must survive.
    addCells(mesh, 100, std::vector<int>(100, 1));
    mesh->xyz[1].x = 0.1234567;  // PLY keeps the float it declares, OBJ the double
    auto model = modelOf({mesh});
    for (const char *name : {"trip.ply", "trip.obj"}) {
        SCOPED_TRACE(name);
        const bool isPly = QByteArray(name).endsWith("ply");
        ASSERT_EQ(isPly ? model->savePly(pathOf(QString::fromLatin1(name))) : model->saveObj(pathOf(QString::fromLatin1(name))), 0);
        const Loaded back = load(pathOf(QString::fromLatin1(name)));
        ASSERT_EQ(back.result, 0);
        const MeshClass *m = back.mesh();
        ASSERT_EQ(m->CountOfVertices, 6);
        if (isPly)
            EXPECT_EQ(float(m->xyz[1].x), 0.1234567f);  // the float of "property float x"
        else
            EXPECT_EQ(m->xyz[1].x, 0.1234567);
        // The test meshes put vertex i at (i, i * i, -i), so vertex 5 has y = 25.
        EXPECT_EQ(m->xyz[5].y, 25.0);
        EXPECT_EQ(corners(m, 3), corners(mesh, 3));
        EXPECT_EQ(corners(m, 4), corners(mesh, 4));
        EXPECT_EQ(corners(m, 100), corners(mesh, 100));
    }
}

TEST(PlyObjWrite, MultiZoneRoundTripKeepsEveryZonesFaces)
{
    auto model = everyKind();
    for (const char *name : {"zones.ply", "zones.obj"}) {
        SCOPED_TRACE(name);
        const QString path = pathOf(QString::fromLatin1(name));
        ASSERT_EQ(QByteArray(name).endsWith("ply") ? model->savePly(path) : model->saveObj(path), 0);
        const Loaded back = load(path);
        ASSERT_EQ(back.result, 0);
        // Neither format keeps the zones apart, so everything comes back as one mesh and the
        // solids return as their faces.
        const MeshClass *m = back.mesh();
        EXPECT_EQ(m->CountOfVertices, 19);
        // Triangles: the first mesh's, 4 + 4 + 2 from its solids, the second
        // mesh's; quadrilaterals: 1 + 1 + 3 + 6 from the first mesh, 6 grid quads.
        ASSERT_EQ(m->cellCount[3], 12);
        ASSERT_EQ(m->cellCount[4], 17);
        // Faces are stored in file order within each size, and the grid adds only quads, so the
        // second mesh's triangle is the last one.
        const std::vector<int> triangles = corners(m, 3);
        EXPECT_EQ(std::vector<int>(triangles.end() - 3, triangles.end()), (std::vector<int>{10, 9, 8}));
        EXPECT_EQ(m->xyz[11].x, 0.0);  // the grid's first node
        EXPECT_EQ(m->xyz[18].z, 1.0);
        EXPECT_FALSE(m->checkCells());
    }
}

// ---- outside readers -------------------------------------------------------------------

TEST(PlyObjInterop, VtkReadsOurPlyAndObjAndMeshioOurObj)
{
    auto model = everyKind();
    ASSERT_EQ(model->savePly(pathOf("vtk.ply")), 0);
    ASSERT_EQ(model->saveObj(pathOf("vtk.obj")), 0);
    const QString script = QStringLiteral(
        "import sys, vtk, meshio\n"
        "for cls, p in ((vtk.vtkPLYReader, sys.argv[1]), (vtk.vtkOBJReader, sys.argv[2])):\n"
        "    r = cls(); r.SetFileName(p); r.Update(); o = r.GetOutput()\n"
        "    print(o.GetNumberOfPoints(), o.GetNumberOfCells(), *[round(x, 6) for x in o.GetBounds()])\n"
        "m = meshio.read(sys.argv[2])\n"
        "print(len(m.points), sum(len(c.data) for c in m.cells))\n");
    QString out;
    ASSERT_EQ(python(script, {"vtk.ply", "vtk.obj"}, &out), 0)
        << qPrintable(out);
    // Points, cells, then the bounds in x, y and z. Vertex 7 of the first mesh, at (7, 49, -7),
    // sets three of them, and the top of the grid sets z = 1.
    const QString row = QStringLiteral("19 29 0.0 7.0 0.0 49.0 -7.0 1.0");
    EXPECT_EQ(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), QStringList({row, row, "19 29"}))
        << qPrintable(out);
}

TEST(PlyObjInterop, WeReadWhatMeshioAndVtkWrite)
{
    // The PLY writer is switched to ASCII because our reader refuses binary PLY with code 3. The
    // sphere's own counts are printed last, so the test need not know how VTK divides it.
    const QString script = QStringLiteral(
        "import sys, meshio, vtk, numpy as np\n"
        "pts = np.array([[0,0,0],[2,0,0],[2,3,0],[0,3,0],[1,1,4]], dtype=float)\n"
        "m = meshio.Mesh(pts, [('triangle', np.array([[0,1,4],[1,2,4]])), ('quad', np.array([[0,1,2,3]]))])\n"
        "meshio.write(sys.argv[1], m, file_format='obj')\n"
        "s = vtk.vtkSphereSource(); s.SetThetaResolution(8); s.SetPhiResolution(6); s.Update()\n"
        "w = vtk.vtkPLYWriter(); w.SetFileName(sys.argv[2]); w.SetFileTypeToASCII()\n"
        "w.SetInputData(s.GetOutput()); w.Write()\n"
        "print(s.GetOutput().GetNumberOfPoints(), s.GetOutput().GetNumberOfCells())\n");
    QString out;
    ASSERT_EQ(python(script, {"mio.obj", "vtkout.ply"}, &out), 0)
        << qPrintable(out);
    const Loaded obj = load(pathOf(QStringLiteral("mio.obj")));
    ASSERT_EQ(obj.result, 0);
    EXPECT_EQ(obj.mesh()->CountOfVertices, 5);
    EXPECT_EQ(corners(obj.mesh(), 3), (std::vector<int>{0, 1, 4, 1, 2, 4}));
    EXPECT_EQ(corners(obj.mesh(), 4), (std::vector<int>{0, 1, 2, 3}));
    const QStringList counts = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last().split(QLatin1Char(' '));
    const Loaded plyBack = load(pathOf(QStringLiteral("vtkout.ply")));
    ASSERT_EQ(plyBack.result, 0);
    EXPECT_EQ(plyBack.mesh()->CountOfVertices, counts.at(0).toInt());
    // The sphere consists of triangles only, so its cell count must equal the count of
    // three-corner faces.
    EXPECT_EQ(plyBack.mesh()->cellCount[3], counts.at(1).toInt());
}
