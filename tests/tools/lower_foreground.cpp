// Moves the foreground window to the bottom of the window order, as the agent does before an idle
// lock, on a connection of its own to $DISPLAY.
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/linux/linux_file_system.h"
#include "platform/linux/x11_window_order.h"

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    if (connected) {
        ostrel::LinuxFileSystem files;
        ostrel::X11WindowOrder(connection, files).LowerForegroundWindow();
        // A round trip: the server has carried out the request before the connection closes.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
    return connected ? 0 : 2;
}
