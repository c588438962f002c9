#include "platform/linux/x11_early_cover.h"

#include <xcb/xcb.h>

#include "platform/linux/xcb_reply.h"

namespace ostrel {

X11EarlyCover::X11EarlyCover() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    if (screen == nullptr) return;
    root_ = screen->root;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t values[] = {screen->black_pixel, 1};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0,
                      screen->width_in_pixels, screen->height_in_pixels, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
}

X11EarlyCover::~X11EarlyCover() {
    // The window goes with the connection.
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool X11EarlyCover::CoveredBy(std::uint32_t window) const {
    if (!Shown() || window == 0) return false;
    const auto attributes = Own(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    if (attributes == nullptr || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
    const auto tree =
        Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (tree == nullptr) return false;
    // The root's children come bottom first.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    bool coverSeen = false;
    for (int i = 0; i < count; ++i) {
        if (children[i] == window_) coverSeen = true;
        if (children[i] == window) return coverSeen;
    }
    return false;
}

}  // namespace ostrel
