#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

// How the lock keeper was asked to run: `ostrel3-watchdog [--autostart] [agent arguments]`.
struct KeeperStart {
    // Started by the session's autostart entry: the keeper steps aside when the systemd user unit
    // (which runs a keeper of its own) is enabled.
    bool autostart = false;
    // What the agent is started with; "-tray" when nothing is given.
    std::vector<std::string> agentArguments;
};

KeeperStart KeeperStartOf(const std::vector<std::string>& arguments);

// The systemd user unit that supervises the agent in place of the autostart entry.
inline constexpr const char* kAgentUserUnit = "ostrel3.service";

// When an ended agent is started again: at once, unless it keeps ending within moments (no
// display yet), when the keeper waits a second between tries.
class RestartPause {
public:
    static constexpr std::int64_t kQuickRunMs = 2000;
    static constexpr std::int64_t kPauseMs = 1000;

    // The pause before the next start of an agent that ran for `runMs`.
    std::int64_t After(std::int64_t runMs);

private:
    int quickEnds_ = 0;
};

}  // namespace ostrel
