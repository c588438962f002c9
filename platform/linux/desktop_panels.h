#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <set>
#include <string>

#include "core/platform/file_system.h"
#include "platform/linux/ewmh_windows.h"

namespace ostrel {

// The desktop's panels (dock windows) a lock hides. Their ids are kept beside the session in
// $XDG_RUNTIME_DIR (they mean nothing after a log-out), so panels hidden by an agent that died
// come back when the next agent shows them.
class DesktopPanels {
public:
    DesktopPanels(EwmhWindows& windows, FileSystem& files) : windows_(windows), files_(files) {}

    struct Hidden {
        std::size_t count = 0;  // this time's and those still hidden from before
        bool kept = true;       // false: the ids could not be written down
    };
    // Hides every panel the window manager lists.
    Hidden Hide();
    // Shows the panels hidden before. False, with nothing done, when some are hidden but the
    // display cannot be reached (they stay recorded for an agent that can).
    bool ShowAgain();
    // Where the ids are kept; empty without $XDG_RUNTIME_DIR.
    std::string RecordPath() const;

private:
    std::set<xcb_window_t> Recorded() const;

    EwmhWindows& windows_;
    FileSystem& files_;
};

}  // namespace ostrel
