// A test window and stacking checks for the lock's integration tests, on plain xcb.
//   window_probe open TITLE [override] [above] [dock] [class NAME] [stubborn] [fill RRGGBB]
//                    [at X Y]
//       maps a window (override-redirect, kept above by the window manager, or a panel), prints
//       its id and stays until closed; a stubborn one ignores close requests; a filled one shows
//       that colour; the place asked for is 20, 20 unless given
//   window_probe above LOWER UPPER   exit 0 when UPPER's top-level window is above LOWER's
//   window_probe ontop WINDOW        exit 0 when no mapped window above WINDOW's top-level window
//       overlaps it
//   window_probe grabbed             exit 0 when another client holds the keyboard
//   window_probe keyboards           prints how many of the master keyboards another client
//       holds; exit 0 when it holds all
//   window_probe focused WINDOW      exit 0 when WINDOW has the keyboard focus
//   window_probe colour R G B        prints how many pixels of the screen have exactly this colour
//       (24-bit depth)
//   window_probe covered             with the server held still: exit 0 when another client
//       holds the keyboard and a window covers the whole screen, 3 when the keyboard is held
//       with nothing covering the screen, 1 when the keyboard is free
//   window_probe uncovered           with the server held still: exit 0 when the keyboard is free
//       and no window covers the whole screen
//   window_probe covering            prints how many mapped windows cover the whole screen
// As another program of the same user attacking the lock (TITLE names the lock's window):
//   window_probe attack HOW TITLE SECONDS [PAUSE_MS]   every PAUSE_MS (default 10) for SECONDS
//       unmaps, destroys, moves, resizes, lowers, shapes or reparents (HOW) the window titled TITLE
//   window_probe send TITLE TEXT         sends the keys of TEXT (letters and digits) to the
//       window titled TITLE with XSendEvent, each pressed and released
//   window_probe sample TITLE SECONDS    with the server held still at each look, every 5 ms:
//       prints the share of looks at which TITLE's window covered the screen (viewable, child of
//       the root, full screen, unshaped, no other window above it), the longest stretch with the
//       keyboard free (ms) and how long the window stayed away after the first attack (ms)
//   window_probe watch R G B SECONDS     with the server held still at each look, every 5 ms:
//       prints how many looks saw pixels of this colour (the desktop's), the most seen at once,
//       and the longest stretch from a look that saw the keyboard free to the last of the looks
//       in a row that did (ms)
//   window_probe steal SECONDS           tries to grab the keyboard as fast as it can; prints the
//       grabs won and exits 1 when it won any
//   window_probe hold SECONDS            holds the keyboard for SECONDS (exit 1 if it cannot),
//       lets go and prints the ms until another client holds it
//   window_probe firstcover TITLE SECONDS  waits for the screen to be uncovered, then for TITLE's
//       window ("-": any window) to cover it; exit 0 when the keyboard was held at that first
//       look, 1 when free, 2 when that did not happen within SECONDS
//   window_probe restack TITLE RUNS      maps an override-redirect window above TITLE's window
//       RUNS times; prints the median and the largest ms until it is below again
#include <unistd.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

xcb_connection_t* connection = nullptr;
xcb_window_t root = XCB_NONE;

xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format,
                 const void* data, std::uint32_t count) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format, count,
                        data);
}

