/*
 * Registers hot keys as passive key grabs on the root window and turns matching key presses into
 * calls of the pressed handler. Add only stores a combination; Activate resolves its key code and
 * NumLock bit from the server's current mappings and grabs every modifier variant from
 * GrabModifierVariants, keeping the grab only when all of them succeed. The native event filter,
 * installed for the object's whole life, matches key presses on the root against the registered
 * grabs after HotKeyModifiersOf has normalised their state. Clear and the destructor give the
 * grabs back with the same variants.
 */
#include "platform/linux/x11_hot_keys.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "core/workstation/process/tray_hot_key.h"
#include "platform/linux/x11_connection.h"

namespace ostrel {

namespace {

// xcb replies and errors are allocated with malloc, so they are released with free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The first key code whose mapping holds the key symbol; 0 when none does.
std::uint8_t KeycodeOf(xcb_connection_t* connection, std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Covers every key code from min to max inclusive: with 8 and 255 that is 248 codes.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr));
    if (!mapping) return 0;
    // The mapping is one row per key code with keysyms_per_keycode columns, so key code min+code
    // starts at index code*perCode; the lowest matching key code wins.
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int column = 0; column < perCode; ++column) {
            if (symbols[code * perCode + column] == keysym) {
                return static_cast<std::uint8_t>(setup->min_keycode + code);
            }
        }
    }
    return 0;
}

// The modifier bit that NumLock sets; 0 when no modifier carries it.
std::uint16_t NumLockMask(xcb_connection_t* connection) {
    const std::uint8_t numLock = KeycodeOf(connection, kKeysymNumLock);
    if (numLock == 0) return 0;
    Reply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!mapping) return 0;
    // Eight rows, one per modifier bit (Shift, Lock, Control, Mod1 to Mod5), each with
    // keycodes_per_modifier slots; the row index is the bit, so NumLock found in row 4 gives 1<<4
    // = 0x10.
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            if (codes[modifier * perModifier + i] == numLock) {
                return static_cast<std::uint16_t>(1 << modifier);
            }
        }
    }
    return 0;
}

}  // namespace

X11HotKeys::X11HotKeys(Trace trace) : trace_(std::move(trace)) {
    // Installed here and removed only in the destructor, after Clear, so presses are looked at as
    // long as the object lives.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys() {
    Clear();
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11HotKeys::Clear() {
    for (const Grab& grab : grabs_) Ungrab(grab);
    grabs_.clear();
    // Ungrab requests are only buffered, so they are flushed to reach the server now.
    if (xcb_connection_t* connection = QtX11Connection()) xcb_flush(connection);
}

void X11HotKeys::Add(const NumberedHotKey& hotKey) {
    grabs_.push_back({hotKey});
}

// Grabs already registered are skipped, so a later call only retries the ones that failed; the
// root and NumLock mask are read again each time.
void X11HotKeys::Activate() {
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr) {
        trace_("hot keys: no X display");
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    numLockMask_ = NumLockMask(connection);
    for (Grab& grab : grabs_) {
        if (grab.registered) continue;
        grab.keycode = KeycodeOf(connection, grab.hotKey.combination.keysym);
        // Key code 0 means no key of the current mapping carries the symbol, and then no grab is
        // tried.
        grab.registered = grab.keycode != 0 && GrabAll(grab);
        if (!grab.registered) {
            trace_("hot key " + std::to_string(grab.hotKey.number) + " not registered");
        }
    }
    xcb_flush(connection);
}

bool X11HotKeys::GrabAll(Grab& grab) {
    xcb_connection_t* connection = QtX11Connection();
    const auto variants = GrabModifierVariants(grab.hotKey.combination.modifiers, numLockMask_);
    // All variants are sent before any is checked, so the checks wait on one round trip rather
    // than one per variant.
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint16_t modifiers : variants) {
        // Events go to the root window even while one of this program's windows has the pointer.
        cookies.push_back(xcb_grab_key_checked(connection, 0, root_, modifiers, grab.keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    bool all = true;
    for (const xcb_void_cookie_t cookie : cookies) {
        // The error is fetched before the && runs, so every cookie is checked even after a
        // failure.
        Reply<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
        all = all && !error;
    }
    // Part of the combination held elsewhere: none of it counts as ours.
    if (!all) Ungrab(grab);
    return all;
}

void X11HotKeys::Ungrab(const Grab& grab) {
    xcb_connection_t* connection = QtX11Connection();
    if (connection == nullptr || grab.keycode == 0) return;
    // The variants are rebuilt from the current NumLock mask, which must match the mask the grabs
    // were made with.
    for (const std::uint16_t modifiers :
         GrabModifierVariants(grab.hotKey.combination.modifiers, numLockMask_)) {
        xcb_ungrab_key(connection, grab.keycode, root_, modifiers);
    }
}

// The first entry with the number decides; a number never added reads as not registered.
bool X11HotKeys::Registered(int number) const {
    for (const Grab& grab : grabs_) {
        if (grab.hotKey.number == number) return grab.registered;
    }
    return false;
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking with 0x7f drops the sent-event bit, so a synthetic key press on the root is matched
    // as well.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->event != root_) return false;
    const std::uint16_t modifiers = HotKeyModifiersOf(key->state, numLockMask_);
    for (const Grab& grab : grabs_) {
        if (grab.registered && grab.keycode == key->detail &&
            grab.hotKey.combination.modifiers == modifiers) {
            if (pressed_) pressed_(grab.hotKey.number);
            // Returning true keeps the matched press from the toolkit, even when no handler is
            // set.
            return true;
        }
    }
    return false;
}

}  // namespace ostrel
