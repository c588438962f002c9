/*
 * Accepts a server's pending connections and counts them in all and per source. Each accepted
 * socket gets a reader, a single-shot time-out timer and three handlers: incoming data feeds the
 * reader, a disconnect schedules deletion, and the socket's destruction gives back its counts.
 * Because of this, each way a connection ends releases its counts exactly once.
 */
#include "gui/common/request_intake.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace ostrel {

void CloseUnanswered(QTcpSocket* socket) {
    // abort drops the connection at once, and deleteLater defers deletion so that callers inside
    // the socket's own signals are not left holding a freed socket.
    socket->abort();
    socket->deleteLater();
}

namespace {

QString SourceOf(const QHostAddress& peer) {
    return peer.isLoopback() ? QStringLiteral("loopback") : peer.toString();
}

}  // namespace

void TakeRequests(QTcpServer& server, const RequestIntake& intake, OpenConnections& open,
                  RequestReady ready) {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        const QString source = SourceOf(socket->peerAddress());
        // operator[] adds a zero entry for a source not seen before.
        int& ofSource = open.perSource[source];
        if (open.total >= intake.maxConnections || ofSource >= intake.maxPerSource) {
            // A refused first connection removes that zero entry again, so the map holds only
            // sources with open connections.
            if (ofSource == 0) open.perSource.erase(source);
            CloseUnanswered(socket);
            continue;
        }
        ++open.total;
        ++ofSource;
        auto reader = std::make_shared<HttpRequestReader>(intake.limits);
        // Because it is parented to the socket, the timer is destroyed with it.
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { CloseUnanswered(socket); });
        QObject::connect(socket, &QObject::destroyed, &server, [&open, source] {
            --open.total;
            const auto counted = open.perSource.find(source);
            if (--counted->second == 0) open.perSource.erase(counted);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, &server, [socket, reader, timer, ready] {
            const QByteArray bytes = socket->readAll();
            // Bytes that arrive after a complete or refused request are read and dropped.
            if (reader->Current() != HttpRequestReader::State::kIncomplete) return;
            switch (reader->Feed(std::string_view(bytes.constData(), bytes.size()))) {
                case HttpRequestReader::State::kIncomplete:
                    return;
                case HttpRequestReader::State::kRefused:
                    CloseUnanswered(socket);
                    return;
                case HttpRequestReader::State::kComplete:
                    timer->stop();
                    ready(socket, reader, timer);
                    return;
            }
        });
        timer->start(intake.timeoutMs);
    }
}

}  // namespace ostrel
