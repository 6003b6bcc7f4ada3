#pragma once
// Small readers of another client's windows over an X connection of our own,
// for the tests and benchmarks that watch the real program from outside, and
// the few things a user or a window manager sends those windows.

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QString>
#include <QThread>
#include <QUrl>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace orvix::test::x {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

inline xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

inline bool viewable(xcb_connection_t *c, xcb_window_t w)
{
    Owned<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The 32-bit values of a window property; empty when it has none.
inline std::vector<uint32_t> values(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property)
{
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 32), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(v, v + xcb_get_property_value_length(reply.get()) / 4);
}

// The first value of a cardinal property, or -1.
inline long long cardinal(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property)
{
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return static_cast<long long>(*static_cast<const uint32_t *>(xcb_get_property_value(reply.get())));
}

// Calls visit(window) for each top-level window under the root.
template <typename Visit>
void forEachTopLevel(xcb_connection_t *c, xcb_window_t root, Visit visit)
{
    Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        visit(children[i]);
}

// The pixels of `image`, every `step`-th of every `step`-th row, that are
// red, as a surface named for blood is shaded (red well above green and
// blue).  The step is fixed at compile time so that the count over a whole
// window, made every few milliseconds while a start is timed, stays cheap.
template <int step = 1>
long redPixels(const QImage &image)
{
    const int width = image.width(), height = image.height();
    long red = 0;
    for (int y = 0; y < height; y += step) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int i = 0; i < width; i += step) {
            const QRgb p = row[i];
            red += qRed(p) > 60 && qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p);
        }
    }
    return red;
}

// A connection of its own to the X server of $DISPLAY, and the program's
// windows as seen from there.
class Display
{
public:
    Display() : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        returnKey = keycodeOf(0xff0d);
        pidAtom = atom("_NET_WM_PID");
        typeAtom = atom("_NET_WM_WINDOW_TYPE");
        dialogAtom = atom("_NET_WM_WINDOW_TYPE_DIALOG");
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
    std::vector<Window> windowsOf(long long pid)
    {
        std::vector<Window> found;
        forEachTopLevel(connection, root, [&](xcb_window_t w) {
            if (!viewable(connection, w) || cardinal(connection, w, pidAtom) != pid)
                return;
            found.push_back({w, hasAtom(w, typeAtom, dialogAtom), geometry(w)});
        });
        return found;
    }

    // What window `w` shows, read straight from the server without a copy;
    // a null image unless it has the 24-bit depth of the test servers.
    QImage image(xcb_window_t w) { return image(w, geometry(w)); }
    // The same for a window just found, whose size is known.
    QImage image(const Window &w) { return image(w.id, w.geometry); }

    // Focus on the box, then Return: its default button.
    void pressReturn(xcb_window_t w)
    {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        xcb_flush(connection);
        QThread::msleep(100);
        for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
            // The time and the child stay 0: the current time, no child.
            xcb_key_press_event_t key{};
            key.response_type = type;
            key.detail = returnKey;
            key.root = root;
            key.event = w;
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
            Owned<xcb_generic_event_t> event(xcb_poll_for_event(connection), &std::free);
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
                answer(*reinterpret_cast<const xcb_selection_request_event_t *>(event.get()), uriList, uri);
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
        sync();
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

    // Window `w` of geometry `g`, as image() gives it.
    QImage image(xcb_window_t w, const QRect &g)
    {
        if (g.isEmpty())
            return {};
        Owned<xcb_get_image_reply_t> reply(
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, uint16_t(g.width()),
                                              uint16_t(g.height()), ~0u),
                                nullptr),
            &std::free);
        // 24-bit depth comes as 32-bit pixels, blue first: RGB32 in memory.
        if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply.get()) < g.width() * g.height() * 4)
            return {};
        uchar *data = xcb_get_image_data(reply.get());
        return QImage(data, g.width(), g.height(), g.width() * 4, QImage::Format_RGB32, &std::free,
                      reply.release());
    }

    // Hands the dragged data to the drop target that asked for it.
    void answer(const xcb_selection_request_event_t &r, xcb_atom_t type, const QByteArray &data)
    {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, r.requestor, r.property, type, 8,
                            uint32_t(data.size()), data.constData());
        // In field order: the type, a pad byte and the sequence number (filled
        // in by the server), then the request's time, requestor, selection,
        // target and property.
        const xcb_selection_notify_event_t notify{XCB_SELECTION_NOTIFY, 0, 0, r.time,
                                                  r.requestor, r.selection, r.target, r.property};
        xcb_send_event(connection, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
        xcb_flush(connection);
    }

    // A round trip: every request sent before it has been carried out.
    void sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_atom_t atom(const char *name) { return x::atom(connection, name); }

    QRect geometry(xcb_window_t w)
    {
        Owned<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, w), nullptr),
                                          &std::free);
        return g ? QRect(g->x, g->y, g->width, g->height) : QRect();
    }

    bool hasAtom(xcb_window_t w, xcb_atom_t property, xcb_atom_t wanted)
    {
        const std::vector<uint32_t> all = values(connection, w, property);
        return std::find(all.begin(), all.end(), wanted) != all.end();
    }

    xcb_keycode_t keycodeOf(uint32_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Owned<xcb_get_keyboard_mapping_reply_t> map(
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
    xcb_atom_t pidAtom = XCB_ATOM_NONE, typeAtom = XCB_ATOM_NONE, dialogAtom = XCB_ATOM_NONE;
};

}  // namespace orvix::test::x
