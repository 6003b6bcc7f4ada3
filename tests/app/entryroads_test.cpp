// Hostile input on every road into the program: scene lists that name
// themselves or each other, files that are no regular files, damaged window
// settings, models without a usable coordinate and lists full of failures.
#include "app/orvix_fixture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTreeWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

#include "app/startup.h"
#include "common/casename.h"
#include "model/meshclass.h"
#include "model/transform.h"
#include "panels/objectscontrol.h"

using namespace orvix::test;

namespace {

QStringList namesOf(const GLWidget *view)
{
    QStringList names;
    for (int i = 1; i < view->models.count(); ++i)
        names << view->models.at(i)->name;
    return names;
}

class EntryRoadsTest : public ReadyWindowFixture {};

// ---- scene lists ---------------------------------------------------------

struct ListCase {
    const char *what;
    // Files of the folder: "name.hx=member,member" is a list, a ".surf" name
    // is a one-triangle surface, "link->target" a symbolic link.
    std::vector<const char *> files;
    const char *opened;
    QStringList loaded;
};

void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.what;
}

class SceneListTest : public EntryRoadsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(SceneListTest, EveryListIsReadOnceAndEverySurfaceLoadsOnce)
{
    const ListCase &c = GetParam();
    for (const QString entry : c.files) {
        if (entry.contains("->")) {
            const QStringList parts = entry.split("->");
            ASSERT_TRUE(QFile::link(home + "/" + parts[1], home + "/" + parts[0]));
        } else if (entry.contains('=')) {
            const QStringList parts = entry.split('=');
            writeList(home + "/" + parts[0], parts[1].split(','));
        } else {
            writeTriangle(home + "/" + entry);
        }
    }
    EXPECT_FALSE(window->openModelFile(home + "/" + c.opened));
    EXPECT_EQ(namesOf(view()), c.loaded);
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
    // The tree was rebuilt after the list: one row per model under the scene.
    auto *tree = window->ui.objectsControl->findChild<QTreeWidget *>("treeWidget_objects");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), c.loaded.size());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SceneListTest,
    ::testing::Values(
        ListCase{"names itself", {"a.hx=a.hx,one.surf", "one.surf"}, "a.hx", {"one.surf"}},
        ListCase{"two lists name each other", {"a.hx=b.hx,one.surf", "b.hx=a.hx,two.surf", "one.surf", "two.surf"},
                 "a.hx", {"two.surf", "one.surf"}},
        ListCase{"names itself through a link", {"a.hx=link.hx,one.surf", "link.hx->a.hx", "one.surf"}, "a.hx",
                 {"one.surf"}},
        ListCase{"one surface named by several lists",
                 {"a.hx=b.hx,c.hx,one.surf,./one.surf", "b.hx=one.surf,c.hx", "c.hx=one.surf,two.surf", "one.surf",
                  "two.surf"},
                 "a.hx", {"one.surf", "two.surf"}}),
    [](const auto &info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(' ', '_');
        return name.toStdString();
    });

// The recent list ends as if each member had moved the file before it to
// the front in turn, though the list applies the moves once at its end.
TEST_F(EntryRoadsTest, ARecentListAfterASceneListIsAsIfEachLoadMovedItsPredecessor)
{
    for (const char *name : {"x.surf", "s1.surf", "s2.surf", "s3.surf"})
        writeTriangle(home + "/" + name);
    window->recentFiles = QStringList{home + "/s1.surf", home + "/old.surf"};
    ASSERT_TRUE(window->openModelFile(home + "/x.surf"));
    const QString list = writeList(home + "/a.hx", {"s1.surf", "s2.surf", "s3.surf"});
    window->openModelFile(list);
    // loadHxScript names the list the last file before the members load.
    EXPECT_EQ(window->recentFiles, (QStringList{home + "/s2.surf", home + "/s1.surf", list}));
    EXPECT_EQ(window->lastFile, list);
}

