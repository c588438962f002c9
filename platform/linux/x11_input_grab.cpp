#include "platform/linux/x11_input_grab.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

#include "platform/linux/x11_connection.h"
#include "platform/linux/x11_early_cover.h"
#include "platform/linux/xcb_reply.h"

namespace ostrel {

namespace {

GrabResult ResultOf(const std::uint8_t* status) {
    if (status == nullptr) return GrabResult::kFailed;
    switch (*status) {
        case XCB_GRAB_STATUS_SUCCESS:
            return GrabResult::kHeld;
        case XCB_GRAB_STATUS_ALREADY_GRABBED:
        case XCB_GRAB_STATUS_FROZEN:
            return GrabResult::kHeldByOther;
        default:
            return GrabResult::kFailed;
    }
}

}  // namespace

X11InputGrab::Results X11InputGrab::Grab() {
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr) return {GrabResult::kHeld, GrabResult::kHeld};
    X11EarlyCover::HandOverInput();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    root_ = root;
    auto keyboardCookie = xcb_grab_keyboard(connection, 1, root, XCB_CURRENT_TIME,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    auto pointerCookie = xcb_grab_pointer(
        connection, 1, root,
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    grabSequence_ = static_cast<std::uint16_t>(keyboardCookie.sequence);
    if (!grabbed_) QCoreApplication::instance()->installNativeEventFilter(this);
    grabbed_ = true;
    const auto keyboard = Own(xcb_grab_keyboard_reply(connection, keyboardCookie, nullptr));
    const auto pointer = Own(xcb_grab_pointer_reply(connection, pointerCookie, nullptr));
    return {ResultOf(keyboard ? &keyboard->status : nullptr),
            ResultOf(pointer ? &pointer->status : nullptr)};
}

void X11InputGrab::Release() {
    if (!grabbed_) return;
    grabbed_ = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (xcb_connection_t* connection = QtX11Connection()) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

bool X11InputGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & ~0x80;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        // A key the grab reports to the root window was meant for no window of the lock's: the
        // focus is elsewhere for now. The lock window takes it rather than losing it.
        auto* key = static_cast<xcb_key_press_event_t*>(message);
        if (key->event == root_ && keyWindow_ != XCB_NONE) {
            key->event = keyWindow_;
            key->child = XCB_NONE;
        }
        return false;
    }
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) return false;
    // Focus in and out events share their layout.
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
    return focus->mode == XCB_NOTIFY_MODE_GRAB && focus->sequence == grabSequence_;
}

}  // namespace ostrel
