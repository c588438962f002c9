#pragma once

#include <functional>

#include "core/platform/window_order.h"

namespace ostrel {

// Counts the lowerings and the showings of panels asked for; `whenLowered` runs at each
// lowering.
class RecordingWindowOrder : public WindowOrder {
public:
    void LowerForegroundWindow() override {
        ++lowered;
        if (whenLowered) whenLowered();
    }
    void ShowHiddenPanels() override { ++panelsShown; }

    int lowered = 0;
    int panelsShown = 0;
    std::function<void()> whenLowered;
};

}  // namespace ostrel
