// The scene-list reader: which lines are load lines and what name each gives.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/casename.h"
#include "common/glcontext.h"
#include "formats/hx.h"
#include "model/modelclass.h"

namespace {

// One scratch folder for the whole file (tempDir gives a new one per call).
const QString &scratch()
{
    // The local static is built on the first call only, so later calls hand out the same folder,
    // and the returned reference stays valid for the rest of the tests.
    static const QString folder = orvix::test::tempDir();
    return folder;
}

// Truncates an earlier list of the same name, so tests may share "scene.hx" as long as each reads
// it before the next write. The path comes back even when the open fails; a caller then sees the
// failure in the code from loadHx.
QString writeList(const QByteArray &text, const char *name = "scene.hx")
{
    const QString path = QDir(scratch()).filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
    return path;
}

struct ListCase {
    const char *what;
    const char *text;
    // What the reader should add, in file order; the "kept" entry of the test is not listed here.
    std::vector<const char *> names;
};

class HxReader : public ::testing::TestWithParam<ListCase> {};

TEST_P(HxReader, CollectsTheNamesOfTheLoadLines)
{
    const ListCase &c = GetParam();
    ModelClass model;
    // The list starts non-empty to show that loadHx appends and leaves earlier entries alone.
    QStringList names = {QStringLiteral("kept")};
    ASSERT_EQ(model.loadHx(writeList(c.text), names), 0) << c.what;
    QStringList expected = {QStringLiteral("kept")};
    for (const char *n : c.names)
        expected << QString::fromLatin1(n);
    EXPECT_EQ(names, expected) << c.what;
    // Reading the list only collects names; the surfaces named in it are not loaded.
    EXPECT_TRUE(model.meshes.isEmpty());
}

// "[ load $SCENEFOLDER/" is 20 characters long, so a name starts at offset 20. With two commands
// on one line the second name is cut at offset 40. The second "[" stands at 29 and its "$" at 36,
// so offset 40 falls on the "N" and gives "NEFOLDER/b.surf". "[ load $x.surf ]" has only 16
// characters and ends before a name could start.
INSTANTIATE_TEST_SUITE_P(
    Lines, HxReader,
    ::testing::Values(
        ListCase{"plain list",
                 "# scene\n[ load $SCENEFOLDER/skin.surf ] show\n\n   [ load $SCENEFOLDER/kidney.surf ] show\n",
                 {"skin.surf", "kidney.surf"}},
        ListCase{"comment lines are never load lines",
                 "#[ load $SCENEFOLDER/old.surf ] x\n  # [ load $SCENEFOLDER/older.surf ] x\n"
                 "[ load $SCENEFOLDER/new.surf ] x\n",
                 {"new.surf"}},
        ListCase{"the words are compared without case", "[ LOAD $SCENEFOLDER/Bone.SURF ] x\n", {"Bone.SURF"}},
        ListCase{"a remainder without \" ] \" is the whole name",
                 "[ load $SCENEFOLDER/lonely.surf\n[ load $SCENEFOLDER/tight.surf]x\n",
                 {"lonely.surf", "tight.surf]x"}},
        ListCase{"needs both the command and .surf",
                 "[ load $SCENEFOLDER/a.stl ] x\nload skin.surf\n[ load $SCENEFOLDER/b.surf ] x\n",
                 {"b.surf"}},
        // After the first name the rest of the line is looked at again, 20
        // characters further on.
        ListCase{"two commands on one line",
                 "[ load $SCENEFOLDER/a.surf ] [ load $SCENEFOLDER/b.surf ] x\nlast\n",
                 {"a.surf", "NEFOLDER/b.surf"}},
        ListCase{"two commands on the last line give one name",
                 "[ load $SCENEFOLDER/a.surf ] [ load $SCENEFOLDER/b.surf ] x", {"a.surf"}},
        ListCase{"a load line too short to hold a name names nothing",
                 "[ load $x.surf ]\n[ load $SCENEFOLDER/c.surf ] x\n", {"c.surf"}},
        ListCase{"no lines", "", {}},
        ListCase{"last line without line feed", "\n\n[ load $SCENEFOLDER/end.surf ] x", {"end.surf"}}),
    orvix::test::NameBy<&ListCase::what>());

TEST(HxReaderFiles, UnreadableListAddsNothing)
{
    ModelClass model;
    QStringList names;
    // Code 2 tells a list that cannot be opened from an empty one, which gives 0 and no names.
    EXPECT_EQ(model.loadHx(QDir(scratch()).filePath(QStringLiteral("none.hx")), names), 2);
    EXPECT_TRUE(names.isEmpty());
}

TEST(HxReaderFiles, EveryPrefixAndBinaryJunkEnds)
{
    QByteArray text = "# list\n[ load $SCENEFOLDER/a.surf ] [ load $SCENEFOLDER/b.surf ] x\n"
                      "[ load $SCENEFOLDER/c.surf ] y\n";
    // Runs from the empty text to the whole one, so the cut falls once at each place inside a
    // command or a name. The whole text gives at most two names from its first line and one from
    // its second, hence the limit of 3.
    for (int length = 0; length <= text.size(); ++length) {
        ModelClass model;
        QStringList names;
        ASSERT_EQ(model.loadHx(writeList(text.left(length)), names), 0) << length;
        ASSERT_LE(names.size(), 3) << length;
    }
    QByteArray junk;
    // 131 is odd, so any 256 steps in a row give each byte value once; the junk therefore holds
    // null bytes and line feeds too.
    for (int i = 0; i < 5000; ++i)
        junk += char((i * 131 + 7) % 256);
    ModelClass model;
    QStringList names;
    // The line feeds around the load line keep it apart from the junk on both sides.
    EXPECT_EQ(model.loadHx(writeList(junk + "\n[ load $SCENEFOLDER/z.surf ] x\n" + junk), names), 0);
    EXPECT_TRUE(names.contains(QStringLiteral("z.surf")));
}

TEST(HxReaderFiles, OverlongLinesNameNothing)
{
    QByteArray hostile;
    // Each piece is 27 bytes without a line feed, so the reader meets one line of more than 4 MiB,
    // full of load commands.
    while (hostile.size() < 4 * 1024 * 1024)
        hostile += "[ load $SCENEFOLDER/a.surf ";
    ModelClass model;
    QStringList names;
    EXPECT_EQ(model.loadHx(writeList(hostile + "\n[ load $SCENEFOLDER/b.surf ] x\n"), names), 0);
    // The overlong line is dropped whole, yet the line after it is still read.
    EXPECT_EQ(names, QStringList{QStringLiteral("b.surf")});
    // A long but possible path is still read.
    const QByteArray longName = QByteArray(4000, 'd') + "/c.surf";
    // loadHx appends, so the name from the first half has to go before the list is compared again.
    names.clear();
    EXPECT_EQ(model.loadHx(writeList("[ load $SCENEFOLDER/" + longName + " ] x\n"), names), 0);
    EXPECT_EQ(names, QStringList{QString::fromLatin1(longName)});
}

TEST(HxReaderFiles, MembersLieInTheFolderOfTheList)
{
    // Only the path of the list counts here, not its content. The second check names a list that
    // this test does not create; its relative path is resolved against the current directory.
    const QString list = writeList("x", "member.hx");
    EXPECT_EQ(orvix::formats::hxMemberPath(list, QStringLiteral("skin.surf")),
              QDir(scratch()).absoluteFilePath(QStringLiteral("skin.surf")));
    EXPECT_EQ(orvix::formats::hxMemberPath(QStringLiteral("rel/scene.hx"), QStringLiteral("a.surf")),
              QDir::current().absoluteFilePath(QStringLiteral("rel/a.surf")));
}

}  // namespace
