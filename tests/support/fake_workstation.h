#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace ostrel {

// A workstation on loopback, for the console's tests: keeps each request's first line and
// answers with a fixed reply, or stays silent when the reply is empty.
class FakeWorkstation {
public:
    explicit FakeWorkstation(QByteArray reply) : reply_(std::move(reply)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                received_ += socket->readAll();
                if (!received_.contains("\r\n\r\n") || reply_.isEmpty()) return;
                requestLines.push_back(received_.left(received_.indexOf("\r\n")));
                received_.clear();
                socket->write(reply_);
                socket->disconnectFromHost();
            });
        });
    }
    quint16 Port() const { return server_.serverPort(); }

    QList<QByteArray> requestLines;

private:
    QByteArray reply_;
    QByteArray received_;
    QTcpServer server_;
};

inline QByteArray Wrapped(const QByteArray& text) {
    return "HTTP/1.1 200 OK\r\nConnection: close\r\nServer: Ostrel3\r\n\r\n<HTML><BODY><B>200 " +
           text + "</B></BODY></HTML>\r\n";
}

}  // namespace ostrel
