#pragma once

#include <cstdint>
#include <string>

#include "core/platform/clock.h"

namespace ostrel {

// The texts of the Ostrel bar's status panel.
struct StatusPanelTexts {
    std::string appIdle;
    std::string cpuLoad;
    std::string sysTime;
    std::string battery;
};

// "Ostrel Idle: 1 min 5 sec", "CPU Load: 12%", "3:04:05 pm", and the battery charge + "%" as the
// power status gives it, or "AC Power" when that is 0.
StatusPanelTexts StatusPanelTextsOf(std::int64_t appIdleMs, int cpuLoad, const LocalDateTime& now,
                                    int batteryPercent);

}  // namespace ostrel
