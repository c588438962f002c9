#pragma once

#include <QThread>
#include <memory>
#include <string>

#include "core/common/authorization.h"
#include "core/workstation/remote/remote_command_handler.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/remote/remote_server.h"
#include "gui/workstation/remote/tray_remote_workstation.h"

namespace ostrel {

// The address the servers bind: the one given, else every IPv4 address.
QHostAddress RemoteListenAddress(const std::string& address);

// The facts the status report captures at start, from this computer.
StartFacts CaptureStartFacts(const SystemInfo& system);

// The agent's remote-control endpoint: the HTTP and UDP servers on a thread of their own. The
// agent's entry builds it beside the tray controller, which it must not outlive.
class RemoteEndpoint {
public:
    RemoteEndpoint(AgentEnvironment& environment, TrayController& controller,
                   const Authenticator& authenticator, const std::string& listenAddress);
    ~RemoteEndpoint();

    // Serves a form of this computer's lock page for the unlock path (its encoded fields) as a
    // request from 127.0.0.1, on the server's thread; the reply goes nowhere.
    void AnswerLockPageForm(const std::string& formText);

private:
    TrayRemoteWorkstation workstation_;
    RemoteCommandHandler commands_;
    QThread thread_;
    RemoteServer* server_;
};

}  // namespace ostrel
