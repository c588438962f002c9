#pragma once

#include <QApplication>
#include <memory>
#include <string>

#include "core/platform/early_cover.h"
#include "core/platform/instance_channel.h"
#include "core/workstation/process/process_entry.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/process/early_cover_release.h"
#include "gui/workstation/remote/remote_endpoint.h"
#include "gui/workstation/tray/tray_controller.h"
#include "gui/workstation/updates/update_checker.h"

namespace ostrel {

// The agent's process around its entry: the screen-saver preview, and for the first instance the
// early cover, the Qt application, the tray controller and its remote-control endpoint.
class AgentEntryHost : public EntryHost {
public:
    // The application title: what the desktop shows and other instances know the agent by.
    static constexpr const char* kApplicationTitle = "Ostrel 3";

    // `listenAddress` is the one address the remote-control endpoint binds, empty for all.
    AgentEntryHost(int& argc, char** argv, AgentEnvironment& environment, InstanceChannel& channel,
                   std::string commandLineText, std::string listenAddress);
    ~AgentEntryHost() override;

    bool PreviewDrawing() override;
    bool RunPreview(std::uint32_t windowId) override;
    void CreateController() override;
    int RunMessageLoop() override;

private:
    int& argc_;
    char** argv_;
    AgentEnvironment& environment_;
    InstanceChannel& channel_;
    const std::string commandLineText_;
    const std::string listenAddress_;

    std::unique_ptr<EarlyCover> earlyCover_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<EarlyCoverRelease> coverRelease_;
    std::unique_ptr<TrayController> controller_;
    std::unique_ptr<UpdateChecker> updates_;
    std::unique_ptr<RemoteEndpoint> remote_;
    std::unique_ptr<TerminateRequests> terminateRequests_;
};

}  // namespace ostrel
