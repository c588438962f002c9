/*
 * Hands update scripts to the shared shell-script runner, which starts them detached in a terminal
 * or through /bin/sh.
 */
#include "platform/linux/linux_workstation_machine.h"

#include "platform/linux/linux_script_runner.h"

namespace ostrel {

bool LinuxWorkstationMachine::RunUpdateScript(const std::string& path, bool hidden) {
    return RunShellScript(path, hidden);
}

}  // namespace ostrel
