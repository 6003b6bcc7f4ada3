// The real program started as a new user would start it, with hostile files
// in its working folder or a damaged settings file, on the suite's X server.
// The test watches the program's windows from its own X connection: the main
// window must map within 15 s, every message box it opens is counted and
// answered (Return, the default button) and must be as many as expected, the good surface of the scene must
// be drawn in its tissue colour, and closing the main window must end the
// program with status 0.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QThread>

#include <xcb/xcb.h>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "app/orvix_fixture.h"
#include "common/casename.h"
#include "common/glcontext.h"
#include "common/xwindows.h"

namespace {

using orvix::test::writeList;
using orvix::test::writeSurf;
using orvix::test::x::Display;

// ---- the files of one start ------------------------------------------------

// The good surface: one large triangle named for blood, drawn red.
const char *const goodSurface = "good_krov.surf";

void writeGood(const QString &folder)
{
    writeSurf(folder + "/" + goodSurface, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 2, 3});
}

const QByteArray englishWindow = "[Config]\nlanguage=0\n[Window]\nMaximized=false\n";

void writeSettings(const QString &home, const QByteArray &text)
{
    QDir().mkpath(home + "/.Orvix");
    QFile file(home + "/.Orvix/config.ini");
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

struct Start {
    const char *name;
    int boxes;  // the message boxes the start shows
    std::function<void(const QString &work, const QString &home)> prepare;
    // Files of the working folder dropped on the view, one after another,
    // once the scene is drawn.
    QStringList drops = {};
};

const Start starts[] = {
    {"list_names_itself", 0,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         writeGood(work);
         writeList(work + "/a.hx", {"a.hx", goodSurface});
     }},
    {"lists_name_each_other", 0,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         writeGood(work);
         writeList(work + "/a.hx", {"b.hx", goodSurface});
         writeList(work + "/b.hx", {"a.hx", goodSurface});
     }},
    {"surfaces_link_to_devices", 1,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         writeGood(work);
         QFile::link("/dev/zero", work + "/zero.surf");
         QFile::link("/dev/urandom", work + "/random.surf");
         writeList(work + "/a.hx", {"zero.surf", "random.surf", goodSurface});
     }},
    {"surface_is_a_fifo", 1,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         writeGood(work);
         ::mkfifo(QFile::encodeName(work + "/pipe.surf").constData(), 0600);
         writeList(work + "/a.hx", {"pipe.surf", goodSurface});
     }},
    {"settings_file_is_a_fifo", 0,
     [](const QString &work, const QString &home) {
         QDir().mkpath(home + "/.Orvix");
         ::mkfifo(QFile::encodeName(home + "/.Orvix/config.ini").constData(), 0600);
         writeGood(work);
         writeList(work + "/a.hx", {goodSurface});
     }},
    {"window_larger_than_x_holds", 0,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow + "Width=32768\nHeight=32768\n");
         writeGood(work);
         writeList(work + "/a.hx", {goodSurface});
     }},
    {"window_numbers_out_of_range", 0,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow + "Width=99999999999\nHeight=-550\nPositionX=2147483647\nPositionY=-9000\n");
         writeGood(work);
         writeList(work + "/a.hx", {goodSurface});
     }},
    {"list_of_missing_files", 1,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         writeGood(work);
         QStringList members{goodSurface};
         for (int i = 0; i < 10000; ++i)
             members << QStringLiteral("missing%1.surf").arg(i);
         writeList(work + "/a.hx", members);
     }},
    {"list_of_many_small_surfaces", 0,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         QStringList members;
         for (int i = 0; i < 4000; ++i) {
             const QString name = QStringLiteral("s%1_krov.surf").arg(i, 4, 10, QLatin1Char('0'));
             const float dx = float(i % 10) * 0.1f;
             writeSurf(work + "/" + name, {dx, 0, 0, dx + 1, 0, 0, dx, 1, 0}, {1, 2, 3});
             members << name;
         }
         writeList(work + "/a.hx", members);
     }},
    {"first_surface_not_finite", 0,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         writeGood(work);
         const float nan = std::numeric_limits<float>::quiet_NaN();
         writeSurf(work + "/bad.surf", {nan, nan, nan, nan, nan, nan, nan, nan, nan}, {1, 2, 3});
         writeList(work + "/a.hx", {"bad.surf", goodSurface});
     }},
    {"surface_without_vertices", 1,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         writeGood(work);
         QFile garbage(work + "/garbage.surf");
         garbage.open(QIODevice::WriteOnly);
         QByteArray bytes(4096, '\0');
         for (int i = 0; i < bytes.size(); ++i)
             bytes[i] = char((i * 131 + 7) % 251);
         garbage.write(bytes);
         garbage.close();
         writeList(work + "/a.hx", {"garbage.surf", goodSurface});
     }},
    {"unsupported_file_dropped_twice", 2,
     [](const QString &work, const QString &home) {
         writeSettings(home, englishWindow);
         writeGood(work);
         writeList(work + "/a.hx", {goodSurface});
         QFile notes(work + "/notes.txt");
         notes.open(QIODevice::WriteOnly);
         notes.write("not a model\n");
     },
     {"notes.txt", "notes.txt"}},
    {"reopened_file_is_the_folders_list", 1,
     [](const QString &work, const QString &home) {
         writeGood(work);
         writeList(work + "/a.hx", {goodSurface});
         writeSettings(home, englishWindow + "[Stats]\nLastFile=" + (work + "/a.hx").toUtf8() + "\n");
     }},
};

