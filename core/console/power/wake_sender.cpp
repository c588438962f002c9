/*
 * Sends a wake packet to each WakeDestinations entry through WakeNetwork and counts the datagrams
 * that left. The two public calls differ only in how the MAC is read, which packet is built and
 * which port is used.
 */
#include "core/console/power/wake_sender.h"

#include "core/console/power/wake_packets.h"

namespace ostrel {

namespace {

WakeOutcome SendToAll(WakeNetwork& network, int port, const std::string& packet) {
    WakeOutcome outcome;
    for (const WakeDestination& to : WakeDestinations(port, network.DirectedBroadcasts())) {
        ++outcome.total;
        // A failed send only leaves sent behind total; Failed() holds only when no datagram left.
        if (network.SendBroadcast(to.address, to.port, packet)) ++outcome.sent;
    }
    return outcome;
}

}  // namespace

WakeOutcome SendWakeOnLan(WakeNetwork& network, std::string_view macText) {
    return SendToAll(network, kWakeOnLanPort, WakeOnLanPacket(WakeOnLanMac(macText)));
}

WakeOutcome SendWakeUp(WakeNetwork& network, std::string_view macText) {
    return SendToAll(network, kWakeUpPort, WakeUpPacket(WakeUpMac(macText)));
}

}  // namespace ostrel
