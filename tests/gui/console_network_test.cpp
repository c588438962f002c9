/*
 * Drives ConsoleNetwork against loopback fakes: a FakeWorkstation answering every HTTP request
 * with a set reply, and a UDP socket answering discovery. It checks request encoding and password
 * masking in the log, read time-outs, refused connections, quiet teardown with requests in flight,
 * discovery with pruning and automatic repeats, span scans with their progress, and target runs
 * that act on each address once.
 */
#include "gui/console/console_network.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <optional>

#include "gui/console/target_run.h"
#include "tests/support/fake_workstation.h"
#include "tests/support/recording_manager_log.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class ConsoleNetworkTest : public testing::Test {
protected:
    // Builds a fresh network for each call, sends one command and waits up to 10 s for its
    // callback. An empty result means the callback never came.
    std::optional<HttpOutcome> Run(quint16 port, const CommandRequest& request,
                                   int readTimeoutMs = 5000) {
        ConsoleNetworkSettings settings;
        settings.commandPort = port;
        settings.readTimeoutMs = readTimeoutMs;
        // The password holds "&" so that the test can check both its encoding and its masking.
        ConsoleNetwork network(settings, {"administrator", "s3cret&x"}, model_, log_);
        std::optional<HttpOutcome> result;
        network.RunCommand("127.0.0.1", request,
                           [&](const HttpOutcome& outcome) { result = outcome; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result;
    }

    ComputerTableModel model_;
    RecordingManagerLog log_;
};

// Reserved characters are percent-encoded in every field: "&" as %26, space as %20, newline as %0A
// and "/" as %2F. The log shows the password as asterisks, and no log line contains it.
TEST_F(ConsoleNetworkTest, CommandTravelsEncodedAndItsLogMasksThePassword) {
    FakeWorkstation workstation(Wrapped("leaving msg..."));
    const auto outcome =
        Run(workstation.Port(), RemoteMessageRequest("me", "a & b", "line 1\nline 2 /halt"));
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->end, QueryEnd::kReply);
    EXPECT_TRUE(CommandDone("remotemessage", *outcome->reply));
    ASSERT_EQ(workstation.requestLines.size(), 1);
    EXPECT_EQ(workstation.requestLines[0],
              "GET /remotemessage?s_username=administrator&s_password=s3cret%26x&params="
              "&mfrom=me&msubject=a%20%26%20b&mbody=line%201%0Aline%202%20%2Fhalt HTTP/1.1");
    for (const std::string& line : log_.lines) EXPECT_THAT(line, Not(HasSubstr("s3cret")));
    EXPECT_THAT(log_.lines, Contains(HasSubstr("Get http://127.0.0.1:8777/remotemessage?"
                                               "s_username=administrator&s_password=*******")));
}

// An empty reply with a 300 ms read time-out ends as kFailed with the time-out text.
TEST_F(ConsoleNetworkTest, SilentWorkstationEndsWithTheReadTimeOut) {
    FakeWorkstation workstation("");
    const auto outcome = Run(workstation.Port(), LockRequest(), 300);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->end, QueryEnd::kFailed);
    EXPECT_EQ(outcome->errorText, "Read timed out");
}

// Destroying the network with a command and a refresh both open (two workers) must never call the
// command's callback; the later wait lets queued events run.
TEST_F(ConsoleNetworkTest, RequestsInFlightEndQuietlyWithTheConsole) {
    FakeWorkstation workstation("");
    bool calledBack = false;
    {
        ConsoleNetworkSettings settings;
        settings.commandPort = workstation.Port();
        ConsoleNetwork network(settings, {"administrator", "x"}, model_, log_);
        network.RunCommand("127.0.0.1", LockRequest(),
                           [&](const HttpOutcome&) { calledBack = true; });
        network.RefreshComputer("127.0.0.1");
        QTest::qWait(100);
        EXPECT_EQ(network.Workers(), 2);
    }
    QTest::qWait(50);
    EXPECT_FALSE(calledBack);
}