// A list naming many files that cannot be opened gives one box for the whole
// open: the first twenty failures and how many more there were.
TEST_F(EntryRoadsTest, FailuresOfOneListShareOneBox)
{
    writeTriangle(home + "/good.surf");
    QStringList members{"good.surf", "nested.hx"};
    for (int i = 0; i < 24; ++i)
        members << QStringLiteral("missing%1.surf").arg(i, 2, 10, QLatin1Char('0'));
    writeList(home + "/nested.hx", {"missing_too.surf"});
    writeList(home + "/scene.hx", members);
    window->openModelFile(home + "/scene.hx");
    EXPECT_EQ(namesOf(view()), QStringList{"good.surf"});
    ASSERT_EQ(prompts.messages.size(), 1);
    const QStringList lines = prompts.messages.first().split('\n');
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.first(), home + "/missing_too.surf: Error opening file.");
    EXPECT_EQ(lines.at(1), home + "/missing00.surf: Error opening file.");
    EXPECT_EQ(lines.at(19), home + "/missing18.surf: Error opening file.");
    EXPECT_EQ(lines.last(), "... and 5 more");

    // Each open has its own box; twenty failures need no "more" line.
    prompts.messages.clear();
    writeList(home + "/twenty.hx", members.mid(2, 20));
    window->openModelFile(home + "/twenty.hx");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.first().split('\n').size(), 20);
    EXPECT_FALSE(prompts.messages.first().contains("more"));
}

// A file opened on its own still says at once what went wrong.
TEST_F(EntryRoadsTest, ASingleFileFailureIsShownAtOnce)
{
    EXPECT_FALSE(window->openModelFile(home + "/missing.surf"));
    EXPECT_EQ(prompts.messages, QStringList{home + "/missing.surf: Error opening file."});
}

// ---- files that are no regular files --------------------------------------

enum class Kind { Fifo, DeviceLink, FifoLink, Folder, Socket };

struct Special {
    const char *what;
    Kind kind;
};

// Makes `path` the kind asked for; a socket is bound and kept open by `fd`.
void makeSpecial(const QString &path, Kind kind, int &fd)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        break;
    case Kind::DeviceLink:
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Kind::FifoLink: {
        const QString fifo = tempDir() + "/fifo";
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(fifo, path));
        break;
    }
    case Kind::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    case Kind::Socket: {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        break;
    }
    }
}

void PrintTo(const Special &s, std::ostream *os)
{
    *os << s.what;
}

const Special specials[] = {
    {"fifo", Kind::Fifo}, {"device_link", Kind::DeviceLink}, {"folder", Kind::Folder}, {"socket", Kind::Socket}};

// Closes the socket a case may have bound.
template <class Base> class SpecialFixture : public Base, public ::testing::WithParamInterface<Special>
{
protected:
    int fd = -1;
    void TearDown() override
    {
        if (fd >= 0)
            ::close(fd);
        Base::TearDown();
    }
};

class SpecialFileTest : public SpecialFixture<EntryRoadsTest>
{
protected:
    // Short enough for a socket's address.
    QString pathFor(const char *suffix)
    {
        return QDir(tempDir()).filePath(QString::fromLatin1(GetParam().what).left(4) + suffix);
    }
};

TEST_P(SpecialFileTest, IsRefusedAsModelAndSceneListWithoutBlocking)
{
    const QString surf = pathFor(".surf");
    const QString list = pathFor(".hx");
    ASSERT_NO_FATAL_FAILURE(makeSpecial(surf, GetParam().kind, fd));
    int other = -1;
    ASSERT_NO_FATAL_FAILURE(makeSpecial(list, GetParam().kind, other));
    if (other >= 0)
        ::close(other);

    EXPECT_EQ(view()->loadModel(surf), 2);
    ModelClass model;
    EXPECT_EQ(model.loadSurf(surf), 2);
    QStringList names;
    EXPECT_EQ(model.loadHx(list, names), 2);
    EXPECT_EQ(view()->models.count(), 1);

    EXPECT_FALSE(window->openModelFile(list));
    EXPECT_EQ(prompts.messages, QStringList{list + ": Error opening file."});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest, ::testing::ValuesIn(specials),
                         orvix::test::NameBy<&Special::what>());

