/*
 * Takes the keyboard and pointer for the lock on the root window: each master keyboard through an
 * XInput2 grab, the pointer through a core grab. While grabbed, a native event filter turns key
 * events that reached the root, because no lock window had the focus, into core key events sent to
 * the key window and marked with a random value in their child field so those copies can be told
 * apart. The same filter swallows the focus changes that the keyboard grab itself causes. Release
 * gives back the devices found at the latest grab.
 */
#include "platform/linux/x11_input_grab.h"

#include <random>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QCoreApplication>

#include "platform/linux/x11_connection.h"
#include "platform/linux/linux_lock_keeper_link.h"
#include "platform/linux/x11_early_cover.h"
#include "platform/linux/xcb_reply.h"

namespace ostrel {

namespace {

// XInput2 grabs answer with the core protocol's status values.
GrabResult ResultOf(const std::uint8_t* status) {
    // No reply, as after an error, counts as a failed grab.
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

// Of several keyboards, the one held least says how the keyboard is held.
GrabResult Weaker(GrabResult a, GrabResult b) {
    if (a == GrabResult::kFailed || b == GrabResult::kFailed) return GrabResult::kFailed;
    if (a == GrabResult::kHeldByOther || b == GrabResult::kHeldByOther) {
        return GrabResult::kHeldByOther;
    }
    return GrabResult::kHeld;
}

std::vector<std::uint16_t> MasterKeyboards(xcb_connection_t* connection) {
    std::vector<std::uint16_t> keyboards;
    const auto devices = Own(xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL_MASTER), nullptr));
    if (devices == nullptr) return keyboards;
    // Every master device is listed; only the master keyboards are kept, and a failed query gives
    // none.
    for (auto it = xcb_input_xi_query_device_infos_iterator(devices.get()); it.rem != 0;
         xcb_input_xi_device_info_next(&it)) {
        if (it.data->type == XCB_INPUT_DEVICE_TYPE_MASTER_KEYBOARD) {
            keyboards.push_back(it.data->deviceid);
        }
    }
    return keyboards;
}

}  // namespace

