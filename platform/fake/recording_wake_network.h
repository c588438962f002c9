/*
 * Fake wake network: DirectedBroadcasts returns whatever the test put in broadcasts, and
 * SendBroadcast keeps the accepted datagrams in sent, in the order they were sent.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/platform/wake_network.h"

namespace ostrel {

// Records every datagram; the addresses in `failing` refuse theirs.
class RecordingWakeNetwork : public WakeNetwork {
public:
    struct Datagram {
        std::string address;
        int port = 0;
        std::string payload;
    };

    std::vector<std::string> broadcasts;
    std::set<std::string> failing;
    std::vector<Datagram> sent;

    std::vector<std::string> DirectedBroadcasts() const override { return broadcasts; }
    bool SendBroadcast(const std::string& address, int port, const std::string& payload) override {
        // A failing address returns false before anything is stored, so sent holds only accepted
        // datagrams.
        if (failing.count(address) != 0) return false;
        sent.push_back({address, port, payload});
        return true;
    }
};

}  // namespace ostrel