TEST_F(ConsoleNetworkTest, RefusedConnectionAndBareStatusLine) {
    quint16 closedPort = 0;
    {
        // Listening on port 0 takes a free port, and closing the server leaves nothing there, so
        // the connection is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    const auto refused = Run(closedPort, LockRequest());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->end, QueryEnd::kFailed);

    // A status line with no body still counts as a reply, but not as a completed lock.
    FakeWorkstation workstation("HTTP/1.1 200 cant lock, not authenticated\r\n\r\n");
    const auto bare = Run(workstation.Port(), LockRequest());
    ASSERT_TRUE(bare);
    ASSERT_EQ(bare->end, QueryEnd::kReply);
    EXPECT_FALSE(CommandDone("lock", *bare->reply));
}

TEST_F(ConsoleNetworkTest, SingleRefreshMergesTheStatusReport) {
    FakeWorkstation workstation(
        Wrapped("<computername>pc1</computername>\r<internalip>127.0.0.1</internalip>\r"
                "<status>Locked</status>"));
    ConsoleNetworkSettings settings;
    settings.commandPort = workstation.Port();
    ConsoleNetwork network(settings, {"administrator", "x"}, model_, log_);
    QSignalSpy merged(&network, &ConsoleNetwork::ComputerMerged);
    network.RefreshComputer("127.0.0.1");
    ASSERT_TRUE(merged.wait(10000));
    ASSERT_EQ(model_.rowCount(), 1);
    EXPECT_EQ(model_.index(0, 2).data().toString(), "Locked");
    // The status query is logged as "GET [SafeURL]" rather than its URL.
    EXPECT_EQ(log_.lines.front(), "GET [SafeURL]");
}

// Discovery on loopback: a workstation that answers the datagram and the status query, a
// record of one that no longer answers, and the automatic refresh running discovery again.
TEST_F(ConsoleNetworkTest, DiscoveryPrunesQueriesAndRepeatsOnTheRefreshTimer) {
    QUdpSocket answering;
    ASSERT_TRUE(answering.bind(QHostAddress::LocalHost, 0));
    QObject::connect(&answering, &QUdpSocket::readyRead, [&] {
        while (answering.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = answering.receiveDatagram();
            if (datagram.data() == "/query?sendto=127.0.0.1") {
                answering.writeDatagram("127.0.0.1", datagram.senderAddress(),
                                        static_cast<quint16>(datagram.senderPort()));
            }
        }
    });
    FakeWorkstation workstation(
        Wrapped("<computername>pc1</computername>\r<internalip>127.0.0.1</internalip>"));
    // A record that nothing answers. Discovery must prune it, leaving only pc1.
    model_.MergeStatusReport("<computername>gone</computername><internalip>10.9.9.9</internalip>");

    ConsoleNetworkSettings settings;
    settings.commandPort = workstation.Port();
    settings.discoveryPort = answering.localPort();
    settings.udpTimeoutMs = 200;
    settings.broadcastAddresses = {"127.0.0.1"};
    ConsoleNetwork network(settings, {"administrator", "x"}, model_, log_);
    QSignalSpy finished(&network, &ConsoleNetwork::DiscoveryFinished);
    network.BroadcastDiscovery();
    EXPECT_TRUE(network.DiscoveryRunning());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(network.DiscoveryRunning());
    ASSERT_EQ(model_.rowCount(), 1);
    EXPECT_EQ(model_.index(0, 0).data().toString(), "pc1");
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"UDP Broadcast..", "127.0.0.1 . 127.0.0.1",
                                                    "Found 1 good IP addresses:.",
                                                    "Discovery complete.", "GET [SafeURL]"}));

    // Every 50 ms; three DiscoveryFinished signals in all means the timer ran discovery at least
    // twice more. The stale record stays gone, and pc1 is still one row.
    network.SetAutoRefresh(true, 50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished.size() >= 3; }, 10000));
    network.SetAutoRefresh(false, 50);
    EXPECT_EQ(model_.rowCount(), 1);
}

