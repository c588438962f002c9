#pragma once

#include <xcb/xcb.h>

#include "core/platform/window_order.h"
#include "platform/linux/ewmh_windows.h"

namespace ostrel {

// The X server's stacking order. The foreground window is the window manager's active window,
// else the window with the keyboard focus. Without a display (null connection) nothing moves.
class X11WindowOrder : public WindowOrder {
public:
    explicit X11WindowOrder(xcb_connection_t* connection) : windows_(connection) {}

    void LowerForegroundWindow() override;

private:
    EwmhWindows windows_;
};

}  // namespace ostrel
