/*
 * Reads the keeper's command line and paces the agent's restarts.
 */
#include "core/workstation/keeper/keeper_start.h"

namespace ostrel {

KeeperStart KeeperStartOf(const std::vector<std::string>& arguments) {
    KeeperStart start;
    auto first = arguments.begin();
    if (first != arguments.end() && *first == "--autostart") {
        start.autostart = true;
        ++first;
    }
    start.agentArguments.assign(first, arguments.end());
    if (start.agentArguments.empty()) start.agentArguments.push_back("-tray");
    return start;
}

std::int64_t RestartPause::After(std::int64_t runMs) {
    // A run of 2000 ms or more resets the count, and only the second quick end in a row starts the
    // pause: runs of 500 then 500 give 0, then 1000.
    quickEnds_ = runMs < kQuickRunMs ? quickEnds_ + 1 : 0;
    return quickEnds_ > 1 ? kPauseMs : 0;
}

}  // namespace ostrel
