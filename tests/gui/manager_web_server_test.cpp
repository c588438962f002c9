#include "gui/console/web/manager_web_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "core/common/user_list.h"
#include "gui/console/computer_table_model.h"
#include "gui/console/console_network.h"
#include "platform/fake/fake_file_system.h"
#include "tests/support/fake_workstation.h"
#include "tests/support/recording_manager_log.h"

namespace ostrel {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kFolder = "/opt/manager/";
// The server's per-connection time-out; the idle waits allow five times this.
constexpr int kTimeoutMs = 400;

// A complete GET with Basic credentials for the administrator account; the empty line ends the
// headers.
QByteArray Get(const QByteArray& target) {
    return "GET " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic "
           "YWSdgA3nm6SpCIFyowdpZWEaPIB=\r\n\r\n";  // administrator:secret
}

// A browser's connection: what it sent, and everything received until the server closed.
class Browser {
public:
    // Both signal connections are made before the event loop runs, so no reply or close is missed;
    // empty bytes leave an idle connection that never sends anything.
    Browser(quint16 port, const QByteArray& bytes) {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&socket_, &QTcpSocket::readyRead,
                         [this] { received += socket_.readAll(); });
        QObject::connect(&socket_, &QTcpSocket::disconnected, [this] { closed = true; });
        if (!bytes.isEmpty()) socket_.write(bytes);
    }
    bool WaitClosed(int ms) {
        return QTest::qWaitFor([this] { return closed; }, ms);
    }

    QByteArray received;
    bool closed = false;

private:
    QTcpSocket socket_;
};

class ManagerWebServerTest : public testing::Test {
protected:
    // A console whose commands go to `commandPort` on loopback, with one computer there.
    void Start(quint16 commandPort, int readTimeoutMs = 5000) {
        files_.AddDirectories(kFolder);
        // A temporary UserList is enough: the account is written into the fake files the handler
        // reads.
        UserList(files_, std::string(kFolder) + "userlist.dat")
            .AddAccount("administrator", "secret", kPermissionAdmin);
        files_.SetFile(std::string(kFolder) + "managerindexheader.html", "<h>");
        files_.SetFile(std::string(kFolder) + "managerindexfooter.html", "<f>");
        // The status report adds pc1 with its internal IP, the target of /lock/computer?pc1.
        computers_.MergeStatusReport(
            "<computername>pc1</computername><internalip>127.0.0.1</internalip>");
        ConsoleNetworkSettings settings;
        settings.commandPort = commandPort;
        settings.readTimeoutMs = readTimeoutMs;
        network_ = std::make_unique<ConsoleNetwork>(
            settings, ConsoleCredentials{"administrator", "secret"}, computers_, log_);
        ManagerWebServer::Options options;
        options.address = QHostAddress::LocalHost;
        options.timeoutMs = kTimeoutMs;
        server_ =
            std::make_unique<ManagerWebServer>(handler_, *network_, computers_, log_, options);
        ASSERT_TRUE(server_->Apply(true, 0));
    }

    FakeFileSystem files_;
    RecordingManagerLog log_;
    ComputerTableModel computers_;
    ManagerWebHandler handler_{{files_, kFolder, kFolder, kFolder, "127.0.0.1", "console", log_}};
    std::unique_ptr<ConsoleNetwork> network_;
    std::unique_ptr<ManagerWebServer> server_;
};

TEST_F(ManagerWebServerTest, SlowIdleAndOversizeConnectionsHoldUpNobody) {
    Start(1);
    Browser idle(server_->Port(), "");
    Browser slow(server_->Port(), "GET /manager HTTP/1.1\r\nHost: 127");
    // A 20000-byte header line; the server drops this connection with nothing sent.
    Browser oversize(server_->Port(), "GET /manager HTTP/1.1\r\nX: " + QByteArray(20000, 'x'));
    // Sent last, yet it is answered while the other three are still pending.
    Browser page(server_->Port(), Get("/manager"));

    ASSERT_TRUE(page.WaitClosed(2000));
    EXPECT_THAT(page.received.toStdString(), StartsWith("HTTP/1.1 200 OK\r\n"));
    // The body starts after the blank line, and Content-Length must equal its exact size.
    const qsizetype bodyStart = page.received.indexOf("\r\n\r\n") + 4;
    const QByteArray body = page.received.mid(bodyStart);
    EXPECT_TRUE(body.startsWith("<!doctype html><h>"));
    EXPECT_THAT(page.received.toStdString(),
                HasSubstr("\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"));
    ASSERT_TRUE(oversize.WaitClosed(2000));
    EXPECT_TRUE(oversize.received.isEmpty());
    // Past the time-out the others are closed unanswered.
    ASSERT_TRUE(idle.WaitClosed(kTimeoutMs * 5));
    ASSERT_TRUE(slow.WaitClosed(kTimeoutMs * 5));
    EXPECT_TRUE(idle.received.isEmpty());
    EXPECT_TRUE(slow.received.isEmpty());
}

TEST_F(ManagerWebServerTest, APageGoesOutOnceItsCommandWasSent) {
    // The fake workstation answers every request with a wrapped "locked" reply.
    FakeWorkstation workstation(Wrapped("locked"));
    Start(workstation.Port());
    Browser lock(server_->Port(), Get("/lock/computer?pc1"));
    ASSERT_TRUE(lock.WaitClosed(5000));
    EXPECT_THAT(lock.received.toStdString(), HasSubstr("Your lock request has been sent."));
    // Exactly one request reaches the workstation, carrying the console's credentials in its
    // query.
    ASSERT_EQ(workstation.requestLines.size(), 1);
    EXPECT_THAT(workstation.requestLines[0].toStdString(),
                StartsWith("GET /lock?s_username=administrator&s_password=secret"));
    // No log line contains the workstation's reply text.
    for (const std::string& line : log_.lines) EXPECT_THAT(line, testing::Not(HasSubstr("locked")));
}

TEST_F(ManagerWebServerTest, AWorkstationThatDoesNotAnswerHoldsOnlyItsOwnPage) {
    FakeWorkstation silent("");
    // The workstation never answers, so the lock page waits out the 1500 ms read time-out and then
    // gets a 500.
    Start(silent.Port(), 1500);
    Browser lock(server_->Port(), Get("/lock/computer?pc1"));
    // The pause lets the lock request reach the silent workstation before the list request is
    // sent.
    QTest::qWait(200);
    Browser list(server_->Port(), Get("/manager"));
    ASSERT_TRUE(list.WaitClosed(1000));
    // The list page was served while the lock page was still waiting.
    EXPECT_FALSE(lock.closed);
    EXPECT_THAT(list.received.toStdString(), StartsWith("HTTP/1.1 200 OK"));

    ASSERT_TRUE(lock.WaitClosed(5000));
    EXPECT_THAT(lock.received.toStdString(), StartsWith("HTTP/1.1 500 Internal Server Error"));
    EXPECT_THAT(lock.received.toStdString(), testing::Not(HasSubstr("has been sent")));
}

TEST_F(ManagerWebServerTest, SwitchedOffItNoLongerListens) {
    Start(1);
    const quint16 port = server_->Port();
    ASSERT_NE(port, 0);
    // Switching off resets Port() to 0.
    server_->Apply(false, port);
    EXPECT_EQ(server_->Port(), 0);
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    // The old port no longer accepts connections within a second.
    EXPECT_FALSE(probe.waitForConnected(1000));
}

}  // namespace
}  // namespace ostrel
