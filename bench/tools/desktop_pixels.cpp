// Looks at the screen every 5 ms and counts the looks at which any pixel of the desktop shows,
// the desktop being painted in one colour (the root window's, e.g. `xsetroot -solid`).
// Usage: desktop_pixels COLOUR SECONDS   (COLOUR as rrggbb, on the display in $DISPLAY)
// Each look reads nine rows across the whole screen; the figures are the share of looks that
// saw the desktop and how long each stretch of such looks lasted (median and longest).
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 9;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool DesktopShows(xcb_connection_t* connection, const xcb_screen_t& screen, std::uint32_t rgb) {
    std::vector<xcb_get_image_cookie_t> cookies;
    for (int row = 0; row < kRows; ++row) {
        const int y = (screen.height_in_pixels - 1) * row / (kRows - 1);
        cookies.push_back(xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, 0,
                                        static_cast<std::int16_t>(y), screen.width_in_pixels, 1,
                                        ~0u));
    }
    bool shows = false;
    for (const xcb_get_image_cookie_t cookie : cookies) {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> image(
            xcb_get_image_reply(connection, cookie, nullptr), &free);
        if (image == nullptr) continue;
        const std::uint8_t* data = xcb_get_image_data(image.get());
        const int length = xcb_get_image_data_length(image.get());
        for (int i = 0; i + 3 < length && !shows; i += 4) {  // B G R x
            shows = (static_cast<std::uint32_t>(data[i + 2]) << 16 |
                     static_cast<std::uint32_t>(data[i + 1]) << 8 | data[i]) == rgb;
        }
    }
    return shows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RRGGBB SECONDS\n", argv[0]);
        return 2;
    }
    const auto rgb = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 16));
    const double seconds = std::atof(argv[2]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const Clock::time_point start = Clock::now();
    int looks = 0;
    int seen = 0;
    double since = -1;
    double last = 0;
    std::vector<double> stretches;
    while (MsSince(start) < seconds * 1000) {
        const bool shows = DesktopShows(connection, screen, rgb);
        const double now = MsSince(start);
        ++looks;
        if (shows) {
            ++seen;
            if (since < 0) since = now;
            last = now;
        } else if (since >= 0) {
            stretches.push_back(now - since);  // until the first look without it
            since = -1;
        }
        usleep(5000);
    }
    if (since >= 0) stretches.push_back(last - since + 5);
    std::sort(stretches.begin(), stretches.end());
    std::printf("desktop at %.1f%% of %d looks, %zu times, median %.0f ms, longest %.0f ms\n",
                100.0 * seen / std::max(looks, 1), looks, stretches.size(),
                stretches.empty() ? 0.0 : stretches[stretches.size() / 2],
                stretches.empty() ? 0.0 : stretches.back());
    return 0;
}
