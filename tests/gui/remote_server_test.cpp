// The remote-control server's sockets: slow and idle clients do not hold up others, silent and
// oversized requests are dropped without a reply, an address that keeps failing its credentials
// waits alone, discovery answers the sender, a port another program holds is said plainly.
#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <memory>
#include <vector>

#include "tests/support/remote_server_world.h"

namespace ostrel {
namespace {

// Upper bound for every socket wait, so a stuck server fails the test instead of hanging it.
constexpr int kWaitMs = 10000;
// A complete request whose blank line ends the header; the replies expected below show that the
// loopback world accepts this password.
constexpr const char* kQuery = "GET /query?s_password=secret HTTP/1.1\r\n\r\n";

// A failed connect is recorded as a test failure, but the socket is still returned, so later reads
// simply find nothing.
std::unique_ptr<QTcpSocket> Connected(quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket->waitForConnected(kWaitMs));
    return socket;
}

// Everything the server sends until it closes.
QByteArray ReplyTo(quint16 port, const QByteArray& request) {
    // Reads while the socket stays connected and data keeps arriving within kWaitMs; the final
    // readAll picks up bytes that were buffered when the server closed.
    auto socket = Connected(port);
    socket->write(request);
    QByteArray reply;
    while (socket->state() == QAbstractSocket::ConnectedState &&
           socket->waitForReadyRead(kWaitMs)) {
        reply += socket->readAll();
    }
    return reply + socket->readAll();
}

TEST(RemoteServerTest, IdleAndHalfSentConnectionsDoNotHoldUpAQuery) {
    // The argument is the idle time-out in milliseconds (the silent-connection test passes 200);
    // 60000 keeps the idle clients well inside it.
    RemoteServerWorld world(RemoteServerWorld::LoopbackOptions(60000));
    ASSERT_NE(world.port, 0);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(Connected(world.port));
        // Half of the twenty clients send a cut-off request line and the other half send nothing,
        // so both kinds of stall are present while the query is made.
        if (i % 2 == 0) {
            idle.back()->write("GET /query?s_pass");
            idle.back()->flush();
        }
    }
    const QByteArray reply = ReplyTo(world.port, kQuery);
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 <computername>testhost</computername>\r\n"));
    EXPECT_TRUE(reply.endsWith("</locktime></B></BODY></HTML>\r\n"));
    // Serving the query must not cost the waiting clients their connections: all twenty stay open.
    for (const auto& socket : idle) EXPECT_EQ(socket->state(), QAbstractSocket::ConnectedState);
}

TEST(RemoteServerTest, OneSourceHoldsNoMoreThanItsShareOfConnections) {
    RemoteServer::Options options = RemoteServerWorld::LoopbackOptions(60000);
    options.maxConnectionsPerSource = 4;
    RemoteServerWorld world(options);
    // Every loopback address is the same source: a local user cannot spread over them.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 6; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        ASSERT_TRUE(idle.back()->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + i % 2))));
        idle.back()->connectToHost(QHostAddress::LocalHost, world.port);
        ASSERT_TRUE(idle.back()->waitForConnected(kWaitMs));
    }
    // The server closes those beyond the source's share unanswered and keeps the first ones.
    for (int i = 4; i < 6; ++i) {
        // The wait is needed only if the server has not closed the socket yet.
        if (idle[i]->state() == QAbstractSocket::ConnectedState) idle[i]->waitForDisconnected(kWaitMs);
        EXPECT_EQ(idle[i]->state(), QAbstractSocket::UnconnectedState) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(idle[i]->state(), QAbstractSocket::ConnectedState) << i;
    // Once one of them goes, the source may connect again.
    idle[0]->abort();
    QByteArray reply;
    // The server may notice the abort only after a later connect, so up to 100 attempts are made
    // until one is answered.
    for (int tries = 0; tries < 100 && reply.isEmpty(); ++tries) reply = ReplyTo(world.port, kQuery);
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 <computername>"));
}

TEST(RemoteServerTest, RequestsOutsideTheRulesAreDroppedUnanswered) {
    RemoteServerWorld world(RemoteServerWorld::LoopbackOptions(60000));
    // An overlong path of 9000 bytes, a DELETE method, and a body claiming nearly a gigabyte; none
    // may get a single reply byte.
    const QByteArray cases[] = {
        "GET /" + QByteArray(9000, 'a') + " HTTP/1.1\r\n\r\n",
        "DELETE /halt?s_password=secret HTTP/1.1\r\n\r\n",
        "POST /unlock HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n",
    };
    for (const QByteArray& request : cases) {
        EXPECT_EQ(ReplyTo(world.port, request), QByteArray()) << request.left(40).toStdString();
    }
    // None of the three requests may have reached the workstation.
    EXPECT_TRUE(world.workstation.Calls().empty());
}

TEST(RemoteServerTest, ASilentConnectionIsClosedAfterTheTimeOut) {
    // A 200 ms time-out, so the silent client is dropped quickly.
    RemoteServerWorld world(RemoteServerWorld::LoopbackOptions(200));
    auto socket = Connected(world.port);
    // The request line has no closing blank line, so the header never ends.
    socket->write("GET /halt?s_password=secret HTTP/1.1\r\n");
    // The server may already have closed the socket before it is checked, so either state passes.
    EXPECT_TRUE(socket->state() == QAbstractSocket::UnconnectedState ||
                socket->waitForDisconnected(kWaitMs));
    EXPECT_EQ(socket->readAll(), QByteArray());
    EXPECT_TRUE(world.workstation.Calls().empty());
}