int Open(int argc, char** argv) {
    const std::string title = argv[2];
    bool overrideRedirect = false;
    bool above = false;
    bool stubborn = false;
    bool dock = false;
    std::string className = "Window_probe";
    std::uint32_t fill = 0;
    bool filled = false;
    std::int16_t x = 20;
    std::int16_t y = 20;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "override") overrideRedirect = true;
        if (option == "above") above = true;
        if (option == "stubborn") stubborn = true;
        if (option == "dock") dock = true;
        if (option == "class" && i + 1 < argc) className = argv[++i];
        if (option == "fill" && i + 1 < argc) {
            fill = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 16));
            filled = true;
        }
        if (option == "at" && i + 2 < argc) {
            x = static_cast<std::int16_t>(std::atoi(argv[++i]));
            y = static_cast<std::int16_t>(std::atoi(argv[++i]));
        }
    }
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {fill, overrideRedirect ? 1u : 0u,
                                    XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, x, y, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      (filled ? std::uint32_t{XCB_CW_BACK_PIXEL} : 0u) | XCB_CW_OVERRIDE_REDIRECT |
                          XCB_CW_EVENT_MASK,
                      filled ? values : values + 1);
    SetProperty(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.data(), title.size());
    SetProperty(window, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8, title.data(), title.size());
    const std::string wmClass = "window_probe" + std::string(1, '\0') + className + '\0';
    SetProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.data(), wmClass.size());
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    SetProperty(window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, &pid, 1);
    const xcb_atom_t deleteWindow = Atom("WM_DELETE_WINDOW");
    SetProperty(window, Atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, &deleteWindow, 1);
    if (above) {
        const xcb_atom_t state = Atom("_NET_WM_STATE_ABOVE");
        SetProperty(window, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, &state, 1);
    }
    if (dock) {
        const xcb_atom_t type = Atom("_NET_WM_WINDOW_TYPE_DOCK");
        SetProperty(window, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, &type, 1);
    }
    xcb_map_window(connection, window);
    const std::uint32_t top = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &top);
    xcb_flush(connection);
    std::printf("%u\n", window);
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const bool closing =
            (event->response_type & ~0x80) == XCB_CLIENT_MESSAGE &&
            reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == deleteWindow;
        std::free(event);
        if (closing && !stubborn) return 0;
    }
    return 0;
}

// The window's ancestor that is a child of the root window.
xcb_window_t TopLevel(xcb_window_t window) {
    for (;;) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (tree == nullptr) return XCB_NONE;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_NONE) return window;
        window = parent;
    }
}

// The root's children, bottom first; none when the tree cannot be read.
std::vector<xcb_window_t> RootChildren() {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (tree == nullptr) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree);
    std::vector<xcb_window_t> windows(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return windows;
}

int Above(const char* lowerText, const char* upperText) {
    const xcb_window_t lower = TopLevel(std::strtoul(lowerText, nullptr, 0));
    const xcb_window_t upper = TopLevel(std::strtoul(upperText, nullptr, 0));
    const std::vector<xcb_window_t> stack = RootChildren();
    int lowerAt = -1;
    int upperAt = -1;
    for (int i = 0; i < static_cast<int>(stack.size()); ++i) {
        if (stack[i] == lower) lowerAt = i;
        if (stack[i] == upper) upperAt = i;
    }
    if (lowerAt < 0 || upperAt < 0) return 2;
    return upperAt > lowerAt ? 0 : 1;
}

struct Rect {
    int left, top, right, bottom;
};

// The window's outer rectangle on the screen, nothing for an unmapped or gone one.
bool ViewableRect(xcb_window_t window, Rect& rect) {
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    if (!viewable) return false;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry == nullptr) return false;
    const int border = 2 * geometry->border_width;
    rect = {geometry->x, geometry->y, geometry->x + geometry->width + border,
            geometry->y + geometry->height + border};
    std::free(geometry);
    return true;
}

int OnTop(const char* windowText) {
    const xcb_window_t window = TopLevel(std::strtoul(windowText, nullptr, 0));
    const std::vector<xcb_window_t> stack = RootChildren();
    auto at = std::find(stack.begin(), stack.end(), window);
    Rect own{};
    if (at == stack.end() || !ViewableRect(window, own)) return 2;
    for (++at; at != stack.end(); ++at) {
        Rect other{};
        if (!ViewableRect(*at, other)) continue;
        if (other.left < own.right && own.left < other.right && other.top < own.bottom &&
            own.top < other.bottom) {
            std::printf("covered by window %u\n", *at);
            return 1;
        }
    }
    return 0;
}

