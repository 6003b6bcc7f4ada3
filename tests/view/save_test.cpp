// The "Save As" commands: the dialog, the writer the filter word picks, and
// what a failed save says and keeps.
#include "view/export_fixture.h"
#include "common/casename.h"

#include <QApplication>
#include <QCursor>
#include <QStatusBar>

using namespace orvix::test;

namespace {

// Saves a small triangle sheet through the window's save slots or the view's saveModel and judges
// the result from outside: by the folder listing, the first bytes or size of the files, and what
// the user is told. A scripted dialog supplies the file name and records how it was opened, while
// prompts collects the messages. The dialog's answer must be set before a slot runs, because the
// slot asks for the name during the call.
QByteArray contents(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class SaveTest : public ExportFixture
{
protected:
    // The base SetUp has to come first, since show needs the window it prepares. The sheet has 2 x
    // 2 squares cut into 8 triangles over 9 vertices, and expected values further down rest on
    // these numbers.
    void SetUp() override
    {
        ExportFixture::SetUp();
        show(triangleSheet(2));  // 8 triangles
    }
};

struct Written {
    const char *file;
    // An empty marker matches whatever the file holds; for such a file the folder listing is what
    // shows that it was written.
    const char *marker;  // found at the start, or a size for binary files
};

struct SlotCase {
    const char *label;
    const char *slot;  // invoked by name, as the actions reach it
    const char *filter;
    const char *chosen;
    std::vector<Written> files;
};

class SaveSlotTest : public SaveTest, public ::testing::WithParamInterface<SlotCase>
{
};

TEST_P(SaveSlotTest, WritesTheFilesOfItsFormat)
{
    const SlotCase &c = GetParam();
    // A recognisable folder, so that the check on dialog.folder shows the dialog opens at
    // lastFolder and not at some default.
    window->lastFolder = home + "/last";
    dialog.answer = pathOf(c.chosen);
    const QStringList before = entries(home);
    // invokeMethod returns false when no slot has this name, so a renamed slot fails here instead
    // of being skipped.
    ASSERT_TRUE(QMetaObject::invokeMethod(window, c.slot));

    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(dialog.caption, "Save file As...");
    EXPECT_EQ(dialog.folder, home + "/last");
    EXPECT_EQ(dialog.filter, c.filter);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
    QStringList expected = before;
    for (const Written &w : c.files) {
        expected << w.file;
        const QByteArray data = contents(pathOf(w.file));
        // mid(5) drops the five characters of "size " and leaves the number: "size 484" becomes
        // 484.
        if (QByteArray(w.marker).startsWith("size "))
            EXPECT_EQ(data.size(), QByteArray(w.marker).mid(5).toInt()) << w.file;
        else
            EXPECT_TRUE(data.startsWith(w.marker)) << w.file << ": " << data.left(60).constData();
    }
    // The new names were appended at the end, so the list is sorted before it is compared with the
    // folder listing.
    expected.sort();
    // Nothing else is left in the folder, no scratch files either.
    EXPECT_EQ(entries(home), expected);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window->ui.statusbar->currentMessage().isEmpty());
}

// The 484 bytes of the binary STL are an 80-byte header, a 4-byte count and 8 triangles of 50
// bytes each. StarCD makes two files from the one chosen name. saveAsOFF is used by two cases, so
// the test names come from the label, which is unique.
INSTANTIATE_TEST_SUITE_P(
    NineSlots, SaveSlotTest,
    ::testing::Values(
        SlotCase{"Mesh", "saveAsMESH", "MESH(*.mesh)", "m.mesh", {{"m.mesh", "MeshVersionFormatted 1"}}},
        SlotCase{"Off", "saveAsOFF", "OFF(*.off)", "m.off", {{"m.off", "OFF"}}},
        SlotCase{"Vtk", "saveAsVTK", "VTK(*.vtk)", "m.vtk", {{"m.vtk", "# vtk DataFile"}}},
        SlotCase{"Obj", "saveAsOBJ", "OBJ(*.obj)", "m.obj", {{"m.obj", "v "}}},
        SlotCase{"Ply", "saveAsPLY", "PLY(*.ply)", "m.ply", {{"m.ply", "ply\n"}}},
        SlotCase{"Dat", "saveAsDAT", "DAT(*.dat)", "m.dat", {{"m.dat", "TITLE = "}}},
        SlotCase{"StarCD", "saveAsStarCD", "StarCD(*.vrt)", "m.vrt", {{"m.cel", ""}, {"m.vrt", ""}}},
        SlotCase{"BinaryStl", "saveAsBinarySTL", "STL(*.stl)", "m.stl", {{"m.stl", "size 484"}}},
        SlotCase{"TextStl", "saveAsTextSTL", "STL(*.stl)", "m.stl", {{"m.stl", "solid"}}},
        // The name is cut at its first dot and takes the format's extension.
        SlotCase{"DottedName", "saveAsOFF", "OFF(*.off)", "scan.final.stl", {{"scan.off", "OFF"}}}),
    orvix::test::NameBy<&SlotCase::label>());

TEST_F(SaveTest, CancelledDialogWritesNothing)
{
    const QStringList before = entries(home);
    // An empty name is what a file dialog returns when the user cancels.
    dialog.answer.clear();
    window->saveAsOFF();
    EXPECT_EQ(dialog.calls, 1);
    EXPECT_EQ(entries(home), before);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

struct WordCase {
    const char *filter;
    bool binary;
    int code;
    const char *file;  // empty when nothing is written
    const char *marker;
};

class SaveWordTest : public SaveTest, public ::testing::WithParamInterface<WordCase>
{
};

TEST_P(SaveWordTest, FirstFormatWordOfTheFilterPicksTheWriter)
{
    const WordCase c = GetParam();
    const QStringList before = entries(home);
    EXPECT_EQ(view()->saveModel(pathOf("w.any"), c.filter, c.binary), c.code);
    // An empty file name marks a case in which nothing may be written; the listing must then be
    // unchanged, otherwise exactly one file longer.
    if (*c.file) {
        EXPECT_EQ(entries(home).size(), before.size() + 1);
        EXPECT_TRUE(contents(pathOf(c.file)).startsWith(c.marker));
    } else {
        EXPECT_EQ(entries(home), before);
    }
}

// "STL or OFF" gives an OFF file although STL stands first in the text, so OFF takes precedence
// over STL wherever the words stand. Lower case counts as well. A filter without a known word
// returns 3, even with binary set.
INSTANTIATE_TEST_SUITE_P(Filters, SaveWordTest,
                         ::testing::Values(WordCase{"STL or OFF", false, 0, "w.off", "OFF"},
                                           WordCase{"off(*.off)", false, 0, "w.off", "OFF"},
                                           WordCase{"stl", false, 0, "w.stl", "solid"},
                                           WordCase{"Pictures(*.png)", false, 3, "", ""},
                                           WordCase{"", true, 3, "", ""}),
    [](const auto &info) {
        // The cases carry no label, so the name is put together from the fields; GoogleTest needs
        // it to be unique within the suite.
        const auto &c = info.param;
        return orvix::test::caseName(c.filter, c.file, orvix::test::flag(c.binary, "binary"));
    });

// An existing file survives a save that fails, and the user is told why.
TEST_F(SaveTest, FailedSaveSaysWhyAndKeepsTheOldFile)
{
    const QString old = pathOf("kept.vtk");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the old drawing\n");
    }
    // A corner beyond the vertices makes the VTK writer refuse the model.
    int &corner = model->meshes.at(0)->cellVertices[3][0];
    const int saved = corner;
    // Valid vertex numbers run from 0 to 8, so 99 points past the end.
    corner = 99;
    dialog.answer = old;
    window->saveAsVTK();
    // Restored before the first check, so the model is whole again for whatever draws or frees it
    // later, even if an expectation fails.
    corner = saved;

    EXPECT_EQ(contents(old), "the old drawing\n");
    EXPECT_EQ(entries(home).filter("kept"), QStringList{"kept.vtk"});
    // No scratch file with .orvix in its name may stay behind after the failure.
    EXPECT_EQ(entries(home).filter(".orvix"), QStringList{});
    EXPECT_EQ(prompts.messages, QStringList{old + ": Unknown error open file."});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SaveTest, SaveIntoAMissingFolderSaysSo)
{
    dialog.answer = pathOf("nowhere/m.stl");
    window->saveAsBinarySTL();
    // The save must not create the missing folder on its own.
    EXPECT_FALSE(QFileInfo::exists(pathOf("nowhere")));
    EXPECT_EQ(prompts.messages, QStringList{dialog.answer + ": Error opening file."});
}

TEST_F(SaveTest, ExistingFilesAreReplaced)
{
    // The dialog names only r.vrt, but the format also writes r.cel, so both must exist beforehand
    // to show that both are replaced.
    for (const char *name : {"r.vrt", "r.cel"}) {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stale\n");
    }
    dialog.answer = pathOf("r.vrt");
    window->saveAsStarCD();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_NE(contents(pathOf("r.vrt")), "stale\n");
    EXPECT_NE(contents(pathOf("r.cel")), "stale\n");
}

// A save through a link writes the link's target and keeps the link; a file
// that is replaced keeps its permissions.
TEST_F(SaveTest, SaveKeepsLinksAndPermissions)
{
    QDir(home).mkpath("real");
    const QString target = pathOf("real/t.off");
    const QString shared = pathOf("shared.off");
    for (const QString &path : {target, shared}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stale\n");
    }
    // Qt reports the owner's rights and the current user's rights as separate flags, so both sets
    // are needed for the comparison with permissions() to hold. Group write is included because a
    // newly created file would lack it under a umask of 022, which would reveal lost permissions.
    const QFile::Permissions groupWritable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                             QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup |
                                             QFile::ReadOther;  // 664
    ASSERT_TRUE(QFile::setPermissions(shared, groupWritable));
    ASSERT_TRUE(QFile::link(target, pathOf("link.off")));

    for (const char *name : {"link.off", "shared.off"}) {
        dialog.answer = pathOf(name);
        window->saveAsOFF();
    }
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
    const QFileInfo link(pathOf("link.off"));
    EXPECT_TRUE(link.isSymLink());
    // symLinkTarget gives an absolute path, which target has to be as well for the two to compare
    // equal.
    EXPECT_EQ(link.symLinkTarget(), target);
    EXPECT_TRUE(contents(target).startsWith("OFF"));
    EXPECT_EQ(QFile::permissions(shared), groupWritable);
    EXPECT_TRUE(contents(shared).startsWith("OFF"));
}

// A cursor set around the save is still there afterwards: the save restores
// only its own.
TEST_F(SaveTest, OuterOverrideCursorSurvivesTheSave)
{
    QApplication::setOverrideCursor(Qt::CrossCursor);
    dialog.answer = pathOf("c.off");
    window->saveAsOFF();
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Override cursors form a stack. Taking off the test's own one must empty it, which shows that
    // the save left none underneath and keeps later tests unaffected.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
