// How long the keyboard is free when a locked agent dies under its lock keeper.
//   keeper_gap AGENT_PID   (on the display in $DISPLAY, the agent holding the keyboard)
// Sends the agent SIGKILL and looks whether the keyboard is free as often as it can for the next
// 2 s (each look with the server held still: it never keeps another client from grabbing); prints
// each stretch of looks that saw the keyboard free: when after the kill, and how long until a
// look saw it held again.
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// True when the keyboard is free. The server is held still while the look grabs and lets go, so
// the look never stands in the way of another client's grab.
bool Free(xcb_connection_t* connection, xcb_window_t root) {
    xcb_grab_server(connection);
    xcb_grab_keyboard_reply_t* reply =
        xcb_grab_keyboard_reply(connection,
                                xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    const bool free = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (free) xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    return free;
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
    if (Free(connection, root)) {
        std::fprintf(stderr, "the keyboard is free before the kill\n");
        return 2;
    }
    const Clock::time_point killed = Clock::now();
    if (kill(static_cast<pid_t>(std::atol(argv[1])), SIGKILL) != 0) return 2;
    // Each stretch of looks in a row that saw the keyboard free: from its first look to the
    // first look after it that saw it held (an upper bound of the gap).
    struct Stretch {
        double from;
        double to;
    };
    std::vector<Stretch> stretches;
    bool wasFree = false;
    int looks = 0;
    while (MsSince(killed) < 2000) {
        ++looks;
        usleep(100);  // room for the other clients between looks
        const bool free = Free(connection, root);
        const double at = MsSince(killed);
        if (free && !wasFree) stretches.push_back({at, at});
        if (!free && wasFree) stretches.back().to = at;
        wasFree = free;
    }
    if (wasFree) stretches.back().to = MsSince(killed);
    std::printf("%d looks; keyboard free", looks);
    if (stretches.empty()) std::printf(" never");
    for (const Stretch& stretch : stretches) {
        std::printf(" at +%.1f ms for %.2f ms;", stretch.from, stretch.to - stretch.from);
    }
    std::printf("\n");
    xcb_disconnect(connection);
    return 0;
}
