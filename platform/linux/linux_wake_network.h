#pragma once

#include "core/platform/wake_network.h"

namespace ostrel {

// Broadcast datagrams through plain UDP sockets; each interface's broadcast address computed
// from its address and mask (getifaddrs).
class LinuxWakeNetwork : public WakeNetwork {
public:
    std::vector<std::string> DirectedBroadcasts() const override;
    bool SendBroadcast(const std::string& address, int port, const std::string& payload) override;
};

}  // namespace ostrel
