/*
 * Creates, places and stacks the black backdrop window on Qt's X connection. Show builds a fresh
 * frameless QWindow that bypasses the window manager, detects a compositing manager and sizes the
 * window with Wanted. It then sets a black background pixel, places, stacks and maps it. Wanted
 * takes the root's current geometry when composited, and otherwise the largest size RandR allows.
 * Refit recomputes the size only while composited.
 */
#include "platform/linux/x11_cover_backdrop.h"

#include <xcb/randr.h>

#include <algorithm>

#include "platform/linux/x11_connection.h"
#include "platform/linux/xcb_reply.h"

namespace ostrel {

namespace {

// Window coordinates are 16-bit signed.
constexpr int kLargestX = 32767;

const xcb_screen_t* ScreenOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// A compositing manager owns the selection of the screen (the first one: the toolkit's).
bool Composited(xcb_connection_t* connection) {
    // The final 0 in the name is the screen number; the length passed excludes the terminating
    // NUL.
    static const char kName[] = "_NET_WM_CM_S0";
    const auto atom = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr));
    if (atom == nullptr) return false;
    const auto owner = Own(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner != nullptr && owner->owner != XCB_NONE;
}

}  // namespace

void PaintBlackBackground(xcb_connection_t* connection, xcb_window_t window) {
    const std::uint32_t black = ScreenOf(connection)->black_pixel;
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &black);
}

X11CoverBackdrop::X11CoverBackdrop() : connection_(QtX11Connection()) {}

X11CoverBackdrop::~X11CoverBackdrop() = default;

ScreenRect X11CoverBackdrop::Wanted() const {
    const xcb_screen_t* screen = ScreenOf(connection_);
    // The screen size from the connection setup is the floor, and also the result when RandR is
    // absent or its reply fails.
    ScreenRect largest{0, 0, screen->width_in_pixels, screen->height_in_pixels};
    if (composited_) {
        const auto root = Own(xcb_get_geometry_reply(
            connection_, xcb_get_geometry(connection_, screen->root), nullptr));
        if (root != nullptr) largest = {0, 0, root->width, root->height};
        return largest;
    }
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection_, &xcb_randr_id);
    if (randr == nullptr || !randr->present) return largest;
    const auto range = Own(xcb_randr_get_screen_size_range_reply(
        connection_, xcb_randr_get_screen_size_range(connection_, screen->root), nullptr));
    if (range == nullptr) return largest;
    // Example: a 1920x1080 screen with a RandR maximum of 8192 gets 8192; a maximum of 40000 is
    // clamped to 32767, and one below 1920 keeps 1920.
    largest.width = std::clamp<int>(range->max_width, largest.width, kLargestX);
    largest.height = std::clamp<int>(range->max_height, largest.height, kLargestX);
    return largest;
}

xcb_window_t X11CoverBackdrop::Id() const {
    // winId is valid once Show has called create.
    return window_ != nullptr ? static_cast<xcb_window_t>(window_->winId()) : XCB_NONE;
}

void X11CoverBackdrop::Show(xcb_window_t lowest) {
    if (connection_ == nullptr) return;
    // A window another program destroyed is built anew.
    window_ = std::make_unique<QWindow>();
    window_->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                      Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    window_->setTitle("Ostrel 3.0 backdrop");
    window_->create();
    composited_ = Composited(connection_);
    rect_ = Wanted();
    // The background pixel is set before mapping, so the server fills the window black from its
    // first expose.
    PaintBlackBackground(connection_, Id());
    Place();
    // Placing and stacking go out in the same batch as the map, before the flush, so the window
    // appears already sized and in place.
    StackBelow(lowest);
    xcb_map_window(connection_, Id());
    xcb_flush(connection_);
}

void X11CoverBackdrop::Place() {
    const std::uint32_t place[] = {static_cast<std::uint32_t>(rect_.left),
                                   static_cast<std::uint32_t>(rect_.top),
                                   static_cast<std::uint32_t>(rect_.width),
                                   static_cast<std::uint32_t>(rect_.height)};
    xcb_configure_window(connection_, Id(),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         place);
}

bool X11CoverBackdrop::Refit() {
    // Without a compositor the window already has the largest allowed size and never needs to
    // follow.
    if (window_ == nullptr || !composited_) return false;
    const ScreenRect wanted = Wanted();
    if (wanted == rect_) return false;
    rect_ = wanted;
    Place();
    return true;
}

void X11CoverBackdrop::Hide() {
    window_.reset();
    rect_ = {};
}

void X11CoverBackdrop::StackBelow(xcb_window_t lowest) {
    // With no window to stack relative to, the request is skipped.
    if (window_ == nullptr || lowest == XCB_NONE) return;
    const std::uint32_t values[] = {lowest, XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection_, Id(),
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
}

}  // namespace ostrel
