#pragma once

namespace ostrel {

// The desktop's top-level windows as the tray moves them: their stacking order, and the panels
// a lock hid.
class WindowOrder {
public:
    virtual ~WindowOrder() = default;

    // Moves the window in the foreground to the bottom of the order without activating any
    // window; nothing when no window is in the foreground.
    virtual void LowerForegroundWindow() = 0;
    // Shows again, without activating them, the panels a lock hid and did not show again.
    virtual void ShowHiddenPanels() = 0;
};

}  // namespace ostrel
