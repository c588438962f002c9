/*
 * Sends one datagram through UdpDatagramSender to a Qt socket bound on loopback and checks that
 * the payload arrives unchanged; a send to an unparsable address must be dropped quietly.
 */
#include "platform/linux/udp_datagram_sender.h"

#include <gtest/gtest.h>

#include <QUdpSocket>

namespace ostrel {
namespace {

TEST(UdpDatagramSender, DeliversThePayloadOnLoopback) {
    QUdpSocket receiver;
    // Port 0 lets the system pick a free port, read back through localPort.
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    UdpDatagramSender sender;
    sender.SendDatagram("127.0.0.1", receiver.localPort(), "/se:Incorrect password entered");
    ASSERT_TRUE(receiver.waitForReadyRead(2000));
    QByteArray data(static_cast<int>(receiver.pendingDatagramSize()), '\0');
    receiver.readDatagram(data.data(), data.size());
    EXPECT_EQ(data.toStdString(), "/se:Incorrect password entered");
    sender.SendDatagram("not an address", receiver.localPort(), "x");  // dropped, no crash
}

}  // namespace
}  // namespace ostrel
