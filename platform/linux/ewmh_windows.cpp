/*
 * Reads and changes other clients' windows through an XCB connection, following the EWMH
 * conventions that a window manager publishes on the root window. Property reads go through
 * Cardinals for 32-bit lists and Text for 8-bit strings. Atom names are interned once and cached
 * in atoms_. Requests that the window manager must carry out are sent as client messages to the
 * root by SendToRoot. Direct changes such as configure, map and unmap go straight to the server.
 * Requests are flushed at once, and methods that check for a null connection return empty or do
 * nothing.
 */
#include "platform/linux/ewmh_windows.h"

#include <cstring>

#include "platform/linux/xcb_reply.h"

namespace ostrel {

namespace {

// The get_property length is counted in 32-bit units, so this caps one read at 65536 units, or
// 262144 bytes; anything longer is cut off.
constexpr std::uint32_t kMaxPropertyWords = 1 << 16;
constexpr std::uint32_t kSourceIndication = 2;  // a pager or similar tool asks

}  // namespace

EwmhWindows::EwmhWindows(xcb_connection_t* connection) : connection_(connection) {
    if (connection_ == nullptr) return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    // The root of the first screen in the setup; the EWMH lists are read from it and the client
    // messages are sent to it.
    root_ = xcb_setup_roots_iterator(setup).data->root;
}

xcb_atom_t EwmhWindows::Atom(const char* name) const {
    // Cached per name, including a failed lookup stored as XCB_ATOM_NONE, so each name costs at
    // most one round trip.
    const auto known = atoms_.find(name);
    if (known != atoms_.end()) return known->second;
    // only_if_exists is 0, so the server creates the atom when it does not exist yet.
    auto reply = Own(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    atoms_[name] = atom;
    return atom;
}

std::vector<std::uint32_t> EwmhWindows::Cardinals(xcb_window_t window, const char* property,
                                                  xcb_atom_t type) const {
    if (connection_ == nullptr) return {};
    auto reply = Own(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, Atom(property), type, 0, kMaxPropertyWords),
        nullptr));
    // Only 32-bit data is read; a missing property, or one of another format, gives an empty list.
    if (reply == nullptr || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length comes in bytes, hence the division by 4: 12 bytes give three values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::optional<std::string> EwmhWindows::Text(xcb_window_t window, xcb_atom_t property,
                                             xcb_atom_t type) const {
    auto reply = Own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, kMaxPropertyWords),
        nullptr));
    // A missing property has type NONE, and only 8-bit data counts as text. The string is built
    // from the byte length, so embedded zero bytes are kept, which ClassName relies on.
    if (reply == nullptr || reply->format != 8 || reply->type == XCB_ATOM_NONE) return std::nullopt;
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(text, xcb_get_property_value_length(reply.get()));
}

std::vector<xcb_window_t> EwmhWindows::ClientWindows() const {
    return Cardinals(root_, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
}

bool EwmhWindows::HasClientList() const {
    if (connection_ == nullptr) return false;
    // Asks for zero words: the reply still carries the property's type, which tells whether the
    // list exists even when it is empty.
    auto reply = Own(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, root_, Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 0),
        nullptr));
    return reply != nullptr && reply->type == XCB_ATOM_WINDOW;
}

bool EwmhWindows::Supports(const char* hint) const {
    const xcb_atom_t wanted = Atom(hint);
    for (std::uint32_t atom : Cardinals(root_, "_NET_SUPPORTED", XCB_ATOM_ATOM)) {
        if (atom == wanted) return true;
    }
    return false;
}

