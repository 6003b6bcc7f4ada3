// The open gate and the extension dispatch on real models: what reaches a
// reader, what the model keeps of its file, and which function kind it ends
// with.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>

#include "common/glcontext.h"
#include "surffile.h"
#include "formats/loadentry.h"
#include "model/meshclass.h"
#include "model/modelclass.h"

namespace {

const QString &scratch()
{
    static const QString folder = orvix::test::tempDir();
    return folder;
}

bool isIdentity(const Transform *t)
{
    for (int i = 0; i < 16; ++i)
        if (t->matrix[i] != (i % 5 == 0 ? 1.0f : 0.0f))
            return false;
    return true;
}

// One small file per format; the x of its first vertex is the format's own
// mark, which no other reader could produce from these bytes.
enum Format { off, medit, tecplot, vtk, ply, obj, stl, starcd, surf };

const double formatMark[] = {11, 12, 13, 14, 15, 16, 17, 18, 19};

QByteArray sampleOf(Format f)
{
    switch (f) {
    case off:
        return "OFF\n3 1 0\n11 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
    case medit:
        return "MeshVersionFormatted 1\nDimension\n3\nVertices\n3\n12 0 0 0\n1 0 0 0\n0 1 0 0\n"
               "Triangles\n1\n1 2 3 0\nEnd\n";
    case tecplot:
        return "VARIABLES = \"x\" \"y\" \"p\"\nZONE I=2, J=2, DATAPACKING=POINT\n13 0 1\n1 0 2\n0 1 3\n1 1 4\n";
    case vtk:
        return "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 3 float\n"
               "14 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";
    case ply:
        return "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
               "element face 1\nproperty list uchar int vertex_index\nend_header\n15 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
    case obj:
        return "v 16 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    case stl:
        return "solid s\nfacet normal 0 0 1\nouter loop\nvertex 17 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n"
               "endfacet\nendsolid s\n";
    case starcd:  // the vertex file; the cell file is written beside it
        return "1 18 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n";
    case surf:
        return orvix::test::SurfFile()
            .text("# dispatch\n")
            .vertices({19, 0, 0, 1, 0, 0, 0, 1, 0})
            .triangles({1, 2, 3})
            .bytes();
    }
    return {};
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The sample under this name; a StarCD pair is the vertex and cell file
// beside it, named as its reader looks for them.
QString writeSample(const QString &name, Format f)
{
    const QString path = QDir(scratch()).filePath(name);
    if (f != starcd) {
        writeBytes(path, sampleOf(f));
        return path;
    }
    writeBytes(orvix::formats::writerTargetPath(path, QStringLiteral(".vrt")), sampleOf(f));
    writeBytes(orvix::formats::writerTargetPath(path, QStringLiteral(".cel")), "1 1 2 3 4 5 6 7 8 7\t1\t1\n");
    return path;
}

double firstX(const ModelClass &model)
{
    const QList<BasicClass *> zones = model.allZones();
    return zones.isEmpty() || zones[0]->CountOfVertices < 1 ? -1 : zones[0]->xyz[0].x;
}

// Every ending, in any case, reaches its own format's reader: the file read
// is the format's, not just a name from the table.  A path without a known
// ending reads nothing, and the open gate lets only surfaces and scene lists
// through, leaving the model as it was for the rest.
TEST(Dispatch, EndingSelectsTheReaderInTableOrder)
{
    const struct {
        const char *name;
        Format format;
        bool read;  // the dispatch runs the format's reader
        bool gate;  // the open gate lets the path through
    } cases[] = {
        {"a.off", off, true, false},          {"b.OFF", off, true, false},      {"a.mesh", medit, true, false},
        {"a.dat", tecplot, true, false},      {"b.TEC", tecplot, true, false},  {"a.vtk", vtk, true, false},
        {"a.Ply", ply, true, false},          {"a.obj", obj, true, false},      {"a.stl", stl, true, false},
        {"a.VRT", starcd, true, false},       {"b.cel", starcd, true, false},   {"liver.SURF", surf, true, true},
        {"c.surf.off", off, true, false},     {"c.off.surf", surf, true, true}, {"scene.Hx", off, false, true},
        {"a.surf.bak", surf, false, false},   {"noending", off, false, false},  {"a.offx", off, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeSample(QString::fromLatin1(c.name), c.format);
        ModelClass byEnding;
        const int result = byEnding.loadByExtension(path, nullptr);
        EXPECT_EQ(result, 0);
        if (c.read)
            EXPECT_EQ(firstX(byEnding), formatMark[c.format]);
        else
            EXPECT_TRUE(byEnding.allZones().isEmpty());

        ModelClass opened;
        opened.fileName = QStringLiteral("/d/before.off");
        EXPECT_EQ(opened.loadFile(path, nullptr), c.gate ? result : 3);
        EXPECT_EQ(opened.fileName, c.gate ? path : QStringLiteral("/d/before.off"));
        EXPECT_EQ(firstX(opened), c.gate ? firstX(byEnding) : -1);
    }
}

TEST(OpenGate, RefusedPathsLeaveTheModelUntouched)
{
    for (const char *path : {"/d/x.surf.bak", "/d/x.stl", "/d/x.TEC", "/d/x.off"}) {
        ModelClass model;
        model.rotateX(0.5f);
        model.fileName = QStringLiteral("/d/before.surf");
        model.name = QStringLiteral("before");
        EXPECT_EQ(model.loadFile(QString::fromLatin1(path), nullptr), 3) << path;
        EXPECT_FALSE(isIdentity(model.transform)) << path;
        EXPECT_EQ(model.fileName, QStringLiteral("/d/before.surf"));
        EXPECT_EQ(model.name, QStringLiteral("before"));
    }
}

TEST(OpenGate, SceneListPassesAndMatchesNoReader)
{
    ModelClass model;
    model.rotateY(0.5f);
    const QString path = QDir(scratch()).filePath(QStringLiteral("scene.Hx"));
    EXPECT_EQ(model.loadFile(path, nullptr), 0);
    EXPECT_TRUE(isIdentity(model.transform));
    EXPECT_EQ(model.fileName, path);
    EXPECT_EQ(model.name, QStringLiteral("scene.Hx"));
    EXPECT_TRUE(model.meshes.isEmpty());
}

TEST(OpenGate, SurfacePathReachesTheSurfaceReader)
{
    ModelClass model;
    model.rotateZ(1.0f);
    const QString path = QDir(scratch()).filePath(QStringLiteral("absent.SURF"));
    EXPECT_EQ(model.loadFile(path, nullptr), 2);  // the reader ran and could not open it
    EXPECT_TRUE(isIdentity(model.transform));
    EXPECT_EQ(model.name, QStringLiteral("absent.SURF"));
}

TEST(Dispatch, ReloadingClearsWhatTheModelHadFromItsLastFile)
{
    ModelClass model;
    model.fileName = QStringLiteral("/d/old.off");
    model.vertexFunctionNames << QStringLiteral("old");
    model.materials << 3;
    EXPECT_EQ(model.loadByExtension(QStringLiteral("/d/new.hx"), nullptr), 0);
    EXPECT_TRUE(model.vertexFunctionNames.isEmpty());
    EXPECT_TRUE(model.materials.isEmpty());
    EXPECT_EQ(model.fileName, QStringLiteral("/d/new.hx"));
}

TEST(Dispatch, FunctionKindFollowsTheNamesTheReaderLeft)
{
    const struct {
        bool vertexNames, cellNames;
        int before, after;
    } cases[] = {
        {true, true, 0, 1}, {true, false, 2, 1}, {false, true, 0, 2}, {false, false, 2, 2}, {false, false, 0, 0},
    };
    for (const auto &c : cases) {
        ModelClass model;  // no file yet, so the dispatch keeps the names
        if (c.vertexNames)
            model.vertexFunctionNames << QStringLiteral("v");
        if (c.cellNames)
            model.cellFunctionNames << QStringLiteral("c");
        model.functionKind = c.before;
        model.loadByExtension(QStringLiteral("/d/none.hx"), nullptr);
        EXPECT_EQ(model.functionKind, c.after) << c.vertexNames << c.cellNames << c.before;
    }
}

TEST(Dispatch, OffFileThroughTheTableNamesTheModelAfterTheFile)
{
    const QString path = QDir(scratch()).filePath(QStringLiteral("tri.v1.off"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("COFF\n3 1 0\n0 0 0 1\n1 0 0 2\n0 1 0 3\n3 0 1 2\n");
    file.close();
    ModelClass model;
    ASSERT_EQ(model.loadByExtension(path, nullptr), 0);
    EXPECT_EQ(model.name, QStringLiteral("tri.v1.off"));
    EXPECT_EQ(model.meshes.size(), 1);
    EXPECT_EQ(model.functionKind, 1);
}

}  // namespace