// Test names and failure messages name the start, not its bytes.
void PrintTo(const Start &start, std::ostream *os)
{
    *os << start.name;
}

class StartTest : public ::testing::TestWithParam<Start> {};

TEST_P(StartTest, WindowMapsBoxesAreFewTheSceneIsDrawnAndQuitIsClean)
{
    orvix::test::app();
    Display display;
    ASSERT_TRUE(display.usable()) << "no X server to talk to";
    const QString work = orvix::test::tempDir();
    const QString home = orvix::test::tempDir();
    GetParam().prepare(work, home);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Under the sanitizers memory errors and undefined behaviour still end
    // the program with a failure; the leak check at exit is left out, as the
    // model list owns no model (the system frees them with the process) and
    // the GL driver is unloaded before the check can name its blocks.
    if (env.contains("ASAN_OPTIONS"))
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(work);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(QStringLiteral(ORVIX_EXECUTABLE), QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    const qint64 pid = program.processId();

    // Watch until the red surface is on screen and no box has come for a
    // while, or until the time is up.
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = 60000, quiet = 1500;
    qint64 mappedAt = -1, lastBoxAt = 0, drawnAt = -1;
    QSet<xcb_window_t> boxes;
    const QStringList drops = GetParam().drops;
    int dropped = 0;
    QRect mainGeometry;
    xcb_window_t mainWindow = 0;
    while (clock.elapsed() < limit && program.state() == QProcess::Running) {
        const qint64 now = clock.elapsed();
        if (mappedAt < 0 && now > 15000)
            break;
        bool boxShown = false;
        for (const Display::Window &w : display.windowsOf(pid)) {
            if (!w.dialog) {
                mainWindow = w.id;
                mainGeometry = w.geometry;
                if (mappedAt < 0)
                    mappedAt = now;
                continue;
            }
            boxShown = true;
            if (!boxes.contains(w.id)) {
                boxes.insert(w.id);
                lastBoxAt = now;
                display.pressReturn(w.id);
            } else if (now - lastBoxAt > 3000) {
                display.askToClose(w.id);  // Return did not reach it
            }
        }
        if (mainWindow && !boxShown && drawnAt < 0) {
            display.raise(mainWindow);
            // Every other pixel of every other row in the good surface's red
            // ("Arteria": 198, 30, 25, shaded).
            if (orvix::test::x::redPixels<2>(display.image(mainWindow)) > 50)
                drawnAt = now;
        }
        // A box the row expects may come a while after the scene is drawn on
        // a busy machine (a long list is read first): once every drop is made,
        // wait longer for it before settling, so that it is counted instead
        // of blocking the close.
        const bool boxesOwed = dropped == drops.size() && int(boxes.size()) < GetParam().boxes;
        const qint64 calm = boxesOwed ? 10000 : quiet;
        const bool settled = drawnAt >= 0 && !boxShown && now - drawnAt > calm && now - lastBoxAt > quiet;
        if (settled && dropped < drops.size()) {
            const QPoint centre = mainGeometry.center();
            EXPECT_TRUE(display.drop(mainWindow, centre.x(), centre.y(), work + "/" + drops.at(dropped)))
                << "the drop was not finished";
            ++dropped;
            lastBoxAt = clock.elapsed();
            continue;
        }
        if (settled)
            break;
        QThread::msleep(100);
    }

    EXPECT_EQ(program.state(), QProcess::Running) << "the program ended by itself";
    EXPECT_GE(mappedAt, 0) << "the main window never mapped";
    EXPECT_LT(mappedAt, 15000) << "the main window mapped late";
    EXPECT_EQ(boxes.size(), GetParam().boxes);
    EXPECT_GE(drawnAt, 0) << "the good surface was not drawn";
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(mainGeometry)) << "main window off the screen";

    if (mainWindow && program.state() == QProcess::Running)
        display.askToClose(mainWindow);
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
        FAIL() << "the program did not quit when its window was closed";
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hostile, StartTest, ::testing::ValuesIn(starts),
                         orvix::test::NameBy<&Start::name>());

}  // namespace
