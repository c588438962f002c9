/*
 * Decides whether a datagram on the discovery port gets an answer. Text that contains the
 * discovery query is answered with the internal address; anything else gets nothing. Every
 * datagram is traced first.
 */
#include "core/workstation/remote/discovery_answer.h"

#include "core/protocol/remote_protocol.h"

namespace ostrel {

std::optional<std::string> DiscoveryAnswer(const DiscoveryDatagram& datagram,
                                           const std::string& internalAddress, EventLog& log) {
    log.DebugLog("UDP: Received \"" + datagram.text + "\" from " + datagram.senderAddress +
                 " on port " + std::to_string(datagram.senderPort));
    // A substring match, so the query may sit anywhere in the text.
    if (datagram.text.find(kDiscoveryQuery) == std::string::npos) return std::nullopt;
    log.ConsoleLog("Query accepted, replying to " + datagram.senderAddress);
    log.DebugLog("binding ip: " + datagram.localAddress + " / local ip " + internalAddress);
    return internalAddress;
}

}  // namespace ostrel
