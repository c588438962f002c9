/*
 * Turns the change bits of the idle detector into daily-log lines, wording each from the
 * detector's state at the time of the call.
 */
#include "core/workstation/process/idle_change_log.h"

namespace ostrel {

std::vector<std::string> IdleChangeLogLines(const TmcDetectIdle& detector, IdleChangeSet changes) {
    std::vector<std::string> lines;
    // The state is read now, not taken from the change, so a state that has flipped again by the
    // time this runs is logged as its newer value.
    if (changes & kScreenSaverChanged) {
        lines.push_back(detector.ScreenSaverRunning() ? "ScreenSaver Started"
                                                      : "ScreenSaver Stopped");
    }
    if (changes & kWorkstationLockChanged) {
        lines.push_back(detector.WorkstationLocked() ? "Workstation Locked"
                                                     : "Workstation Unlocked");
    }
    if (changes & kPowerChanged) {
        lines.push_back(detector.PowerSuspended() ? "Power Suspended" : "Power Resumed");
    }
    return lines;
}

}  // namespace ostrel
