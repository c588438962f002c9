#include "platform/linux/x11_window_order.h"

namespace ostrel {

void X11WindowOrder::LowerForegroundWindow() {
    if (!windows_.HasDisplay()) return;
    xcb_window_t foreground = windows_.ActiveWindow();
    if (foreground == XCB_NONE) foreground = windows_.InputFocus();
    // The focus may be nowhere, or follow the pointer from the root window.
    if (foreground == XCB_NONE || foreground == XCB_INPUT_FOCUS_POINTER_ROOT ||
        foreground == windows_.Root()) {
        return;
    }
    windows_.Lower(foreground);
}

}  // namespace ostrel
