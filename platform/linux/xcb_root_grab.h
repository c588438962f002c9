#pragma once

#include <xcb/xcb.h>

#include "platform/linux/xcb_reply.h"

namespace ostrel {

// Active grabs of the keyboard and the pointer on the root window, asked for together.
struct RootGrabRequests {
    xcb_grab_keyboard_cookie_t keyboard;
    xcb_grab_pointer_cookie_t pointer;
};

struct RootGrabsHeld {
    bool keyboard = false;
    bool pointer = false;
};

// Sends both requests (asynchronous modes, no owner events) without waiting; the caller may send
// more before it reads the answers with RootGrabAnswers.
inline RootGrabRequests RequestRootGrabs(xcb_connection_t* connection, xcb_window_t root) {
    return {xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                              XCB_GRAB_MODE_ASYNC),
            xcb_grab_pointer(connection, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                             XCB_NONE, XCB_NONE, XCB_CURRENT_TIME)};
}

inline RootGrabsHeld RootGrabAnswers(xcb_connection_t* connection, RootGrabRequests requests) {
    const auto keyboard = Own(xcb_grab_keyboard_reply(connection, requests.keyboard, nullptr));
    const auto pointer = Own(xcb_grab_pointer_reply(connection, requests.pointer, nullptr));
    return {keyboard != nullptr && keyboard->status == XCB_GRAB_STATUS_SUCCESS,
            pointer != nullptr && pointer->status == XCB_GRAB_STATUS_SUCCESS};
}

}  // namespace ostrel