int Focused(const char* windowText) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool focused = reply != nullptr && reply->focus == std::strtoul(windowText, nullptr, 0);
    std::free(reply);
    return focused ? 0 : 1;
}

// How many pixels of the screen have exactly this colour; -1 when the image cannot be read.
long ColourPixels(int red, int green, int blue) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0,
                                          screen->width_in_pixels, screen->height_in_pixels, ~0u),
                            nullptr);
    if (image == nullptr) return -1;
    const std::uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    long count = 0;
    for (int i = 0; i + 3 < length; i += 4) {  // B G R x
        if (data[i] == blue && data[i + 1] == green && data[i + 2] == red) ++count;
    }
    std::free(image);
    return count;
}

int CountColour(int red, int green, int blue) {
    const long count = ColourPixels(red, green, blue);
    if (count < 0) return 1;
    std::printf("%ld\n", count);
    return 0;
}

int Grabbed() {
    xcb_grab_keyboard_reply_t* reply =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    const bool taken = reply != nullptr && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    std::free(reply);
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return taken ? 0 : 1;
}

int KeyboardsHeld() {
    free(xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2),
                                          nullptr));
    xcb_input_xi_query_device_reply_t* devices = xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL_MASTER), nullptr);
    if (devices == nullptr) return 2;
    int keyboards = 0;
    int held = 0;
    for (auto it = xcb_input_xi_query_device_infos_iterator(devices); it.rem != 0;
         xcb_input_xi_device_info_next(&it)) {
        if (it.data->type != XCB_INPUT_DEVICE_TYPE_MASTER_KEYBOARD) continue;
        ++keyboards;
        const std::uint32_t mask = XCB_INPUT_XI_EVENT_MASK_KEY_PRESS;
        xcb_input_xi_grab_device_reply_t* reply = xcb_input_xi_grab_device_reply(
            connection,
            xcb_input_xi_grab_device(connection, root, XCB_CURRENT_TIME, XCB_NONE,
                                     it.data->deviceid, XCB_INPUT_GRAB_MODE_22_ASYNC,
                                     XCB_INPUT_GRAB_MODE_22_ASYNC, 0, 1, &mask),
            nullptr);
        if (reply != nullptr && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED) ++held;
        if (reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS) {
            xcb_input_xi_ungrab_device(connection, XCB_CURRENT_TIME, it.data->deviceid);
        }
        std::free(reply);
    }
    std::free(devices);
    xcb_flush(connection);
    std::printf("%d of %d keyboards held\n", held, keyboards);
    return held == keyboards ? 0 : 1;
}

// The mapped top-level windows over the whole screen.
int CoveringWindows() {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::vector<xcb_window_t> windows = RootChildren();
    int covering = 0;
    for (const xcb_window_t window : windows) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (attributes != nullptr && geometry != nullptr &&
            attributes->map_state == XCB_MAP_STATE_VIEWABLE && geometry->x <= 0 &&
            geometry->y <= 0 && geometry->x + geometry->width >= screen->width_in_pixels &&
            geometry->y + geometry->height >= screen->height_in_pixels) {
            ++covering;
        }
        std::free(attributes);
        std::free(geometry);
    }
    return covering;
}

bool ScreenCovered() {
    return CoveringWindows() > 0;
}

int Covered() {
    xcb_grab_server(connection);
    const int result = Grabbed() != 0 ? 1 : ScreenCovered() ? 0 : 3;
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    return result;
}

int Uncovered() {
    xcb_grab_server(connection);
    const bool uncovered = Grabbed() != 0 && !ScreenCovered();
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    return uncovered ? 0 : 1;
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Title(xcb_window_t window) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               nullptr);
    std::string title;
    if (reply != nullptr) {
        title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return title;
}