class SpecialSettingsTest : public SpecialFixture<WindowFixture> {};

// The language, the window's settings and the save all leave such a file
// alone, and none of them waits on it.
TEST_P(SpecialSettingsTest, IsNeitherReadNorReplaced)
{
    QDir().mkpath(home + "/.Orvix");
    const QString path = home + "/.Orvix/config.ini";
    ASSERT_NO_FATAL_FAILURE(makeSpecial(path, GetParam().kind, fd));
    EXPECT_EQ(readStartLanguage(), 1);
    openWindow();
    EXPECT_EQ(window->loadSettings(true), 1);
    window->saveSettings();
    const QFileInfo after(path);
    EXPECT_FALSE(after.isFile() && !after.isSymLink()) << "replaced by a settings file";
}

// A save that wrongly went through a link would put the settings in place
// of the file linked to, so the link here points at a FIFO of our own, never
// at a device of the machine. A socket's address would not hold the long
// home path.
const Special settingsSpecials[] = {{"fifo", Kind::Fifo}, {"fifo_link", Kind::FifoLink}, {"folder", Kind::Folder}};

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialSettingsTest, ::testing::ValuesIn(settingsSpecials),
                         orvix::test::NameBy<&Special::what>());

// ---- window geometry -------------------------------------------------------

struct GeometryCase {
    const char *what;
    const char *window;  // the keys of group "Window" besides Maximized=false
    QRect expected;      // a null size: as large as the screen's free area
};

void PrintTo(const GeometryCase &c, std::ostream *os)
{
    *os << c.what;
}

class GeometryTest : public WindowFixture, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometryTest, TheWindowStaysOnTheScreenAndTheFileIsRepaired)
{
    const GeometryCase &c = GetParam();
    writeSettings(QByteArray("[Config]\nlanguage=0\n[Window]\nMaximized=false\n") + c.window);
    openWindow();
    ASSERT_EQ(window->loadSettings(false), 0);
    QCoreApplication::processEvents();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QRect expected = c.expected;
    if (expected.width() == 0)
        expected.setWidth(room.width());
    if (expected.height() == 0)
        expected.setHeight(room.height());
    if (expected.x() < 0)
        expected.moveLeft(room.right() + 1 - expected.width());
    EXPECT_EQ(window->geometry(), expected);
    EXPECT_TRUE(room.contains(window->geometry())) << c.what;