std::string EwmhWindows::Title(xcb_window_t window) const {
    if (connection_ == nullptr) return {};
    // The UTF-8 title is tried first; WM_NAME is then read with any type, and its bytes are
    // returned as they come.
    if (auto name = Text(window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"))) return *name;
    return Text(window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY).value_or("");
}

std::string EwmhWindows::ClassName(xcb_window_t window) const {
    if (connection_ == nullptr) return {};
    // Two strings, each ended by a zero byte: the instance name, then the class name.
    const std::string both = Text(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).value_or("");
    // For "gnome-system-monitor\0Gnome-system-monitor\0" the first zero ends the instance name,
    // and the class name runs from there to the next zero, or to the end when there is none.
    const std::size_t end = both.find('\0');
    if (end == std::string::npos) return {};
    const std::string rest = both.substr(end + 1);
    return rest.substr(0, rest.find('\0'));
}

std::optional<pid_t> EwmhWindows::Pid(xcb_window_t window) const {
    const auto values = Cardinals(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    // A pid of 0 is treated as unknown.
    if (values.empty() || values.front() == 0) return std::nullopt;
    return static_cast<pid_t>(values.front());
}

bool EwmhWindows::IsDock(xcb_window_t window) const {
    const xcb_atom_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
    for (std::uint32_t type : Cardinals(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM)) {
        if (type == dock) return true;
    }
    return false;
}

xcb_window_t EwmhWindows::ActiveWindow() const {
    const auto values = Cardinals(root_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    // Only the first value is used.
    return values.empty() ? XCB_NONE : values.front();
}

xcb_window_t EwmhWindows::InputFocus() const {
    if (connection_ == nullptr) return XCB_NONE;
    auto reply =
        Own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return reply != nullptr ? reply->focus : xcb_window_t{XCB_NONE};
}

void EwmhWindows::SendToRoot(xcb_window_t window, const char* message, std::uint32_t data0,
                             std::uint32_t data1, std::uint32_t data2) {
    if (connection_ == nullptr) return;
    // The value initialisation leaves data words 3 and 4 at zero.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(message);
    event.data.data32[0] = data0;
    event.data.data32[1] = data1;
    event.data.data32[2] = data2;
    // Sent to the root with propagate off and the substructure masks, which is how EWMH window
    // managers expect to receive these messages.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

void EwmhWindows::Close(xcb_window_t window) {
    // Data words: timestamp, then source indication.
    SendToRoot(window, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, kSourceIndication);
}

void EwmhWindows::Lower(xcb_window_t window) {
    if (connection_ == nullptr) return;
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    if (Supports("_NET_RESTACK_WINDOW")) {
        // Below with no sibling: the bottom of the window's layer.
        SendToRoot(window, "_NET_RESTACK_WINDOW", kSourceIndication, XCB_NONE, below);
        return;
    }
    // A window manager that redirects the request restacks the window's frame.
    xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_flush(connection_);
}

void EwmhWindows::Activate(xcb_window_t window) {
    // Here the source indication comes first and the timestamp second, as _NET_ACTIVE_WINDOW
    // orders them.
    SendToRoot(window, "_NET_ACTIVE_WINDOW", kSourceIndication, XCB_CURRENT_TIME);
}

void EwmhWindows::KeepAbove(xcb_window_t window) {
    // In _NET_WM_STATE, action 1 adds the state, as opposed to removing or toggling it.
    constexpr std::uint32_t kAdd = 1;
    SendToRoot(window, "_NET_WM_STATE", kAdd, Atom("_NET_WM_STATE_ABOVE"));
}

void EwmhWindows::StackBelow(xcb_window_t window, xcb_window_t sibling) {
    if (connection_ == nullptr) return;
    // Values go in mask-bit order, so the sibling comes before the stack mode.
    const std::uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection_, window,
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection_);
}

xcb_window_t EwmhWindows::ClientOf(xcb_window_t topLevel) const {
    if (connection_ == nullptr) return topLevel;
    const xcb_atom_t state = Atom("WM_STATE");
    // Zero-length read: only the reply's type is looked at, and NONE means the property is absent.
    const auto hasProperty = [this](xcb_window_t window, xcb_atom_t property) {
        auto reply = Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 0),
            nullptr));
        return reply != nullptr && reply->type != XCB_ATOM_NONE;
    };
    // Breadth first: a frame holds the application's window a level or two down.
    std::vector<xcb_window_t> level{topLevel};
    // Looks at four levels at most: the top-level window and three levels of its descendants. For
    // example, a client nested five levels down is never reached, and the top-level window is
    // returned.
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t window : level) {
            if (hasProperty(window, state) || hasProperty(window, XCB_ATOM_WM_CLASS)) return window;
            auto tree = Own(
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
            // A window that has gone gives no tree and is skipped.
            if (tree == nullptr) continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children,
                        children + xcb_query_tree_children_length(tree.get()));
        }
        level = std::move(next);
    }
    return topLevel;
}

bool EwmhWindows::Viewable(xcb_window_t window) const {
    if (connection_ == nullptr) return false;
    auto attributes = Own(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void EwmhWindows::ShowDesktop() {
    // A data0 of 1 turns showing-desktop mode on.
    SendToRoot(root_, "_NET_SHOWING_DESKTOP", 1);
}

void EwmhWindows::Unmap(xcb_window_t window) {
    if (connection_ == nullptr) return;
    xcb_unmap_window(connection_, window);
    xcb_flush(connection_);
}

void EwmhWindows::Map(xcb_window_t window) {
    if (connection_ == nullptr) return;
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
}

}  // namespace ostrel