TEST(RemoteServerTest, AGuessingAddressWaitsAloneAndGetsTheSameReplyLater) {
    RemoteServerWorld world(RemoteServerWorld::LoopbackOptions(60000));
    // Remote unlocking is on and any 127.0.0.x address is allowed, so the guesser gets in and its
    // wrong password is judged.
    world.settings.Modify([](TOstrelSettings& s) {
        s.allowRemoteUnlocking = true;
        s.AllowedRemoteIPs = "127.0.0.*";
    });
    const QHostAddress guesser(QStringLiteral("127.0.0.2"));
    const auto send = [&world, &guesser](const QByteArray& request) {
        auto socket = std::make_unique<QTcpSocket>();
        EXPECT_TRUE(socket->bind(guesser));
        socket->connectToHost(QHostAddress::LocalHost, world.port);
        EXPECT_TRUE(socket->waitForConnected(kWaitMs));
        socket->write(request);
        socket->flush();
        return socket;
    };
    // The same loop as ReplyTo with an adjustable wait, so a short wait can show that nothing
    // arrives.
    const auto replyOf = [](QTcpSocket& socket, int waitMs) {
        QByteArray reply;
        while (socket.state() == QAbstractSocket::ConnectedState &&
               socket.waitForReadyRead(waitMs)) {
            reply += socket.readAll();
        }
        return reply + socket.readAll();
    };
    const QByteArray guess = "GET /query?s_password=guess HTTP/1.1\r\n\r\n";
    QByteArray refusal;
    // Five wrong guesses, each answered; the last answer is kept to compare with the delayed one.
    for (int i = 0; i < 5; ++i) refusal = replyOf(*send(guess), kWaitMs);
    ASSERT_TRUE(refusal.startsWith("HTTP/1.1 200 unauthenticated")) << refusal.constData();

    auto held = send(guess);
    // The sixth guess gets nothing within 300 ms.
    EXPECT_EQ(replyOf(*held, 300), QByteArray());  // held back, not answered
    // Meanwhile another address is served at once.
    EXPECT_TRUE(ReplyTo(world.port, kQuery).startsWith("HTTP/1.1 200 <computername>"));
    // The delay runs on the world's fake clock: once it advances 1000 ms, the held request
    // receives the same refusal as before.
    world.clock.Advance(1000);
    EXPECT_EQ(replyOf(*held, kWaitMs), refusal);
}

TEST(RemoteServerTest, DiscoveryAnswersTheSenderOnly) {
    RemoteServerWorld world(RemoteServerWorld::LoopbackOptions(60000));
    ASSERT_NE(world.udpPort, 0);
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    // The datagram names another address in sendto, yet the answer must come back to this client's
    // own port.
    client.writeDatagram("/query?sendto=10.9.9.9", QHostAddress::LocalHost, world.udpPort);
    ASSERT_TRUE(client.waitForReadyRead(kWaitMs));
    const QNetworkDatagram answer = client.receiveDatagram();
    EXPECT_EQ(answer.data(), QByteArray("10.0.0.5"));
    // The answer is sent from the server's discovery port.
    EXPECT_EQ(answer.senderPort(), world.udpPort);
}

TEST(RemoteServerTest, APortAnotherProgramHoldsIsLoggedAndTheOtherPortServes) {
    QTcpServer tcpHolder;
    ASSERT_TRUE(tcpHolder.listen(QHostAddress::LocalHost, 0));
    QUdpSocket udpHolder;  // without SO_REUSEADDR, which would let the server share it
    ASSERT_TRUE(udpHolder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    struct Case {
        bool tcpHeld;
        std::string text;
    };
    // Each expected text carries the held port number and Qt's error string for an address already
    // in use.
    const Case cases[] = {
        {true, "Remote control: cannot open TCP port " + std::to_string(tcpHolder.serverPort()) +
                   ": The bound address is already in use"},
        {false, "Remote control: cannot open UDP port " + std::to_string(udpHolder.localPort()) +
                    ": The bound address is already in use"},
    };
    for (const Case& c : cases) {
        RemoteServer::Options options = RemoteServerWorld::LoopbackOptions(60000);
        // Each case holds exactly one of the two ports, so the other one must still open.
        if (c.tcpHeld) {
            options.tcpPort = tcpHolder.serverPort();
        } else {
            options.udpPort = udpHolder.localPort();
        }
        RemoteServerWorld world(options);
        EXPECT_EQ(world.unavailable, std::vector<std::string>{c.text});
        const std::string daily =
            world.files.ReadFile("/data/Logs/" + DailyLogFileName(world.clock.Now())).value_or("");
        EXPECT_NE(daily.find("] " + c.text + "\r\n"), std::string::npos) << daily;
        EXPECT_NE(world.log.ControllerConsoleText().find("] " + c.text), std::string::npos);
        if (c.tcpHeld) {
            // A port that could not be opened is reported as 0.
            EXPECT_EQ(world.port, 0);
            EXPECT_NE(world.udpPort, 0);
        } else {
            EXPECT_EQ(world.udpPort, 0);
            // A failed UDP port does not stop TCP: a query is still answered.
            EXPECT_TRUE(ReplyTo(world.port, kQuery).startsWith("HTTP/1.1 200 "));
        }
    }
}

}  // namespace
}  // namespace ostrel
