#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace ostrel {

// A workstation on loopback: keeps each request's first line (and the loopback address it was
// sent to) and answers with a fixed reply, or stays silent when the reply is empty. Listening on
// every address, one fake stands for workstations at 127.0.0.1, 127.0.0.2 and so on; `silentAt`
// names an address whose connections it closes without an answer.
class FakeWorkstation {
public:
    explicit FakeWorkstation(QByteArray reply, QHostAddress listen = QHostAddress::LocalHost)
        : reply_(std::move(reply)) {
        server_.listen(listen, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            if (socket->localAddress() == silentAt) {
                socket->disconnectFromHost();
                return;
            }
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                received_ += socket->readAll();
                if (!received_.contains("\r\n\r\n") || reply_.isEmpty()) return;
                requestLines.push_back(received_.left(received_.indexOf("\r\n")));
                addressedTo.push_back(socket->localAddress().toString());
                received_.clear();
                socket->write(reply_);
                socket->disconnectFromHost();
            });
        });
    }
    quint16 Port() const { return server_.serverPort(); }

    QList<QByteArray> requestLines;
    QList<QString> addressedTo;
    QHostAddress silentAt;

private:
    QByteArray reply_;
    QByteArray received_;
    QTcpServer server_;
};

// A reply as a workstation wraps it.
inline QByteArray Wrapped(const QByteArray& text) {
    return "HTTP/1.1 200 OK\r\nConnection: close\r\nServer: Ostrel3\r\n\r\n<HTML><BODY><B>200 " +
           text + "</B></BODY></HTML>\r\n";
}

}  // namespace ostrel