// The window with the title among the root's children and the children of those (a reparented
// window sits one level down); XCB_NONE when there is none.
xcb_window_t FindWindow(const std::string& title) {
    for (const xcb_window_t window : RootChildren()) {
        if (Title(window) == title) return window;
    }
    for (const xcb_window_t top : RootChildren()) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr);
        if (tree == nullptr) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            if (Title(children[i]) == title) {
                const xcb_window_t found = children[i];
                std::free(tree);
                return found;
            }
        }
        std::free(tree);
    }
    return XCB_NONE;
}

// With the server held still: the titled window is a viewable, unshaped child of the root over
// the whole screen with no mapped window above it.
bool CoversScreen(const std::string& title) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::vector<xcb_window_t> stack = RootChildren();
    for (auto at = stack.rbegin(); at != stack.rend(); ++at) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, *at), nullptr);
        const bool viewable =
            attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable) continue;
        // The topmost mapped window must be the lock's.
        if (title != "-" && Title(*at) != title) return false;
        xcb_get_geometry_reply_t* g =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, *at), nullptr);
        const bool full = g != nullptr && g->x <= 0 && g->y <= 0 &&
                          g->x + g->width >= screen->width_in_pixels &&
                          g->y + g->height >= screen->height_in_pixels;
        std::free(g);
        xcb_shape_query_extents_reply_t* shape = xcb_shape_query_extents_reply(
            connection, xcb_shape_query_extents(connection, *at), nullptr);
        const bool shaped = shape != nullptr && (shape->bounding_shaped || shape->clip_shaped);
        std::free(shape);
        return full && !shaped;
    }
    return false;
}

void Pause(int ms) {
    usleep(static_cast<useconds_t>(ms) * 1000);
}

int Attack(const std::string& how, const std::string& title, double seconds, int pauseMs) {
    const Clock::time_point start = Clock::now();
    xcb_window_t holder = XCB_NONE;
    if (how == "reparent") {
        holder = xcb_generate_id(connection);
        const std::uint32_t values[] = {1};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, holder, root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT, values);
    }
    int attacks = 0;
    while (MsSince(start) < seconds * 1000) {
        const xcb_window_t window = FindWindow(title);
        if (window != XCB_NONE) {
            if (how == "unmap") {
                xcb_unmap_window(connection, window);
            } else if (how == "destroy") {
                xcb_destroy_window(connection, window);
            } else if (how == "move") {
                const std::uint32_t to[] = {5000, 5000};
                xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                                     to);
            } else if (how == "lower") {
                const std::uint32_t to[] = {XCB_STACK_MODE_BELOW};
                xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, to);
            } else if (how == "resize") {
                const std::uint32_t to[] = {1, 1};
                xcb_configure_window(connection, window,
                                     XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, to);
            } else if (how == "shape") {
                xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                                     XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0, nullptr);
            } else if (how == "reparent") {
                xcb_reparent_window(connection, window, holder, 0, 0);
            } else {
                return 2;
            }
            ++attacks;
        }
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        Pause(pauseMs);
    }
    std::printf("%d attacks\n", attacks);
    return 0;
}

// The keycode whose first keysym is the character (Latin-1 keysyms are the characters).
xcb_keycode_t KeycodeOf(char c) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    if (mapping == nullptr) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    xcb_keycode_t found = 0;
    for (int i = 0; i < count && found == 0; ++i) {
        if (keysyms[i * mapping->keysyms_per_keycode] == static_cast<xcb_keysym_t>(c)) {
            found = static_cast<xcb_keycode_t>(setup->min_keycode + i);
        }
    }
    std::free(mapping);
    return found;
}

int Send(const std::string& title, const std::string& text) {
    const xcb_window_t window = FindWindow(title);
    if (window == XCB_NONE) return 2;
    for (const char c : text) {
        const xcb_keycode_t keycode = KeycodeOf(c);
        if (keycode == 0) return 2;
        for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
            xcb_key_press_event_t event{};
            event.response_type = type;
            event.detail = keycode;
            event.root = root;
            event.event = window;
            event.same_screen = 1;
            xcb_send_event(connection, 1, window,
                           type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS
                                                 : XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&event));
        }
    }
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return 0;
}

