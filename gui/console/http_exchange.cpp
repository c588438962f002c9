#include "gui/console/http_exchange.h"

#include <QNetworkProxy>
#include <algorithm>

namespace ostrel {

HttpExchange::HttpExchange(QString address, quint16 port, QByteArray target, HttpTimeouts timeouts,
                           QObject* parent)
    : QObject(parent),
      address_(std::move(address)),
      port_(port),
      target_(std::move(target)),
      timeouts_(timeouts) {
    // Straight to the workstation: asking the system's proxy settings for every connection cost
    // more processor time than the connection itself (a /16 scan asks 65,536 times).
    socket_.setProxy(QNetworkProxy::NoProxy);
    connect(&socket_, &QTcpSocket::connected, this, &HttpExchange::OnConnected);
    connect(&socket_, &QTcpSocket::readyRead, this, &HttpExchange::OnReadyRead);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &HttpExchange::OnError);
    connect(&socket_, &QTcpSocket::disconnected, this, &HttpExchange::FinishWithReply);
}

HttpExchange::~HttpExchange() {
    disconnect(&socket_, nullptr, this, nullptr);
}

void HttpExchange::Start(qint64 nowMs) {
    lastNowMs_ = nowMs;
    deadlineMs_ = nowMs + timeouts_.connectMs;
    socket_.connectToHost(address_, port_);
}

void HttpExchange::CheckDeadline(qint64 nowMs) {
    lastNowMs_ = nowMs;
    if (done_ || nowMs < deadlineMs_) return;
    if (connected_) {
        Finish({QueryEnd::kFailed, QStringLiteral("Read timed out"), std::nullopt});
    } else {
        Finish({QueryEnd::kConnectTimeout, QString(), std::nullopt});
    }
}

void HttpExchange::OnConnected() {
    connected_ = true;
    // The whole answer must arrive by then, however it trickles in.
    deadlineMs_ = lastNowMs_ + timeouts_.readMs;
    const QByteArray host = address_.toLatin1() + ":" + QByteArray::number(port_);
    socket_.write("GET " + target_ + " HTTP/1.1\r\nHost: " + host +
                  "\r\nAccept: text/html, */*\r\nUser-Agent: Ostrel Manager\r\n"
                  "Connection: close\r\n\r\n");
}

void HttpExchange::OnReadyRead() {
    TakeAvailable();
}

void HttpExchange::OnError(QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) {
        FinishWithReply();
        return;
    }
    Finish({QueryEnd::kFailed, socket_.errorString(), std::nullopt});
}

bool HttpExchange::TakeAvailable() {
    if (done_) return false;
    // One byte past the cap is enough to know the reply is too large.
    const qint64 room = kMaxReplyBytes + 1 - received_.size();
    received_ += socket_.read(std::min(socket_.bytesAvailable(), room));
    if (received_.size() <= kMaxReplyBytes) return true;
    Finish({QueryEnd::kFailed, QStringLiteral("Reply larger than %1 bytes").arg(kMaxReplyBytes),
            std::nullopt});
    return false;
}

void HttpExchange::FinishWithReply() {
    if (!TakeAvailable()) return;
    auto reply = ParseCommandReply(std::string_view(received_.constData(), received_.size()));
    if (!reply) {
        Finish({QueryEnd::kFailed, QStringLiteral("No HTTP answer"), std::nullopt});
        return;
    }
    Finish({QueryEnd::kReply, QString(), std::move(reply)});
}

void HttpExchange::Finish(HttpOutcome outcome) {
    if (done_) return;
    done_ = true;
    received_.clear();
    socket_.abort();
    // Signals of the socket may still be on the stack: the receiver learns of the end from the
    // event loop, where deleting this exchange is safe.
    QMetaObject::invokeMethod(
        this, [this, outcome = std::move(outcome)] { emit Done(outcome); }, Qt::QueuedConnection);
}

}  // namespace ostrel
