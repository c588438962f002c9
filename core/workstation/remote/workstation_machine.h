#pragma once

#include <cstdint>
#include <string>

#include "core/workstation/remote/shutdown_flags.h"

namespace ostrel {

// The computer itself as the remote commands act on it. Any thread.
class WorkstationMachine {
public:
    virtual ~WorkstationMachine() = default;

    // Milliseconds since the last input anywhere in the session; 0 when unknown.
    virtual std::uint32_t SystemIdleMs() const = 0;
    // Runs the script with /bin/sh in its folder, in a terminal window unless hidden. False
    // when it could not be started.
    virtual bool RunUpdateScript(const std::string& path, bool hidden) = 0;
    // Asks the system to power off, reboot or end the session. False when it refused or could
    // not be asked.
    virtual bool ShutdownComputer(const ShutdownRequest& request) = 0;
};

}  // namespace ostrel