int Sample(const std::string& title, double seconds) {
    const Clock::time_point start = Clock::now();
    int looks = 0;
    int covered = 0;
    double freeSince = -1;
    double longestFree = 0;
    double awaySince = -1;
    double firstAway = -1;  // how long the first loss lasted
    while (MsSince(start) < seconds * 1000) {
        xcb_grab_server(connection);
        const bool isCovered = CoversScreen(title);
        const bool keyboardFree = Grabbed() != 0;
        xcb_ungrab_server(connection);
        xcb_flush(connection);
        const double now = MsSince(start);
        ++looks;
        if (isCovered) {
            ++covered;
            if (awaySince >= 0 && firstAway < 0) firstAway = now - awaySince;
            if (firstAway < 0) awaySince = -1;
        } else if (awaySince < 0) {
            awaySince = now;
        }
        if (keyboardFree) {
            if (freeSince < 0) freeSince = now;
            longestFree = std::max(longestFree, now - freeSince);
        } else {
            freeSince = -1;
        }
        Pause(5);
    }
    std::printf("covered %.1f%% of %d looks, keyboard free at most %.0f ms, first loss ",
                100.0 * covered / std::max(looks, 1), looks, longestFree);
    if (firstAway < 0) {
        std::printf("too short to see\n");
    } else {
        std::printf("%.0f ms\n", firstAway);
    }
    return 0;
}

int Watch(int red, int green, int blue, double seconds) {
    const Clock::time_point start = Clock::now();
    int looks = 0;
    int desktopLooks = 0;
    long mostPixels = 0;
    double freeSince = -1;
    double longestFree = 0;
    while (MsSince(start) < seconds * 1000) {
        const double at = MsSince(start);
        xcb_grab_server(connection);
        const bool keyboardFree = Grabbed() != 0;
        const long pixels = ColourPixels(red, green, blue);
        xcb_ungrab_server(connection);
        xcb_flush(connection);
        ++looks;
        if (pixels != 0) ++desktopLooks;
        mostPixels = std::max(mostPixels, pixels);
        // From the first look that saw it free to the last.
        if (keyboardFree) {
            if (freeSince < 0) freeSince = at;
            longestFree = std::max(longestFree, at - freeSince);
        } else {
            freeSince = -1;
        }
        Pause(std::max(0, 5 - static_cast<int>(MsSince(start) - at)));
    }
    std::printf("%d looks, desktop in %d (at most %ld pixels), keyboard free at most %.0f ms\n",
                looks, desktopLooks, mostPixels, longestFree);
    return 0;
}

xcb_grab_status_t TryGrab() {
    xcb_grab_keyboard_reply_t* reply =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    const auto status = reply != nullptr ? static_cast<xcb_grab_status_t>(reply->status)
                                         : XCB_GRAB_STATUS_INVALID_TIME;
    std::free(reply);
    return status;
}

int Steal(double seconds) {
    const Clock::time_point start = Clock::now();
    int won = 0;
    while (MsSince(start) < seconds * 1000) {
        if (TryGrab() == XCB_GRAB_STATUS_SUCCESS) {
            ++won;
            xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
            xcb_flush(connection);
        }
    }
    std::printf("%d grabs won\n", won);
    return won == 0 ? 0 : 1;
}

int Hold(double seconds) {
    if (TryGrab() != XCB_GRAB_STATUS_SUCCESS) return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    Pause(static_cast<int>(seconds * 1000));
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const Clock::time_point released = Clock::now();
    // Looks rarely and lets go at once, so as not to stand in the way of the grab it waits for.
    while (MsSince(released) < 5000) {
        if (TryGrab() == XCB_GRAB_STATUS_ALREADY_GRABBED) {
            std::printf("taken after %.0f ms\n", MsSince(released));
            return 0;
        }
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
        Pause(10);
    }
    std::printf("not taken within 5000 ms\n");
    return 1;
}

