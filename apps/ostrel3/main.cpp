#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/common/program_version.h"
#include "core/workstation/process/agent_help.h"
#include "core/workstation/keeper/keeper_wire.h"
#include "core/workstation/process/command_line.h"
#include "core/workstation/process/process_entry.h"
#include "gui/web/web_layout_browser.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/process/agent_entry_host.h"
#include "platform/linux/linux_agent_platform.h"
#include "platform/linux/linux_instance_channel.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    switch (ostrel::AgentInfoRequestOf(arguments)) {
    case ostrel::AgentInfoRequest::kHelp:
        std::fputs(ostrel::AgentHelpText().c_str(), stdout);
        return EXIT_SUCCESS;
    case ostrel::AgentInfoRequest::kVersion:
        std::fputs(ostrel::VersionText("ostrel3").c_str(), stdout);
        return EXIT_SUCCESS;
    case ostrel::AgentInfoRequest::kNone:
        break;
    }
    // The web engine's sandbox refuses to run as root; an agent started as root (a kiosk, a
    // test box) shows its lock pages without it.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The channel of the lock keeper that started the agent; not handed on to its children.
    const std::optional<int> keeperChannel =
        ostrel::KeeperChannelOf(std::getenv(ostrel::kKeeperChannelVariable));
    unsetenv(ostrel::kKeeperChannelVariable);
    ostrel::LinuxAgentPlatform platform(keeperChannel);
    ostrel::AgentEnvironment environment(platform);
    environment.SetLayoutBrowsers(ostrel::WebLayoutBrowsers(environment.Log()));
    environment.CreateFolders();  // the entry's first log line needs the data folder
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
