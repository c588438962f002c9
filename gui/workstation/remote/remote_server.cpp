/*
 * Runs the endpoint's sockets on the server's thread: a TCP listener whose connections
 * TakeRequests reads under time-out, count and size limits, and a UDP socket that answers
 * discovery datagrams. A completed HTTP request goes to ServeInTurn, which asks the command
 * handler how long the sender's address must still wait; while time remains, a single-shot timer
 * owned by the socket checks again, and waiting_ caps how many sockets per address may wait at
 * once. A port that cannot be opened is logged and signalled rather than treated as fatal.
 */
#include "gui/workstation/remote/remote_server.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

#include "core/workstation/remote/discovery_answer.h"
#include "core/workstation/remote/port_unavailable.h"
#include "gui/common/request_intake.h"

namespace ostrel {

namespace {

// The kernel's queue of connections not yet accepted.
constexpr int kListenBacklog = 256;
// Set on a connection whose request is counted in `waiting_`.
constexpr const char* kWaitingProperty = "ostrelWaiting";

}  // namespace

RemoteServer::RemoteServer(RemoteCommandHandler& commands, EventLog& log, std::string internalIp,
                           Options options)
    : commands_(commands), log_(log), internalIp_(std::move(internalIp)), options_(options) {}

void RemoteServer::StartHttp() {
    tcp_ = new QTcpServer(this);
    tcp_->setMaxPendingConnections(options_.maxConnections);
    // Bursts of new connections wait in the kernel rather than retrying their SYN a second later.
    tcp_->setListenBacklogSize(kListenBacklog);
    connect(tcp_, &QTcpServer::newConnection, this, &RemoteServer::Accept);
    // On failure tcp_ stays allocated but not listening, which is why TcpPort reports 0.
    if (!tcp_->listen(options_.address, options_.tcpPort)) {
        ReportUnavailable("TCP", options_.tcpPort, tcp_->errorString());
    }
}

void RemoteServer::StartUdp() {
    udp_ = new QUdpSocket(this);
    connect(udp_, &QUdpSocket::readyRead, this, &RemoteServer::ReadDatagrams);
    if (!udp_->bind(options_.address, options_.udpPort)) {
        ReportUnavailable("UDP", options_.udpPort, udp_->errorString());
    }
}

void RemoteServer::ReportUnavailable(const char* protocol, quint16 port, const QString& reason) {
    const std::string text = PortUnavailableText(protocol, port, reason.toStdString());
    log_.WriteLog(text);
    log_.ConsoleLog(text);
    emit PortUnavailable(QString::fromStdString(text));
}

quint16 RemoteServer::TcpPort() const {
    // Also 0 before StartHttp has run, while tcp_ is still null.
    return tcp_ != nullptr && tcp_->isListening() ? tcp_->serverPort() : 0;
}

quint16 RemoteServer::UdpPort() const {
    return udp_ != nullptr && udp_->state() == QAbstractSocket::BoundState ? udp_->localPort() : 0;
}

void RemoteServer::Accept() {
    TakeRequests(*tcp_,
                 {.timeoutMs = options_.timeoutMs,
                  .maxConnections = options_.maxConnections,
                  .maxPerSource = options_.maxConnectionsPerSource,
                  .limits = options_.limits},
                 connections_,
                 [this](QTcpSocket* socket, std::shared_ptr<HttpRequestReader> reader,
                        QTimer* timer) { ServeInTurn(socket, std::move(reader), timer); });
}

void RemoteServer::ServeInTurn(QTcpSocket* socket, std::shared_ptr<HttpRequestReader> reader,
                               QTimer* timer) {
    const std::string address = DottedAddress(socket->peerAddress());
    const std::int64_t waitMs = commands_.RetryWaitMs(address);
    if (waitMs <= 0) {
        timer->start(options_.timeoutMs);  // now for taking the reply
        Serve(socket, reader->Request());
        return;
    }
    // The property makes each socket count once: its later re-checks skip this block. With
    // maxWaitingPerAddress at 4, a fifth socket from an address that has four waiting is closed
    // unanswered.
    if (!socket->property(kWaitingProperty).toBool()) {
        if (waiting_[address] >= options_.maxWaitingPerAddress) {
            CloseUnanswered(socket);
            return;
        }
        ++waiting_[address];
        socket->setProperty(kWaitingProperty, true);
        // The count falls when the socket is destroyed, not when it is served, so a served request
        // counts until its connection closes; the address is captured by value because the socket
        // is gone by then, and an entry is erased at zero so the map holds only addresses with
        // waiting sockets.
        connect(socket, &QObject::destroyed, this, [this, address] {
            if (--waiting_[address] == 0) waiting_.erase(address);
        });
    }
    // Dropped with the connection should it close first.
    QTimer::singleShot(std::chrono::milliseconds(waitMs), socket,
                       [this, socket, reader, timer] { ServeInTurn(socket, reader, timer); });
}

void RemoteServer::ServeLockPageForm(const HttpRequest& request) {
    const std::int64_t waitMs = commands_.LockPageFormWaitMs();
    // The same polling as ServeInTurn, but the timer is owned by this server and a copy of the
    // request rides along with each retry.
    if (waitMs > 0) {
        QTimer::singleShot(std::chrono::milliseconds(waitMs), this,
                           [this, request] { ServeLockPageForm(request); });
        return;
    }
    commands_.ServeLockPageForm(request);
}

void RemoteServer::Serve(QTcpSocket* socket, const HttpRequest& request) {
    const std::string reply = commands_.Serve(request, DottedAddress(socket->peerAddress()));
    socket->write(reply.data(), static_cast<qint64>(reply.size()));
    // disconnectFromHost closes only after the pending reply bytes have been written.
    socket->disconnectFromHost();
}

void RemoteServer::ReadDatagrams() {
    while (udp_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udp_->receiveDatagram();
        if (!datagram.isValid()) continue;
        const QByteArray data = datagram.data();
        const DiscoveryDatagram received{
            std::string(data.constData(), data.size()), DottedAddress(datagram.senderAddress()),
            datagram.senderPort(), DottedAddress(udp_->localAddress())};
        // An empty optional means the datagram gets no reply.
        const std::optional<std::string> answer = DiscoveryAnswer(received, internalIp_, log_);
        if (!answer) continue;
        // The answer goes back to the sender's own address and port.
        udp_->writeDatagram(QByteArray::fromStdString(*answer), datagram.senderAddress(),
                            static_cast<quint16>(datagram.senderPort()));
    }
}

}  // namespace ostrel