    window->saveSettings();
    QSettings saved(home + "/.Orvix/config.ini", QSettings::IniFormat);
    saved.beginGroup("Window");
    EXPECT_EQ(saved.value("Width").toInt(), expected.width()) << c.what;
    EXPECT_EQ(saved.value("Height").toInt(), expected.height()) << c.what;
    EXPECT_EQ(saved.value("PositionX").toInt(), expected.x()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, GeometryTest,
    ::testing::Values(GeometryCase{"plain", "PositionX=60\nPositionY=70\nWidth=700\nHeight=500\n", {60, 70, 700, 500}},
                      GeometryCase{"more than X can hold", "Width=32768\nHeight=32768\n", {50, 50, 750, 550}},
                      GeometryCase{"beyond int", "Width=99999999999\nPositionX=2147483647\n", {50, 50, 750, 550}},
                      GeometryCase{"negative sizes", "Width=-800\nHeight=-600\n", {50, 50, 750, 550}},
                      GeometryCase{"larger than the screen", "PositionX=0\nPositionY=0\nWidth=9000\nHeight=8000\n",
                                   {0, 0, 0, 0}},
                      GeometryCase{"hanging off the right", "PositionX=1250\nPositionY=40\nWidth=700\nHeight=500\n",
                                   {-1, 40, 700, 500}},
                      GeometryCase{"far up and left", "PositionX=-20000\nPositionY=-20000\n", {0, 0, 750, 550}}),
    [](const auto &info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(' ', '_');
        return name.toStdString();
    });

// ---- models without usable coordinates -------------------------------------

const float nan = std::numeric_limits<float>::quiet_NaN();
const float inf = std::numeric_limits<float>::infinity();
const float huge = 3.4e38f;

struct BadCoordinates {
    const char *what;
    std::vector<float> xyz;
    bool hasBox;  // some vertices are usable
};

void PrintTo(const BadCoordinates &c, std::ostream *os)
{
    *os << c.what;
}

class BadCoordinatesTest : public EntryRoadsTest, public ::testing::WithParamInterface<BadCoordinates> {};

// The bad model comes first, so the view is fitted and centred on it: the
// good model after it must still be placed and drawn, and nothing of the
// bad one reaches the status bar as nan or inf.
TEST_P(BadCoordinatesTest, NeverHidesTheOtherModels)
{
    const BadCoordinates &c = GetParam();
    writeSurf(home + "/bad.surf", c.xyz, {1, 2, 3});
    writeTriangle(home + "/good_krov.surf", 1);
    writeList(home + "/scene.hx", {"bad.surf", "good_krov.surf"});
    window->openModelFile(home + "/scene.hx");
    ASSERT_EQ(view()->models.count(), 3);
    const ModelClass *bad = view()->models.at(1);
    for (int a = 0; a < 3; ++a) {
        EXPECT_TRUE(std::isfinite(bad->bboxMin[a]) && std::isfinite(bad->bboxMax[a])) << a;
        EXPECT_TRUE(std::isfinite(bad->center[a])) << a;
    }
    EXPECT_TRUE(std::isfinite(bad->maxExtent()));
    EXPECT_EQ(bad->meshes.first()->hasBox, c.hasBox);
    if (!c.hasBox) {
        EXPECT_EQ(bad->maxExtent(), 0.0f);
    }
    for (int i = 1; i <= 2; ++i)
        for (float v : view()->models.at(i)->transform->matrix)
            EXPECT_TRUE(std::isfinite(v));
    for (int i = 1; i <= 2; ++i) {
        view()->models.setCurrent(i);
        view()->moveCenter();
        const QString status = window->ui.statusbar->currentMessage();
        EXPECT_FALSE(status.contains("nan", Qt::CaseInsensitive) || status.contains("inf", Qt::CaseInsensitive))
            << status.toStdString();
    }
    // The good model's red ("Arteria") is on screen.
    const QImage frame = view()->grabFrameBuffer();
    int red = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2) {
            const QRgb p = frame.pixel(x, y);
            red += qRed(p) > 60 && qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p);
        }
    EXPECT_GT(red, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Models, BadCoordinatesTest,
    ::testing::Values(BadCoordinates{"all_nan", {nan, nan, nan, nan, nan, nan, nan, nan, nan}, false},
                      BadCoordinates{"nan_and_inf", {nan, 0, 0, inf, 1, 0, -inf, nan, inf}, false},
                      BadCoordinates{"near_float_limit", {huge, huge, 0, -huge, huge, 0, huge, -huge, 0}, false},
                      BadCoordinates{"good_and_bad", {0, 0, 0, nan, 1, 0, 1, 1, 0}, true}),
    orvix::test::NameBy<&BadCoordinates::what>());

// ---- start-up ---------------------------------------------------------------

// Answering the reopen question with Yes for the folder's first scene list
// loads that scene once, not a second time as the folder's list.
TEST_F(WindowFixture, TheReopenedSceneListIsNotOpenedAgainAsTheFoldersFirst)
{
    writeTriangle(home + "/one.surf");
    const QString list = writeList(home + "/a.hx", {"one.surf"});
    writeSettings("[Config]\nlanguage=0\n[Window]\nMaximized=false\n[Stats]\nLastFile=" + list.toUtf8() + "\n");
    prompts.answer = true;
    openWindow();
    ASSERT_EQ(window->loadSettings(true), 0);
    window->openFirstHxFile();
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_EQ(namesOf(view()), QStringList{"one.surf"});
    EXPECT_TRUE(prompts.messages.isEmpty());
}

}  // namespace
