#pragma once

#include <xcb/xcb.h>

#include "core/platform/file_system.h"
#include "core/platform/window_order.h"
#include "platform/linux/desktop_panels.h"
#include "platform/linux/ewmh_windows.h"

namespace ostrel {

// The X server's stacking order. The foreground window is the window manager's active window,
// else the window with the keyboard focus. Without a display (null connection) nothing moves.
class X11WindowOrder : public WindowOrder {
public:
    X11WindowOrder(xcb_connection_t* connection, FileSystem& files)
        : windows_(connection), panels_(windows_, files) {}

    void LowerForegroundWindow() override;
    void ShowHiddenPanels() override { panels_.ShowAgain(); }

private:
    EwmhWindows windows_;
    DesktopPanels panels_;
};

}  // namespace ostrel
