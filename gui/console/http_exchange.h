#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <optional>

#include "core/console/command_client.h"
#include "core/console/discovery_client.h"

namespace ostrel {

// The most a reply may hold, headers included. The largest legitimate reply is one daily log
// (/getlog): a day with debug traces and a console polling every second writes about 11 MB, so
// this leaves about six times that while bounding what a peer that never stops sending costs.
inline constexpr qsizetype kMaxReplyBytes = 64 * 1024 * 1024;

// How long a request may take: to connect, and for the whole answer once connected.
struct HttpTimeouts {
    int connectMs = 4000;
    int readMs = 10000;
};

// How a request ended.
struct HttpOutcome {
    QueryEnd end = QueryEnd::kFailed;
    QString errorText;                  // for kFailed
    std::optional<CommandReply> reply;  // for kReply
};

// One GET to a workstation over its own connection. The owner calls CheckDeadline regularly;
// past a time-out the exchange gives up, as it does when the reply outgrows kMaxReplyBytes.
// Done is emitted exactly once, from the event loop and never inside a call on this object, so
// its receiver may delete the exchange or its owner.
class HttpExchange : public QObject {
    Q_OBJECT

public:
    HttpExchange(QString address, quint16 port, QByteArray target, HttpTimeouts timeouts,
                 QObject* parent = nullptr);
    // Ends without Done: the socket's last signals no longer reach this object.
    ~HttpExchange() override;

    void Start(qint64 nowMs);
    void CheckDeadline(qint64 nowMs);

signals:
    void Done(const ostrel::HttpOutcome& outcome);

private:
    void OnConnected();
    void OnReadyRead();
    void OnError(QAbstractSocket::SocketError error);
    // False, and the exchange failed, once the reply outgrows the cap.
    bool TakeAvailable();
    void FinishWithReply();
    void Finish(HttpOutcome outcome);

    QString address_;
    quint16 port_;
    QByteArray target_;
    HttpTimeouts timeouts_;
    QTcpSocket socket_;
    QByteArray received_;
    bool connected_ = false;
    bool done_ = false;
    qint64 deadlineMs_ = 0;
    qint64 lastNowMs_ = 0;
};

}  // namespace ostrel
