#pragma once

namespace ostrel {

// The stacking order of the desktop's top-level windows.
class WindowOrder {
public:
    virtual ~WindowOrder() = default;

    // Moves the window in the foreground to the bottom of the order without activating any
    // window; nothing when no window is in the foreground.
    virtual void LowerForegroundWindow() = 0;
};

}  // namespace ostrel
