#pragma once

#include <functional>

namespace ostrel {

// Dialogs that other parts of the program give the tray. One that is not given yet leaves its
// menu item at the permission check and a trace.
struct TrayDialogs {
    // Fills the options dialog from the settings and shows it modally; true on OK.
    std::function<bool()> options;
    // Shows the log viewer modally, scrolled eleven pages down.
    std::function<void()> logViewer;
    // The update check, on each return to the tray: it runs once per program start.
    std::function<void()> updateCheck;
};

}  // namespace ostrel
