#include "platform/linux/keeper/x11_keeper_screen.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

#include "core/workstation/keeper/cover_place.h"
#include "platform/linux/xcb_reply.h"
#include "platform/linux/xcb_root_grab.h"

namespace ostrel {

namespace {

// X coordinates and sizes are 16-bit: the largest window from the origin.
constexpr std::uint16_t kLargest = 32767;

}  // namespace

X11KeeperScreen::~X11KeeperScreen() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool X11KeeperScreen::Connected() {
    if (connection_ != nullptr && xcb_connection_has_error(connection_) == 0) return true;
    if (connection_ != nullptr) xcb_disconnect(connection_);
    cover_ = 0;
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) return false;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (screen == nullptr) return false;
    root_ = screen->root;
    resourceIdMask_ = setup->resource_id_mask;
    cover_ = xcb_generate_id(connection_);
    const std::uint32_t values[] = {screen->black_pixel, 1, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, cover_, root_, 0, 0, kLargest, kLargest,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    // Every restack of the root's children tells whether the cover still stands in place.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &rootEvents);
    return true;
}

int X11KeeperScreen::Descriptor() const {
    // A connection the server closed would be readable at every turn.
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) return -1;
    return xcb_get_file_descriptor(connection_);
}

void X11KeeperScreen::ShowCover() {
    xcb_map_window(connection_, cover_);
}

void X11KeeperScreen::CoverBelowLock(std::uint32_t lockWindow) {
    if (!Connected()) return;
    lockWindow_ = lockWindow;
    place_ = Place::kBelowLock;
    ShowCover();
    PutInPlace();
    xcb_flush(connection_);
}

void X11KeeperScreen::CoverAll() {
    if (!Connected()) return;
    place_ = Place::kTop;
    ShowCover();
    // No look at the stack first: this goes out with the grabs that follow.
    const std::uint32_t top = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, cover_, XCB_CONFIG_WINDOW_STACK_MODE, &top);
}

void X11KeeperScreen::Uncover() {
    place_ = Place::kNone;
    if (!Connected()) return;
    xcb_unmap_window(connection_, cover_);
    xcb_flush(connection_);
}

bool X11KeeperScreen::HoldInput() {
    if (!Connected()) return false;
    const RootGrabsHeld held = RootGrabAnswers(connection_, RequestRootGrabs(connection_, root_));
    return held.keyboard && held.pointer;
}

void X11KeeperScreen::ReleaseInput() {
    if (place_ == Place::kTop) place_ = Place::kStay;
    if (!Connected()) return;
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    // Done by the server before the lock asks for the grabs.
    Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

void X11KeeperScreen::PutInPlace() {
    if (place_ != Place::kTop && place_ != Place::kBelowLock) return;
    const auto tree =
        Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (tree == nullptr) return;
    // Bottom first; only what shows counts (a toolkit keeps unmapped windows of its own above).
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    for (int i = 0; i < count; ++i) {
        cookies.push_back(xcb_get_window_attributes(connection_, children[i]));
    }
    std::vector<std::uint32_t> stack;
    for (int i = 0; i < count; ++i) {
        const auto attributes =
            Own(xcb_get_window_attributes_reply(connection_, cookies[i], nullptr));
        if (children[i] == cover_ ||
            (attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE)) {
            stack.push_back(children[i]);
        }
    }
    // Restacked only when out of place: the cover's own restack is reported as well.
    if (place_ == Place::kTop) {
        if (!stack.empty() && stack.back() == cover_) return;
        const std::uint32_t top = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection_, cover_, XCB_CONFIG_WINDOW_STACK_MODE, &top);
        return;
    }
    const auto sibling = CoverSiblingOf(stack, cover_, lockWindow_, resourceIdMask_);
    if (!sibling) return;
    const std::uint32_t values[] = {*sibling, XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection_, cover_,
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
}

void X11KeeperScreen::HandleEvents() {
    if (connection_ == nullptr) return;
    bool restacked = false;
    bool unmapped = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        switch (event->response_type & ~0x80) {
            case XCB_UNMAP_NOTIFY:
                if (reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == cover_) {
                    unmapped = true;
                }
                break;
            case XCB_MAP_NOTIFY:
            case XCB_CONFIGURE_NOTIFY:
            case XCB_CIRCULATE_NOTIFY:
            case XCB_REPARENT_NOTIFY:
            case XCB_DESTROY_NOTIFY:
                restacked = true;
                break;
            default:  // errors of restacks against a window gone meanwhile, among others
                break;
        }
        std::free(event);
    }
    if (place_ == Place::kNone) return;
    // Another client unmapped the cover: it stands again.
    if (unmapped) ShowCover();
    if (unmapped || restacked) PutInPlace();
    xcb_flush(connection_);
}

}  // namespace ostrel
