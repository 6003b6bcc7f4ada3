#pragma once
// Small readers of another client's windows over an X connection of our own,
// for the tests and benchmarks that watch the real program from outside.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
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

}  // namespace orvix::test::x
