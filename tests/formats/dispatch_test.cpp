// The open gate and the extension dispatch on real models: what reaches a
// reader, what the model keeps of its file, and which function kind it ends
// with.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstring>

#include "common/glcontext.h"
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

TEST(Dispatch, EndingSelectsTheReaderInTableOrder)
{
    const struct {
        const char *path;
        const char *reader;
    } cases[] = {
        {"a.off", "loadOff"},         {"a.OFF", "loadOff"},        {"a.mesh", "loadMesh"},
        {"a.dat", "loadTecplot"},     {"a.TEC", "loadTecplot"},    {"a.vtk", "loadVtk"},
        {"a.Ply", "loadPly"},         {"a.obj", "loadObj"},        {"a.stl", "loadStl"},
        {"a.VRT", "loadStarCD"},      {"a.cel", "loadStarCD"},     {"/d/liver.SURF", "loadSurf"},
        {"a.surf.off", "loadOff"},    {"a.off.surf", "loadSurf"},  {"scene.Hx", nullptr},
        {"a.surf.bak", nullptr},      {"noending", nullptr},       {"a.offx", nullptr},
    };
    for (const auto &c : cases) {
        const char *reader = orvix::formats::readerFor(QString::fromLatin1(c.path));
        if (c.reader)
            EXPECT_STREQ(reader, c.reader) << c.path;
        else
            EXPECT_EQ(reader, nullptr) << c.path;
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
