// The settings file: what is written, what is read back, and damaged files.
#include "app/orvix_fixture.h"
#include "common/casename.h"

#include <QAction>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>

using namespace orvix::test;

namespace {

// Checks the settings file from both sides: tests change a live window and read the INI through a
// separate QSettings, or write the INI first and look at the window after loading. Opening a
// window is not enough to apply the file, so tests that check loaded values call
// loadSettings(false) themselves; it returns 0 for a readable file and 1 for a damaged one or a
// folder.
class SettingsFileTest : public WindowFixture
{
protected:
    QString path() const { return home + "/.Orvix/config.ini"; }

    // Every key of a group as text, so two sources compare whole.
    static QMap<QString, QString> group(QSettings &s, const QString &name)
    {
        // Comparing whole maps makes a missing key, an extra key and a changed value all fail.
        QMap<QString, QString> values;
        s.beginGroup(name);
        for (const QString &key : s.childKeys())
            values[key] = s.value(key).toString();
        // Without this, later lookups on the same object, such as "Stats/LastFolder", would be
        // resolved inside the group.
        s.endGroup();
        return values;
    }

    // The view's settings block as the file would hold it.
    static QMap<QString, QString> viewBlock(const ViewSettings &v, const QString &name)
    {
        // Written and read through one QSettings object, so nothing has to be synced to disk
        // first.
        const QString file = tempDir() + "/block.ini";
        QSettings s(file, QSettings::IniFormat);
        v.write(&s);
        return group(s, name);
    }