X11InputGrab::Results X11InputGrab::Grab() {
    xcb_connection_t* connection = QtX11Connection();
    // Without an X connection there is nothing to grab, and both are reported held.
    if (connection == nullptr) return {GrabResult::kHeld, GrabResult::kHeld};
    // Read again at each grab: a program can add a master keyboard and move the real one to it.
    keyboards_ = MasterKeyboards(connection);
    // Whoever holds the devices for the lock lets go just before the grabs go out.
    X11EarlyCover::HandOverInput();
    LinuxLockKeeperLink::HandOverInput();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    root_ = root;
    // With owner events on, a key goes to the lock window that has the focus; the grab's own key
    // events are the keys meant for no window of the lock's.
    const std::uint32_t keyEvents =
        XCB_INPUT_XI_EVENT_MASK_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_KEY_RELEASE;
    std::vector<xcb_input_xi_grab_device_cookie_t> keyboardCookies;
    for (const std::uint16_t keyboard : keyboards_) {
        // All keyboard grabs and the pointer grab go out before any reply is read; each asks for
        // key presses and releases with owner events on.
        keyboardCookies.push_back(xcb_input_xi_grab_device(
            connection, root, XCB_CURRENT_TIME, XCB_NONE, keyboard, XCB_INPUT_GRAB_MODE_22_ASYNC,
            XCB_INPUT_GRAB_MODE_22_ASYNC, 1, 1, &keyEvents));
    }
    auto pointerCookie = xcb_grab_pointer(
        connection, 1, root,
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    if (!keyboardCookies.empty()) {
        // Truncated to 16 bits like an event's sequence field; the filter drops grab focus events
        // whose sequence equals it.
        grabSequence_ = static_cast<std::uint16_t>(keyboardCookies.back().sequence);
    }
    // Installed once, on the first grab, so repeated Grab calls do not add the filter twice.
    if (!grabbed_) QCoreApplication::instance()->installNativeEventFilter(this);
    grabbed_ = true;
    // No master keyboard found means the keyboard counts as failed; otherwise each reply is folded
    // in with Weaker.
    GrabResult keyboard = keyboardCookies.empty() ? GrabResult::kFailed : GrabResult::kHeld;
    for (const auto cookie : keyboardCookies) {
        const auto reply = Own(xcb_input_xi_grab_device_reply(connection, cookie, nullptr));
        keyboard = Weaker(keyboard, ResultOf(reply ? &reply->status : nullptr));
    }
    const auto pointer = Own(xcb_grab_pointer_reply(connection, pointerCookie, nullptr));
    return {keyboard, ResultOf(pointer ? &pointer->status : nullptr)};
}

void X11InputGrab::Release() {
    if (!grabbed_) return;
    grabbed_ = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (xcb_connection_t* connection = QtX11Connection()) {
        // Ungrabs the keyboards listed at the latest Grab, not a fresh list.
        for (const std::uint16_t keyboard : keyboards_) {
            xcb_input_xi_ungrab_device(connection, XCB_CURRENT_TIME, keyboard);
        }
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

bool X11InputGrab::ForwardRootKey(const void* message) const {
    xcb_connection_t* connection = QtX11Connection();
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    // Only XInput key presses and releases on the root are forwarded, and only while a key window
    // is set.
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(connection, &xcb_input_id);
    if (input == nullptr || generic->extension != input->major_opcode ||
        (generic->event_type != XCB_INPUT_KEY_PRESS &&
         generic->event_type != XCB_INPUT_KEY_RELEASE)) {
        return false;
    }
    const auto* key = static_cast<const xcb_input_key_press_event_t*>(message);
    if (key->event != root_ || keyWindow_ == XCB_NONE) return false;
    // The core event the key window would have had with the focus; the toolkit hands it on to
    // its own focus window.
    xcb_key_press_event_t forwarded{};
    forwarded.response_type =
        generic->event_type == XCB_INPUT_KEY_PRESS ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    forwarded.detail = static_cast<xcb_keycode_t>(key->detail);
    forwarded.time = key->time;
    forwarded.root = key->root;
    forwarded.event = keyWindow_;
    forwarded.child = forwardMark_;
    // XInput coordinates are 16.16 fixed point; the shift keeps the whole part, so 0x00640000
    // becomes 100. The event coordinates simply repeat the root ones.
    forwarded.root_x = static_cast<std::int16_t>(key->root_x >> 16);
    forwarded.root_y = static_cast<std::int16_t>(key->root_y >> 16);
    forwarded.event_x = forwarded.root_x;
    forwarded.event_y = forwarded.root_y;
    // Core state holds the modifiers in the low 8 bits and the keyboard group in bits 13 and 14,
    // so group 1 adds 0x2000.
    forwarded.state = static_cast<std::uint16_t>((key->mods.effective & 0xff) |
                                                 ((key->group.effective & 0x3) << 13));
    forwarded.same_screen = 1;
    // With an empty event mask the server delivers a sent event to the client that created the
    // window, and marks it with the 0x80 sent-event bit.
    xcb_send_event(connection, 0, keyWindow_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&forwarded));
    xcb_flush(connection);
    return true;
}

std::uint32_t X11InputGrab::NewForwardMark() {
    std::random_device random;
    // A 32-bit value from random_device that tells this object's forwarded key events apart.
    return random();
}

bool X11InputGrab::IsOwnForward(const void* message) const {
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    const std::uint8_t type = key->response_type & ~0x80;
    // Matches only sent key presses or releases whose child field carries this object's mark.
    return (key->response_type & 0x80) != 0 &&
           (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) &&
           key->child == forwardMark_;
}

bool X11InputGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & ~0x80;
    // Extension events go to ForwardRootKey, which consumes a key only when it forwarded it.
    if (type == XCB_GE_GENERIC) return ForwardRootKey(message);
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) return false;
    // Focus in and out events share their layout.
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
    // True swallows focus events from the grab's own request, so the toolkit never sees the lock
    // window lose its focus to the grab.
    return focus->mode == XCB_NOTIFY_MODE_GRAB && focus->sequence == grabSequence_;
}

}  // namespace ostrel