// Two spans, one after the other: each address queried once in order, the one that answers
// merged, and the progress at its end.
TEST_F(ConsoleNetworkTest, ScanOfSpansQueriesEachAddressOnce) {
    FakeWorkstation workstation(
        Wrapped("<computername>pc1</computername>\r<internalip>127.0.0.1</internalip>"));
    ConsoleNetworkSettings settings;
    settings.commandPort = workstation.Port();
    settings.maxInFlight = 2;
    ConsoleNetwork network(settings, {"administrator", "x"}, model_, log_);
    QSignalSpy finished(&network, &ConsoleNetwork::ScanFinished);
    const std::uint32_t loopback = 0x7F000001;
    network.ScanSpans(
        {{loopback + 4, loopback + 5}, {loopback + 9, loopback + 8}, {loopback, loopback}});
    ASSERT_TRUE(finished.wait(10000));
    std::vector<std::string> lookups;
    for (const std::string& line : log_.lines) {
        if (line.starts_with("IP Loc Lookup: ")) lookups.push_back(line.substr(15));
    }
    EXPECT_EQ(lookups, (std::vector<std::string>{"127.0.0.5", "127.0.0.6", "127.0.0.1"}));
    EXPECT_EQ(workstation.requestLines.size(), 1);
    EXPECT_EQ(model_.rowCount(), 1);
    EXPECT_EQ(ProgressLine(network.ScanProgress(1000)), "scan 3/3, 1 found, 0 s left");
}

// Before any query of a scan has ended, the time left is that of its rounds of time-outs.
TEST_F(ConsoleNetworkTest, ScanTimeLeftBeforeTheFirstEnds) {
    ConsoleNetworkSettings settings;
    settings.maxInFlight = 2;
    settings.scanTimeoutMs = 1000;
    settings.commandPort = 9;  // nothing is awaited here
    ConsoleNetwork network(settings, {"administrator", "x"}, model_, log_);
    network.ScanSpans({{0x7F000001, 0x7F000005}});
    // The figures fit rounds of time-outs: five addresses at two at a time take three rounds of
    // 1000 ms, 3000 ms. At 500 ms, 2500 ms is left, shown as 3 s; at 4000 ms it is 0.
    EXPECT_EQ(ProgressLine(network.ScanProgress(500)), "scan 0/5, 0 found, 3 s left");
    EXPECT_EQ(ProgressLine(network.ScanProgress(4000)), "scan 0/5, 0 found, 0 s left");
}

// Targets come to each address once: the range's workstation is the address typed as well;
// one that refuses the connection still has its result, in the order typed.
TEST_F(ConsoleNetworkTest, TargetRunActsOnEveryTargetOnce) {
    FakeWorkstation workstation(Wrapped("locked"));
    ConsoleNetworkSettings settings;
    settings.commandPort = workstation.Port();
    ConsoleNetwork network(settings, {"administrator", "x"}, model_, log_);
    // Known from before, so the range has it whatever its scan brings (this workstation answers
    // every request with "locked").
    model_.MergeStatusReport("<computername>pc1</computername><internalip>127.0.0.1</internalip>");
    TargetRun run(network, model_, ParseTargets({"127.0.0.1", "127.0.0.0/30", "127.0.0.3"}).words,
                  false, "lock", [](const std::string&) { return LockRequest(); });
    QSignalSpy finished(&run, &TargetRun::Finished);
    run.Start();
    ASSERT_TRUE(finished.wait(10000));
    const std::vector<TargetOutcome> ended = run.Ended();
    ASSERT_EQ(ended.size(), 2U);
    EXPECT_EQ(ended[0].target.address, "127.0.0.1");
    EXPECT_EQ(TargetExit(LockRequest(), ended[0]), kExitDone);
    EXPECT_EQ(ended[1].target.address, "127.0.0.3");
    EXPECT_EQ(TargetExit(LockRequest(), ended[1]), kExitUnreachable);
    const auto locks =
        std::count_if(workstation.requestLines.begin(), workstation.requestLines.end(),
                      [](const QByteArray& line) { return line.startsWith("GET /lock"); });
    EXPECT_EQ(locks, 1);
    // Two targets ended, and only pc1 was found, so the count of found is 1.
    EXPECT_EQ(ProgressLine(run.Progress()), "lock 2/2, 1 found, 0 s left");
}

}  // namespace
}  // namespace ostrel
