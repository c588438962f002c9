// The lock keeper: starts the agent and starts it again whenever it ends, and holds the screen
// for it while it is locked (LockKeeper).
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/common/event_log.h"
#include "core/common/system_info_rules.h"
#include "core/workstation/keeper/keeper_start.h"
#include "core/workstation/keeper/lock_keeper.h"
#include "core/workstation/lock/lock_state_file.h"
#include "platform/linux/keeper/agent_keeping.h"
#include "platform/linux/keeper/x11_keeper_screen.h"
#include "platform/linux/linux_clock.h"
#include "platform/linux/linux_file_system.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The agent beside this program, or the one OSTREL_AGENT names.
std::string AgentProgram() {
    std::string program = Environment("OSTREL_AGENT");
    if (!program.empty()) return program;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return "ostrel3";
    const std::string path(self, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + "ostrel3";
}

}  // namespace

int main(int argc, char* argv[]) {
    const ostrel::KeeperStart start =
        ostrel::KeeperStartOf(std::vector<std::string>(argv + 1, argv + argc));
    if (start.autostart && ostrel::UserUnitEnabled(ostrel::kAgentUserUnit)) return EXIT_SUCCESS;
    ostrel::LinuxFileSystem files;
    ostrel::LinuxClock clock;
    const std::string dataFolder =
        ostrel::DataFolderFrom(Environment("XDG_DATA_HOME"), Environment("HOME"));
    ostrel::EventLog log(files, clock, dataFolder, dataFolder);
    ostrel::LockStateFile record(files, dataFolder);
    ostrel::X11KeeperScreen screen;
    ostrel::LockKeeper keeper(screen, record, log);
    return ostrel::KeepAgentRunning(AgentProgram(), start.agentArguments, keeper, screen);
}