    // What the next loadSettings() restores can then come only from the file, not from the old
    // window's members.
    void reopen()
    {
        closeWindow();
        openWindow();
    }
};

TEST_F(SettingsFileTest, EveryKeyIsWrittenAndReadBack)
{
    writeSettings();
    openWindow();
    ASSERT_EQ(window->loadSettings(false), 0);
    const QString a = writeTriangle(home + "/a.surf");
    const QString b = writeTriangle(home + "/b.surf");
    window->move(70, 80);
    window->resize(800, 600);
    // Lets pending move and resize events arrive before the geometry is recorded below.
    QCoreApplication::processEvents();
    window->lastFolder = home + "/somewhere";
    window->lastFile = a;
    // Deliberately not in alphabetical order, so a list that came back sorted would fail.
    window->recentFiles = QStringList{b, a};
    window->ui.actionShowAxes->setChecked(true);
    window->ui.actionViewTransparent->setChecked(false);
    window->ui.actionShowIn3D->setChecked(true);
    ViewSettings &v = view()->settings;
    // These values differ from the defaults (thickness 7 against 4, isoline_V 0.25 against 0.8),
    // so a key that was not restored shows up.
    v.pointThickness = 7;
    v.isBSPenable = false;
    v.join = 2;
    v.isoline_V = 0.25f;
    v.grayScaleTexture = true;
    v.colors.background = "#112233";
    v.colors.isolines = "#ABCDEF";
    // A copy, because v refers to the view of the window that reopen() closes.
    const ViewSettings saved = v;
    const QRect geometry = window->geometry();

    window->saveSettings();
    EXPECT_EQ(window->ui.statusbar->currentMessage(), "Saving settings");
    {
        QSettings in(path(), QSettings::IniFormat);
        ASSERT_EQ(in.status(), QSettings::NoError);
        EXPECT_EQ(in.childGroups(), (QStringList{"Colors", "Config", "Stats", "View", "Window"}));
        // In Qt x() and y() include the window frame while width() and height() do not, so the
        // expected numbers come from these calls and not from geometry().
        const QMap<QString, QString> windowKeys{
            {"Maximized", "false"}, {"FullScreen", "false"}, {"PositionX", QString::number(window->x())},
            {"PositionY", QString::number(window->y())}, {"Width", QString::number(window->width())},
            {"Height", QString::number(window->height())}};
        EXPECT_EQ(group(in, "Window"), windowKeys);
        const QMap<QString, QString> viewKeys{{"Axes", "true"}, {"ViewTransparent", "false"}, {"ShowIn3D", "true"}};
        EXPECT_EQ(group(in, "View"), viewKeys);
        EXPECT_EQ(in.value("Stats/LastFolder").toString(), home + "/somewhere");
        EXPECT_EQ(in.value("Stats/LastFile").toString(), a);
        EXPECT_EQ(in.value("Stats/RecentFiles").toStringList(), (QStringList{b, a}));
        // group() compares text and would accept the string "0.25"; only this check sees that the
        // value keeps its float type.
        EXPECT_EQ(in.value("Config/isoline_V").userType(), int(QMetaType::Float));
        EXPECT_EQ(group(in, "Config"), viewBlock(saved, "Config"));
        EXPECT_EQ(group(in, "Colors"), viewBlock(saved, "Colors"));
    }

    reopen();
    ASSERT_EQ(window->loadSettings(false), 0);
    EXPECT_EQ(window->geometry(), geometry);
    EXPECT_EQ(window->lastFolder, home + "/somewhere");
    EXPECT_EQ(window->lastFile, a);
    EXPECT_EQ(window->recentFiles, (QStringList{b, a}));
    EXPECT_EQ(viewBlock(view()->settings, "Config"), viewBlock(saved, "Config"));
    EXPECT_EQ(viewBlock(view()->settings, "Colors"), viewBlock(saved, "Colors"));
}

TEST_F(SettingsFileTest, ClosingTheWindowWritesTheFile)
{
    openWindow();
    window->close();
    QSettings in(path(), QSettings::IniFormat);
    EXPECT_TRUE(in.contains("Window/Width"));
    EXPECT_TRUE(in.contains("Config/grayScaleTexture"));
}

TEST_F(SettingsFileTest, KeysOfNoGroupOfOursAreDropped)
{
    // One key in an unknown group and one unknown key in a known group: saving must drop both.
    writeSettings("[Config]\nlanguage=0\n[Other]\nkey=1\n[Window]\nMaximized=false\nStray=2\n");
    openWindow();
    ASSERT_EQ(window->loadSettings(false), 0);
    window->saveSettings();
    QSettings in(path(), QSettings::IniFormat);
    EXPECT_FALSE(in.contains("Other/key"));
    EXPECT_FALSE(in.contains("Window/Stray"));
    EXPECT_EQ(in.value("Config/language").toInt(), 0);
}

TEST_F(SettingsFileTest, AFileWithoutConfigGivesTheDefaults)
{
    // A missing [Config] is not damage, so loading still returns 0.
    writeSettings("[Window]\nMaximized=false\n");
    openWindow();
    ASSERT_EQ(window->loadSettings(false), 0);
    const ViewSettings &v = view()->settings;
    // These two defaults differ from the values of settings never read.
    EXPECT_TRUE(v.selVisiblePrims);
    EXPECT_TRUE(v.isBSPenable);
    EXPECT_EQ(v.pointThickness, 4);
    EXPECT_FLOAT_EQ(v.isoline_V, 0.8f);
    EXPECT_EQ(v.colors.frontFaces, "#0000DD");
    EXPECT_EQ(v.colors.background, "#000000");
    EXPECT_EQ(window->lastFolder, QDir::currentPath());
    EXPECT_TRUE(window->lastFile.isEmpty());
    EXPECT_TRUE(window->recentFiles.isEmpty());
}

// The file is damaged before the start, or by hand while the program runs.
class MalformedFileTest : public SettingsFileTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(MalformedFileTest, IsRepairedByTheNextSave)
{
    // The group header lacks its closing bracket, which QSettings reports as a format error.
    const QByteArray damaged = "[Config\nlanguage=0\n";
    const bool whileRunning = GetParam();
    writeSettings(whileRunning ? QByteArray("[Config]\nlanguage=0\n") : damaged);
    openWindow();
    ASSERT_EQ(window->loadSettings(false), whileRunning ? 0 : 1);
    if (whileRunning) {
        QTest::qWait(1100);  // a later modification time than the file read
        // The extra line also changes the size, from 20 bytes to 26, so the file differs from the
        // one read in more than its time.
        writeSettings(damaged + "more=1\n");
    }
    window->saveSettings();
    {
        QSettings in(path(), QSettings::IniFormat);
        EXPECT_EQ(in.status(), QSettings::NoError);
        EXPECT_TRUE(in.contains("Window/Width"));
        EXPECT_TRUE(in.contains("Colors/isolines"));
    }
    reopen();
    EXPECT_EQ(window->loadSettings(false), 0);
}

// Bool() yields false, then true: BeforeStart expects the first load to return 1, WhileRunning
// expects 0.
INSTANTIATE_TEST_SUITE_P(BeforeAndWhileRunning, MalformedFileTest, ::testing::Bool(),
    [](const auto &info) { return std::string(info.param ? "WhileRunning" : "BeforeStart"); });

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileStopsTheSave)
{
    // Creates config.ini itself as a directory, along with its parents.
    QDir().mkpath(path());
    openWindow();
    window->saveSettings();
    EXPECT_TRUE(QFileInfo(path()).isDir());
    // The "Saving settings" message must not appear when nothing can be written.
    EXPECT_TRUE(window->ui.statusbar->currentMessage().isEmpty());
    EXPECT_EQ(window->loadSettings(false), 1);
}

TEST_F(SettingsFileTest, AValueThatIsNotANumberKeepsItsDefault)
{
    // Bad values sit beside good ones, so one bad key must not discard its neighbours: PositionX
    // falls back to 50 while PositionY is read as 60. QSettings splits an unquoted comma into a
    // list, so 0,25 is no number either and isoline_V stays 0.8.
    writeSettings("[Window]\nMaximized=false\nPositionX=abc\nPositionY=60\nWidth=wide\nHeight=500\n"
                  "[Config]\nlanguage=0\npointThickness=thick\nisoline_V=0,25\nlineThickness=2\n");
    openWindow();
    ASSERT_EQ(window->loadSettings(false), 0);
    EXPECT_EQ(window->x(), 50);
    EXPECT_EQ(window->y(), 60);
    EXPECT_EQ(window->width(), 750);
    EXPECT_EQ(window->height(), 500);
    EXPECT_EQ(view()->settings.pointThickness, 4);
    EXPECT_FLOAT_EQ(view()->settings.isoline_V, 0.8f);
    EXPECT_EQ(view()->settings.lineThickness, 2);
}

}  // namespace
