#pragma once

#include <cstdint>

#include "core/platform/early_cover.h"

struct xcb_connection_t;

namespace ostrel {

// A plain black window over the whole X screen, shown by a process that is about to lock before
// its toolkit has started, so the desktop is hidden from the first moment. The keyboard and
// pointer are taken before the window is mapped and handed over when the lock takes them.
class X11EarlyCover : public EarlyCover {
public:
    // Connects to the display of $DISPLAY, takes the keyboard and pointer and maps the window;
    // does nothing without a display.
    X11EarlyCover();
    ~X11EarlyCover() override;
    X11EarlyCover(const X11EarlyCover&) = delete;
    X11EarlyCover& operator=(const X11EarlyCover&) = delete;

    bool Shown() const { return window_ != 0; }
    // True when the top-level window is mapped and stacked above the cover.
    bool CoveredBy(std::uint32_t window) const override;
    // Lets go of the keyboard and pointer of the process's early cover, if it holds them, so the
    // lock's own connection can take them at once (the keyboard is free for a round trip).
    static void HandOverInput();

private:
    void ReleaseInput();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t window_ = 0;
    bool holdsInput_ = false;
};

}  // namespace ostrel
