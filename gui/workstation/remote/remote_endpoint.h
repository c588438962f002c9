#pragma once

#include <QObject>
#include <QThread>
#include <future>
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
// agent's entry builds it beside the tray controller, which it must not outlive, and the
// controller's start opens its ports.
class RemoteEndpoint : public QObject {
    Q_OBJECT

public:
    // The server's thread runs from here; no port is open yet.
    RemoteEndpoint(AgentEnvironment& environment, TrayController& controller,
                   const Authenticator& authenticator, const std::string& listenAddress);
    ~RemoteEndpoint() override;

    // Open the HTTP port and the discovery port, once each; each returns once its port is open
    // or has been reported unavailable.
    void StartHttp();
    void StartUdp();

    // Serves a form of this computer's lock page for the unlock path (its encoded fields) as a
    // request from 127.0.0.1, on the server's thread; the reply goes nowhere.
    void AnswerLockPageForm(const std::string& formText);

signals:
    void httpDue();
    void udpDue();

private:
    // Runs the server's `open` on its thread whenever `due` is emitted, then sets `opened`.
    void OpenWhenDue(void (RemoteEndpoint::*due)(), void (RemoteServer::*open)(),
                     std::promise<void>& opened);

    TrayRemoteWorkstation workstation_;
    RemoteCommandHandler commands_;
    QThread thread_;
    RemoteServer* server_;
    std::promise<void> httpOpened_;
    std::promise<void> udpOpened_;
};

}  // namespace ostrel