int FirstCover(const std::string& title, double seconds) {
    const Clock::time_point start = Clock::now();
    bool uncoveredSeen = false;
    while (MsSince(start) < seconds * 1000) {
        xcb_grab_server(connection);
        const bool covered = CoversScreen(title);
        const bool held = covered && Grabbed() == 0;
        xcb_ungrab_server(connection);
        xcb_flush(connection);
        if (covered && uncoveredSeen) return held ? 0 : 1;
        uncoveredSeen = uncoveredSeen || !covered;
        Pause(1);
    }
    return 2;
}

int Restack(const std::string& title, int runs) {
    const xcb_window_t lock = FindWindow(title);
    if (lock == XCB_NONE) return 2;
    std::vector<double> latencies;
    for (int run = 0; run < runs; ++run) {
        const xcb_window_t window = xcb_generate_id(connection);
        const std::uint32_t values[] = {1};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection, window);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        const Clock::time_point mapped = Clock::now();
        double latency = -1;
        while (MsSince(mapped) < 2000) {
            const std::vector<xcb_window_t> stack = RootChildren();
            const auto lockAt = std::find(stack.begin(), stack.end(), lock);
            const auto windowAt = std::find(stack.begin(), stack.end(), window);
            if (lockAt != stack.end() && windowAt != stack.end() && lockAt > windowAt) {
                latency = MsSince(mapped);
                break;
            }
            usleep(200);
        }
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
        if (latency < 0) {
            std::printf("run %d: still above the lock after 2000 ms\n", run);
            return 1;
        }
        latencies.push_back(latency);
        Pause(100);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("median %.1f ms, largest %.1f ms\n", latencies[latencies.size() / 2],
                latencies.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 2;
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "open" && argc > 2) return Open(argc, argv);
    if (command == "above" && argc == 4) return Above(argv[2], argv[3]);
    if (command == "ontop" && argc == 3) return OnTop(argv[2]);
    if (command == "grabbed") return Grabbed();
    if (command == "colour" && argc == 5) {
        return CountColour(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (command == "keyboards") return KeyboardsHeld();
    if (command == "focused" && argc == 3) return Focused(argv[2]);
    if (command == "covered") return Covered();
    if (command == "uncovered") return Uncovered();
    if (command == "attack" && argc >= 5) {
        return Attack(argv[2], argv[3], std::atof(argv[4]), argc > 5 ? std::atoi(argv[5]) : 10);
    }
    if (command == "sample" && argc == 4) return Sample(argv[2], std::atof(argv[3]));
    if (command == "send" && argc == 4) return Send(argv[2], argv[3]);
    if (command == "watch" && argc == 6) {
        return Watch(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                     std::atof(argv[5]));
    }
    if (command == "steal" && argc == 3) return Steal(std::atof(argv[2]));
    if (command == "hold" && argc == 3) return Hold(std::atof(argv[2]));
    if (command == "firstcover" && argc == 4) return FirstCover(argv[2], std::atof(argv[3]));
    if (command == "restack" && argc == 4) return Restack(argv[2], std::atoi(argv[3]));
    if (command == "covering") {
        std::printf("%d\n", CoveringWindows());
        return 0;
    }
    std::fprintf(
        stderr,
        "usage: window_probe open TITLE [options] | above LOWER UPPER | ontop WINDOW | grabbed | "
        "keyboards | "
        "focused WINDOW | covered | uncovered | covering | attack HOW TITLE SECONDS [PAUSE_MS] | "
        "send TITLE TEXT | sample TITLE SECONDS | watch R G B SECONDS | steal SECONDS | "
        "hold SECONDS | firstcover TITLE SECONDS | "
        "restack TITLE RUNS\n");
    return 2;
}
