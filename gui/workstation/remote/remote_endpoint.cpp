/*
 * Builds the remote-control endpoint: a command handler over the tray-backed workstation, and a
 * RemoteServer moved onto a thread of its own. Opening a port goes through a signal emitted on the
 * GUI side; the queued slot runs the server's Start method on the server's thread and fulfils a
 * promise the caller waits on. Lock-page forms reach the server's thread by a queued invocation.
 * Destruction stops the thread, whose finished signal disposes of the server.
 */
#include "gui/workstation/remote/remote_endpoint.h"

#include "core/common/program_version.h"
#include "core/protocol/remote_protocol.h"
#include "core/workstation/remote/port_unavailable.h"
#include "gui/workstation/tray/tray_controller.h"

namespace ostrel {

namespace {

// The port-unavailable balloon stays up for sixty seconds.
constexpr int kPortBalloonMs = 60000;

}  // namespace

QHostAddress RemoteListenAddress(const std::string& address) {
    return address.empty() ? QHostAddress(QHostAddress::AnyIPv4)
                           : QHostAddress(QString::fromStdString(address));
}

StartFacts CaptureStartFacts(const SystemInfo& system) {
    return {system.ComputerAddress(), system.MacAddress(), system.UserName(), kProgramVersion,
            system.InRemoteDesktopSession()};
}

RemoteEndpoint::RemoteEndpoint(AgentEnvironment& environment, TrayController& controller,
                               const Authenticator& authenticator, const std::string& listenAddress)
    : workstation_(environment, controller),
      commands_({environment.Settings(), authenticator, environment.Log(), environment.Files(),
                 environment.Platform().Folders(), environment.Time(), environment.System(),
                 workstation_, environment.RemoteUser(), environment.PendingMessage()},
                CaptureStartFacts(environment.System())) {
    environment.Platform().StartWorkgroupLookup();
    RemoteServer::Options options;
    options.address = RemoteListenAddress(listenAddress);
    // Created without a parent, because Qt refuses to move a QObject that has one to another
    // thread; the thread's finished signal below takes the place of an owner.
    server_ = new RemoteServer(commands_, environment.Log(), commands_.Facts().internalIp, options);
    RemoteServer* server = server_;
    // The log and the console have the line already; the balloon only where there is a tray.
    QObject::connect(server, &RemoteServer::PortUnavailable, &controller,
                     [&controller](const QString& text) {
                         // The server emits this for TCP and UDP alike, so a hidden tray simply
                         // drops both.
                         if (!controller.TrayShown()) return;
                         controller.ShowBalloonHint(std::string(kPortUnavailableTitle),
                                                    text.toStdString(), kPortBalloonMs);
                     });
    // From here the server's slots and timers run on thread_, and the sockets that StartHttp and
    // StartUdp create belong to that thread too.
    server->moveToThread(&thread_);
    // Connected before the thread starts, so that what they hand over was written before it.
    OpenWhenDue(&RemoteEndpoint::httpDue, &RemoteServer::StartHttp, httpOpened_);
    OpenWhenDue(&RemoteEndpoint::udpDue, &RemoteServer::StartUdp, udpOpened_);
    QObject::connect(&thread_, &QThread::finished, server, &QObject::deleteLater);
    thread_.setObjectName("remote");
    thread_.start();
}

// The lambda holds `opened` by reference, which is valid because the promise is a member of this
// endpoint; a promise can be set only once, so each due signal may be emitted only once.
void RemoteEndpoint::OpenWhenDue(void (RemoteEndpoint::*due)(), void (RemoteServer::*open)(),
                                 std::promise<void>& opened) {
    RemoteServer* server = server_;
    connect(this, due, server, [server, open, &opened] {
        (server->*open)();
        opened.set_value();
    });
}

void RemoteEndpoint::StartHttp() {
    emit httpDue();
    // get_future may be taken only once per promise, which makes StartHttp a one-time call; this
    // blocks the GUI thread until the server thread has run StartHttp, whether the port opened or
    // was reported unavailable.
    httpOpened_.get_future().wait();
}

void RemoteEndpoint::StartUdp() {
    emit udpDue();
    udpOpened_.get_future().wait();
}

void RemoteEndpoint::AnswerLockPageForm(const std::string& formText) {
    // The path is "/" followed by the unlock command's name, the same path a remote unlock request
    // would use.
    const HttpRequest request =
        LockPageFormRequest("/" + std::string(kUnlockCommand.name), formText);
    RemoteServer* server = server_;
    // Queued so that the handler runs on the server's thread, serialised with the network
    // requests; the request is copied into the lambda.
    QMetaObject::invokeMethod(
        server, [server, request] { server->ServeLockPageForm(request); },
        Qt::QueuedConnection);
}

RemoteEndpoint::~RemoteEndpoint() {
    // Waiting before the members are destroyed keeps the server thread from touching commands_ or
    // workstation_ after they are gone; the finished signal then schedules deletion of the server.
    thread_.quit();
    thread_.wait();
}

}  // namespace ostrel
