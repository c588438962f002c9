// How long the keyboard is free when a locked agent dies under its lock keeper.
//   keeper_gap AGENT_PID   (on the display in $DISPLAY, the agent holding the keyboard)
// Sends the agent SIGKILL and asks for the keyboard as fast as it can for the next 2 s, letting
// go at once whenever it gets it; prints how long after the kill the first and the last grab
// succeeded and how many did. No grab won: the keyboard was never free.
#include <signal.h>
#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool Grab(xcb_connection_t* connection, xcb_window_t root) {
    xcb_grab_keyboard_reply_t* reply =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    const bool won = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (won) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    return won;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: keeper_gap AGENT_PID\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (Grab(connection, root)) {
        std::fprintf(stderr, "the keyboard is free before the kill\n");
        return 2;
    }
    const Clock::time_point killed = Clock::now();
    if (kill(static_cast<pid_t>(std::atol(argv[1])), SIGKILL) != 0) return 2;
    double first = -1;
    double last = -1;
    int won = 0;
    while (MsSince(killed) < 2000) {
        if (!Grab(connection, root)) continue;
        const double at = MsSince(killed);
        if (first < 0) first = at;
        last = at;
        ++won;
    }
    if (won == 0) {
        std::printf("keyboard never free after the kill\n");
    } else {
        std::printf("keyboard free from %.2f to %.2f ms after the kill (%.2f ms, %d grabs won)\n",
                    first, last, last - first, won);
    }
    xcb_disconnect(connection);
    return 0;
}
