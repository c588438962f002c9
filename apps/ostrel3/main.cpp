#include <cstdlib>
#include <string>
#include <vector>

#include "core/workstation/process/command_line.h"
#include "core/workstation/process/process_entry.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/process/agent_entry_host.h"
#include "platform/linux/linux_agent_platform.h"
#include "platform/linux/linux_instance_channel.h"

int main(int argc, char* argv[]) {
    ostrel::LinuxAgentPlatform platform;
    ostrel::AgentEnvironment environment(platform);
    environment.CreateFolders();  // the entry's first log line needs the data folder
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string socketFolder = ostrel::InstanceSocketFolder();
    ostrel::LinuxInstanceChannel channel(
        socketFolder.empty() ? "" : socketFolder + ostrel::LinuxInstanceChannel::kSocketName);
    // One address for the remote control instead of all (several agents on one computer).
    const char* listenAddress = std::getenv("OSTREL_LISTEN_ADDRESS");
    ostrel::AgentEntryHost host(argc, argv, environment, channel,
                                ostrel::CommandLineTextOf(arguments),
                                listenAddress != nullptr ? listenAddress : "");
    return ostrel::RunProcessEntry(arguments, environment.Log(), channel, host);
}
