#pragma once

#include <string>
#include <vector>

#include "core/workstation/keeper/lock_keeper.h"
#include "platform/linux/keeper/x11_keeper_screen.h"

namespace ostrel {

// True when the user's systemd manager has the unit enabled (`systemctl --user is-enabled`).
bool UserUnitEnabled(const std::string& unit);

// Runs the agent `program` with `arguments` and starts it again whenever it ends (RestartPause),
// until SIGTERM, SIGINT or SIGHUP, which end the agent with SIGTERM and return. Each start gets
// its end of a new socket pair (kKeeperChannelVariable); what the agent says goes to `keeper`.
// The end of the agent's channel (its process closing its descriptors) is the first sign of its
// end, before the X server has dropped its windows and grabs; the keeper then reaches for the
// keyboard and pointer without pause until it holds them.
int KeepAgentRunning(const std::string& program, const std::vector<std::string>& arguments,
                     LockKeeper& keeper, X11KeeperScreen& screen);

}  // namespace ostrel
