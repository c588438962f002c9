#include "gui/common/request_intake.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace ostrel {

void CloseUnanswered(QTcpSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

void TakeRequests(QTcpServer& server, const RequestIntake& intake, int& open, RequestReady ready) {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        if (open >= intake.maxConnections) {
            CloseUnanswered(socket);
            continue;
        }
        ++open;
        auto reader = std::make_shared<HttpRequestReader>(intake.limits);
        auto* timer = new QTimer(socket);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, socket, [socket] { CloseUnanswered(socket); });
        QObject::connect(socket, &QObject::destroyed, &server, [&open] { --open; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, &server, [socket, reader, timer, ready] {
            const QByteArray bytes = socket->readAll();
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
