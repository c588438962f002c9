#pragma once

#include <functional>

#include "core/platform/window_order.h"

namespace ostrel {

// Counts the lowerings asked for; `whenLowered` runs at each.
class RecordingWindowOrder : public WindowOrder {
public:
    void LowerForegroundWindow() override {
        ++lowered;
        if (whenLowered) whenLowered();
    }

    int lowered = 0;
    std::function<void()> whenLowered;
};

}  // namespace ostrel
