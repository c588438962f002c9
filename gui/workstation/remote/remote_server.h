#pragma once

#include <QHostAddress>
#include <QObject>
#include <map>
#include <memory>
#include <string>

#include "core/common/event_log.h"
#include "core/protocol/remote_protocol.h"
#include "core/workstation/remote/http_request.h"
#include "core/workstation/remote/remote_command_handler.h"
#include "gui/common/dotted_address.h"
#include "gui/common/request_intake.h"

class QTcpServer;
class QTcpSocket;
class QTimer;
class QUdpSocket;

namespace ostrel {

// The remote-control endpoint's sockets: HTTP on TCP and the discovery answers on UDP, on the
// thread the server lives on. Connections are read side by side, each with a time-out and size
// limits; their requests are handled one at a time, in the order they complete. A request from
// an address whose credentials failed too often waits its turn (RetryWaitMs) without holding up
// anyone else, and is then handled and answered as any other.
class RemoteServer : public QObject {
    Q_OBJECT
public:
    struct Options {
        QHostAddress address = QHostAddress::AnyIPv4;
        quint16 tcpPort = kRemoteControlPort;
        quint16 udpPort = kRemoteControlPort;
        // A connection that has not sent a whole request, or not taken its reply, by then is
        // closed.
        int timeoutMs = 10000;
        int maxConnections = 900;
        // Connections one source may hold open at once (loopback addresses are one source).
        int maxConnectionsPerSource = 32;
        // Requests of one address that may wait for their turn at once; a further one is closed
        // unanswered.
        int maxWaitingPerAddress = 4;
        HttpRequestReader::Limits limits;
    };

    RemoteServer(RemoteCommandHandler& commands, EventLog& log, std::string internalIp,
                 Options options);

    // Open the HTTP socket and the discovery socket, each on the server's thread. A port that
    // cannot be opened is written to the daily log and the console and signalled; the other one
    // still serves.
    void StartHttp();
    void StartUdp();
    // Serves a request of the lock page's own form in-process, once the form's own wait after
    // wrong passwords is over; the reply goes nowhere. On the server's thread.
    void ServeLockPageForm(const HttpRequest& request);
    // The bound TCP port once started, 0 when listening failed.
    quint16 TcpPort() const;
    // The bound UDP port once started, 0 when binding failed.
    quint16 UdpPort() const;

signals:
    // A port could not be opened; the text names the protocol, the port and the reason.
    void PortUnavailable(const QString& text);

private:
    void ReportUnavailable(const char* protocol, quint16 port, const QString& reason);
    void Accept();
    // Serves the request now, or once its address's wait is over.
    void ServeInTurn(QTcpSocket* socket, std::shared_ptr<HttpRequestReader> reader, QTimer* timer);
    void Serve(QTcpSocket* socket, const HttpRequest& request);
    void ReadDatagrams();

    RemoteCommandHandler& commands_;
    EventLog& log_;
    const std::string internalIp_;
    const Options options_;
    QTcpServer* tcp_ = nullptr;
    QUdpSocket* udp_ = nullptr;
    OpenConnections connections_;
    // Requests held back per address, until their connections close.
    std::map<std::string, int> waiting_;
};

}  // namespace ostrel
