#pragma once

#include <xcb/xcb.h>

#include <QWindow>
#include <memory>

#include "core/workstation/lock/screen_cover.h"

namespace ostrel {

// A black window right below the lock's windows, as large as the largest framebuffer the X
// server allows: the screen outside every monitor, a framebuffer grown while locked and the
// place of a lock window another program takes away show black, never the desktop. It is one
// of the program's own windows but is never painted: the server fills it with its background.
// Under a compositing manager, which keeps an image of every window, it is as large as the
// framebuffer is now instead, and follows it when it changes.
class X11CoverBackdrop {
public:
    X11CoverBackdrop();
    ~X11CoverBackdrop();
    X11CoverBackdrop(const X11CoverBackdrop&) = delete;
    X11CoverBackdrop& operator=(const X11CoverBackdrop&) = delete;

    // Maps the window (built anew when another program destroyed it) below `lowest`.
    void Show(xcb_window_t lowest);
    void Hide();
    // XCB_NONE while hidden.
    xcb_window_t Id() const;
    // Where it belongs, in device pixels.
    ScreenRect Rect() const { return rect_; }
    // Puts it right below `lowest` (the lowest of the lock's windows).
    void StackBelow(xcb_window_t lowest);
    // Follows a framebuffer that changed under a compositing manager; true when it moved.
    bool Refit();

private:
    ScreenRect Wanted() const;
    void Place();

    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<QWindow> window_;
    ScreenRect rect_;
    bool composited_ = false;
};

// Gives the window a black background pixel, so the server paints it black whenever any part is
// exposed, before its program draws.
void PaintBlackBackground(xcb_connection_t* connection, xcb_window_t window);

}  // namespace ostrel
