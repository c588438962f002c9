#include "platform/linux/x11_early_cover.h"

#include <xcb/xcb.h>

#include "platform/linux/xcb_reply.h"
#include "platform/linux/xcb_root_grab.h"

namespace ostrel {

namespace {

// The process has one early cover at most.
X11EarlyCover* liveCover = nullptr;

}  // namespace

X11EarlyCover::X11EarlyCover() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    if (screen == nullptr) return;
    root_ = screen->root;
    // Input first: nothing typed once the cover shows reaches the desktop.
    const RootGrabRequests grabs = RequestRootGrabs(connection_, root_);
    window_ = xcb_generate_id(connection_);
    // Keys and clicks it gets while it has the focus end here, unread.
    const std::uint32_t values[] = {screen->black_pixel, 1,
                                    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                        XCB_EVENT_MASK_BUTTON_PRESS |
                                        XCB_EVENT_MASK_BUTTON_RELEASE};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0,
                      screen->width_in_pixels, screen->height_in_pixels, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    const RootGrabsHeld held = RootGrabAnswers(connection_, grabs);
    holdsInput_ = held.keyboard || held.pointer;
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
    liveCover = this;
}

X11EarlyCover::~X11EarlyCover() {
    if (liveCover == this) liveCover = nullptr;
    // The window and the grabs go with the connection.
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

void X11EarlyCover::HandOverInput() {
    if (liveCover != nullptr) liveCover->ReleaseInput();
}

void X11EarlyCover::ReleaseInput() {
    if (!holdsInput_) return;
    holdsInput_ = false;
    // The focus stays where it is: a focus change stamped now would make the server ignore the
    // toolkit's own focus requests, stamped with the time of its latest event.
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    // Done by the server before the lock asks for the grabs.
    Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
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
