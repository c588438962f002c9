#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

using MacBytes = std::array<std::uint8_t, 6>;

// "Wake On Lan"'s reading of a MAC text: trimmed, exactly 17 characters, two hexadecimal digits
// per byte with one separator between groups; a pair that is not hexadecimal gives 0, any other
// length all zeros.
MacBytes WakeOnLanMac(std::string_view text);
// "Wake Up"'s reading: the same pairs whatever the text's length; bytes the text does not reach
// are 0.
MacBytes WakeUpMac(std::string_view text);
// A MAC typed on the command line: six pairs of hexadecimal digits joined by "-" or ":";
// nothing otherwise.
std::optional<MacBytes> StrictMac(std::string_view text);

// The magic packet (102 bytes): six 0xFF, then the MAC sixteen times.
std::string WakeOnLanPacket(const MacBytes& mac);
// 116 bytes: the MAC, the length 116 big-endian, the magic packet, a trailer of six zero bytes in
// the place of the optional password.
std::string WakeUpPacket(const MacBytes& mac);

inline constexpr int kWakeOnLanPort = 32767;
inline constexpr int kWakeUpPort = 2050;
// The discard port most network cards and Linux tools listen on.
inline constexpr int kDiscardPort = 9;

struct WakeDestination {
    std::string address;
    int port = 0;
    friend bool operator==(const WakeDestination&, const WakeDestination&) = default;
};

// Where a packet for `port` goes: the limited broadcast, then each directed broadcast, each at
// `port` and at the discard port.
std::vector<WakeDestination> WakeDestinations(int port,
                                              const std::vector<std::string>& directedBroadcasts);

// The status bar's texts of "Wake Up".
std::string WakeUpStatusText(std::string_view macText);
inline constexpr std::string_view kWakeErrorText = "There was an error";

}  // namespace ostrel
