/*
 * Formats the status panel texts from values the caller samples.
 */
#include "core/workstation/lock/status_panel.h"

#include "core/common/date_format.h"
#include "core/common/number_helpers.h"

namespace ostrel {

StatusPanelTexts StatusPanelTextsOf(std::int64_t appIdleMs, int cpuLoad, const LocalDateTime& now,
                                    int batteryPercent) {
    // Integer division drops the spare milliseconds, so 65999 ms is formatted as 65 seconds. A
    // battery value of 0 reads as "AC Power".
    return {"Ostrel Idle: " + FormatDuration(appIdleMs / 1000),
            "CPU Load: " + std::to_string(cpuLoad) + "%", FormatDateTime("h:nn:ss am/pm", now),
            batteryPercent == 0 ? "AC Power" : std::to_string(batteryPercent) + "%"};
}

}  // namespace ostrel
