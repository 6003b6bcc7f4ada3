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
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <xcb/xcb.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "app/orvix_fixture.h"
#include "common/casename.h"
#include "common/glcontext.h"
#include "common/xwindows.h"

namespace {

using orvix::test::writeList;
using orvix::test::writeSurf;

// ---- the program's windows, seen from a second X client -------------------

class Display
{
public:
    Display() : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        returnKey = keycodeOf(0xff0d);
    }
    ~Display() { xcb_disconnect(connection); }
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    bool usable() const { return root != 0 && returnKey != 0; }

    struct Window {
        xcb_window_t id;
        bool dialog;
        QRect geometry;
    };

    // The mapped top-level windows of process `pid`.
    std::vector<Window> windowsOf(qint64 pid)
    {
        std::vector<Window> found;
        orvix::test::x::forEachTopLevel(connection, root, [&](xcb_window_t w) {
            if (!viewable(w) || cardinal(w, atom("_NET_WM_PID")) != pid)
                return;
            found.push_back({w, hasAtom(w, atom("_NET_WM_WINDOW_TYPE"), atom("_NET_WM_WINDOW_TYPE_DIALOG")),
                             geometry(w)});
        });
        return found;
    }

    // Focus on the box, then Return: its default button.
    void pressReturn(xcb_window_t w)
    {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        xcb_flush(connection);
        QThread::msleep(100);
        for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            xcb_key_press_event_t key{};
            key.response_type = type;
            key.detail = returnKey;
            key.time = XCB_CURRENT_TIME;
            key.root = root;
            key.event = w;
            key.child = XCB_NONE;
            key.same_screen = 1;
            xcb_send_event(connection, 0, w, 0, reinterpret_cast<const char *>(&key));
        }
        xcb_flush(connection);
    }

    // What a window manager sends when the user closes a window.
    void askToClose(xcb_window_t w) { sendMessage(w, "WM_PROTOCOLS", {atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME}); }

    // Drops `path` on the point (x, y) of the screen inside `target` as a
    // file manager would (the XDND protocol, version 5, one "text/uri-list"
    // offer). True once the target said it finished with the drop.
    bool drop(xcb_window_t target, int x, int y, const QString &path)
    {
        const xcb_window_t source = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(connection, source, atom("XdndSelection"), XCB_CURRENT_TIME);
        const xcb_atom_t uriList = atom("text/uri-list");
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "\r\n";
        sendMessage(target, "XdndEnter", {source, 5u << 24, uriList, 0, 0});
        sendMessage(target, "XdndPosition",
                 {source, 0, uint32_t(x) << 16 | uint32_t(y), XCB_CURRENT_TIME, atom("XdndActionCopy")});
        bool dropped = false, finished = false;
        QElapsedTimer clock;
        clock.start();
        while (!finished && clock.elapsed() < 5000) {
            orvix::test::x::Owned<xcb_generic_event_t> event(xcb_poll_for_event(connection), &std::free);
            if (!event) {
                QThread::msleep(10);
                continue;
            }
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CLIENT_MESSAGE) {
                const auto *m = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
                if (m->type == atom("XdndStatus") && !dropped) {
                    sendMessage(target, "XdndDrop", {source, 0, XCB_CURRENT_TIME, 0, 0});
                    dropped = true;
                } else if (m->type == atom("XdndFinished")) {
                    finished = true;
                }
            } else if (type == XCB_SELECTION_REQUEST) {
                const auto *r = reinterpret_cast<const xcb_selection_request_event_t *>(event.get());
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, r->requestor, r->property, uriList, 8,
                                    uint32_t(uri.size()), uri.constData());
                xcb_selection_notify_event_t notify{};
                notify.response_type = XCB_SELECTION_NOTIFY;
                notify.time = r->time;
                notify.requestor = r->requestor;
                notify.selection = r->selection;
                notify.target = r->target;
                notify.property = r->property;
                xcb_send_event(connection, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char *>(&notify));
                xcb_flush(connection);
            }
        }
        xcb_destroy_window(connection, source);
        xcb_flush(connection);
        return finished;
    }

    // Windows of tests running beside this one may lie on top.
    void raise(xcb_window_t w)
    {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection, w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_aux_sync();
    }

private:
    // A 32-bit client message of `type` to `target`; data words not given are 0.
    void sendMessage(xcb_window_t target, const char *type, std::initializer_list<uint32_t> data)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = atom(type);
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(connection);
    }

    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_atom_t atom(const char *name) { return orvix::test::x::atom(connection, name); }

    bool viewable(xcb_window_t w) { return orvix::test::x::viewable(connection, w); }

    QRect geometry(xcb_window_t w)
    {
        orvix::test::x::Owned<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, w), nullptr), &std::free);
        return g ? QRect(g->x, g->y, g->width, g->height) : QRect();
    }

    std::vector<uint32_t> values(xcb_window_t w, xcb_atom_t property)
    {
        return orvix::test::x::values(connection, w, property);
    }

    qint64 cardinal(xcb_window_t w, xcb_atom_t property) { return orvix::test::x::cardinal(connection, w, property); }

    bool hasAtom(xcb_window_t w, xcb_atom_t property, xcb_atom_t wanted)
    {
        for (uint32_t v : values(w, property))
            if (v == wanted)
                return true;
        return false;
    }

    xcb_keycode_t keycodeOf(uint32_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        orvix::test::x::Owned<xcb_get_keyboard_mapping_reply_t> map(
            xcb_get_keyboard_mapping_reply(
                connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr),
            &std::free);
        if (!map)
            return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
        for (int k = 0; k < count; ++k)
            for (int j = 0; j < map->keysyms_per_keycode; ++j)
                if (syms[k * map->keysyms_per_keycode + j] == keysym)
                    return xcb_keycode_t(setup->min_keycode + k);
        return 0;
    }

    xcb_connection_t *connection;
    xcb_window_t root = 0;
    xcb_keycode_t returnKey = 0;
};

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

// Pixels of the good surface's red ("Arteria": 198, 30, 25, shaded).
int redPixels(const QImage &image)
{
    int red = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) > 60 && qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p);
        }
    return red;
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
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(mainWindow).toImage();
            if (redPixels(shot) > 50)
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
