#pragma once

#include <QApplication>
#include <memory>
#include <string>

#include "core/workstation/process/process_entry.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/process/early_cover_release.h"
#include "gui/workstation/remote/remote_endpoint.h"
#include "gui/workstation/tray/tray_controller.h"
#include "platform/linux/linux_instance_channel.h"
#include "platform/linux/x11_early_cover.h"

namespace ostrel {

// The agent's process around its entry: the X display for the preview, and the Qt application
// with the tray controller and its remote-control endpoint for the first instance.
class AgentEntryHost : public EntryHost {
public:
    // The application title: what the desktop shows and other instances know the agent by.
    static constexpr const char* kApplicationTitle = "Ostrel 3";

    // `listenAddress` is the one address the remote-control endpoint binds, empty for all.
    AgentEntryHost(int& argc, char** argv, AgentEnvironment& environment,
                   LinuxInstanceChannel& channel, std::string commandLineText,
                   std::string listenAddress);
    ~AgentEntryHost() override;

    bool PreviewDrawing() override;
    bool RunPreview(std::uint32_t windowId) override;
    void CreateController() override;
    int RunMessageLoop() override;

private:
    int& argc_;
    char** argv_;
    AgentEnvironment& environment_;
    LinuxInstanceChannel& channel_;
    const std::string commandLineText_;
    const std::string listenAddress_;

    std::unique_ptr<X11EarlyCover> earlyCover_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<EarlyCoverRelease> coverRelease_;
    std::unique_ptr<TrayController> controller_;
    std::unique_ptr<RemoteEndpoint> remote_;
};

}  // namespace ostrel
