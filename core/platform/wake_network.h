#pragma once

#include <string>
#include <vector>

namespace ostrel {

// Broadcast datagrams for waking computers.
class WakeNetwork {
public:
    virtual ~WakeNetwork() = default;
    // The broadcast addresses of the interfaces that are up, dotted, in the system's order.
    virtual std::vector<std::string> DirectedBroadcasts() const = 0;
    // Sends one datagram from a new socket with broadcast enabled; whether it left.
    virtual bool SendBroadcast(const std::string& address, int port,
                               const std::string& payload) = 0;
};

}  // namespace ostrel
