#pragma once

#include <string_view>

#include "core/platform/wake_network.h"

namespace ostrel {

// How many of a wake packet's datagrams left, of how many.
struct WakeOutcome {
    int sent = 0;
    int total = 0;
    bool Failed() const { return sent == 0; }
};

// "Wake On Lan": the magic packet for the MAC text (WakeOnLanMac) to every WakeDestinations
// address at port 32767 and 9.
WakeOutcome SendWakeOnLan(WakeNetwork& network, std::string_view macText);
// "Wake Up": the 116-byte packet for the MAC text (WakeUpMac) at port 2050 and 9.
WakeOutcome SendWakeUp(WakeNetwork& network, std::string_view macText);

}  // namespace ostrel
