#include "gui/console/request_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace ostrel {
namespace {

using testing::HasSubstr;

// Past the longest request deadline below (60 s): a request ends by the pool's own time-out
// first, however slowly a 64 MiB reply crawls through a sanitizer build on a busy machine.
constexpr int kWaitMs = 90000;
const QByteArray kHeader = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";

// A peer on loopback that reads each request up to its blank line, then hands the connection to
// `answer`. Connections stay open until the answer or the console closes them.
class FakePeer {
public:
    explicit FakePeer(std::function<void(QTcpSocket*)> answer) : answer_(std::move(answer)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            last = socket;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                request_ += socket->readAll();
                if (!request_.contains("\r\n\r\n")) return;
                request_.clear();
                answer_(socket);
            });
        });
    }
    quint16 Port() const { return server_.serverPort(); }

    QPointer<QTcpSocket> last;  // the latest connection, null once the server deleted it

private:
    std::function<void(QTcpSocket*)> answer_;
    QByteArray request_;
    QTcpServer server_;
};

// Submits one job and runs the event loop until its outcome. Not QTest::qWaitFor: it naps 10 ms
// between rounds of events, which paces a large reply to a crawl.
std::optional<HttpOutcome> RunOne(quint16 port, HttpTimeouts timeouts) {
    RequestPool pool(4, port);
    std::optional<HttpOutcome> result;
    QEventLoop loop;
    pool.Submit({"127.0.0.1", "/query", timeouts, [&](const HttpOutcome& o) {
                     result = o;
                     loop.quit();
                 }});
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(result.has_value());
    return result;
}

TEST(RequestPoolTest, TricklingReplyEndsAtTheWholeRequestDeadline) {
    // One byte a second, for ever: a pause never reaches the read time-out, the whole does.
    int sent = 0;
    FakePeer peer([&](QTcpSocket* socket) {
        auto* trickle = new QTimer(socket);
        QObject::connect(trickle, &QTimer::timeout, socket, [&sent, socket] {
            socket->write(kHeader.mid(sent % kHeader.size(), 1));
            ++sent;
        });
        trickle->start(1000);
    });
    const auto outcome = RunOne(peer.Port(), {2000, 2500});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->end, QueryEnd::kFailed);
    EXPECT_EQ(outcome->errorText, "Read timed out");
    EXPECT_GE(sent, 2);
}

TEST(RequestPoolTest, EndlessReplyStopsAtTheCapNamedInTheError) {
    qint64 sent = 0;
    FakePeer peer([&](QTcpSocket* socket) {
        const QByteArray chunk(256 * 1024, 'x');
        const auto refill = [&sent, socket, chunk] {
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * chunk.size()) {
                sent += socket->write(chunk);
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        socket->write(kHeader);
        refill();
    });
    const auto outcome = RunOne(peer.Port(), {2000, 60000});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->end, QueryEnd::kFailed);
    EXPECT_THAT(outcome->errorText.toStdString(),
                HasSubstr(std::to_string(kMaxReplyBytes) + " bytes"));
    EXPECT_GT(sent, kMaxReplyBytes);
    // The console hung up rather than reading on.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !peer.last || peer.last->state() != QAbstractSocket::ConnectedState; },
        kWaitMs));
}

TEST(RequestPoolTest, ReplyUpToTheCapArrivesWhole) {
    struct Case {
        qsizetype replyBytes;
        QueryEnd end;
    };
    for (const Case& c :
         {Case{kMaxReplyBytes, QueryEnd::kReply}, Case{kMaxReplyBytes + 1, QueryEnd::kFailed}}) {
        SCOPED_TRACE(c.replyBytes);
        FakePeer peer([&](QTcpSocket* socket) {
            socket->write(kHeader + QByteArray(c.replyBytes - kHeader.size(), 'x'));
            socket->disconnectFromHost();
        });
        const auto outcome = RunOne(peer.Port(), {2000, 60000});
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->end, c.end);
        if (c.end == QueryEnd::kReply) {
            EXPECT_EQ(static_cast<qsizetype>(outcome->reply->body.size()),
                      c.replyBytes - kHeader.size());
        }
    }
}

// The command line quits from a callback; a window may drop its pool from one. Callbacks come
// from the event loop, even for a request that fails inside the connect call, and neither the
// requests still in flight nor those waiting call back once the pool is gone.
TEST(RequestPoolTest, CallbackMayDeleteThePool) {
    FakePeer answering([](QTcpSocket* socket) {
        socket->write(kHeader + "done");
        socket->disconnectFromHost();
    });
    auto* pool = new RequestPool(2, answering.Port());
    int calls = 0;
    const auto job = [&](const QString& address) {
        return PoolJob{address, "/query", {2000, 5000}, [&](const HttpOutcome&) {
                           ++calls;
                           delete pool;
                       }};
    };
    // TCP to the limited broadcast is refused by the local stack: no packet leaves.
    pool->Submit(job("255.255.255.255"));
    pool->Submit(job("127.0.0.1"));
    pool->Submit(job("127.0.0.1"));  // waits for room
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, kWaitMs));
    QTest::qWait(300);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ostrel
