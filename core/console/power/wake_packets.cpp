/*
 * Reads MAC texts in three ways of differing strictness and builds the two wake packet formats and
 * the list of broadcast destinations. The loose readers WakeOnLanMac and WakeUpMac never fail and
 * give zero for any byte they cannot read, while StrictMac refuses anything malformed. Both packet
 * builders share the sixteen-fold MAC body.
 */
#include "core/console/power/wake_packets.h"

#include "core/common/text_helpers.h"
#include "core/console/discovery_client.h"

namespace ostrel {

namespace {

// The value of one hexadecimal digit in either case, -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of a two-character pair; nothing when it is not two hexadecimal digits.
std::optional<std::uint8_t> HexPair(std::string_view pair) {
    if (pair.size() != 2) return std::nullopt;
    const int high = HexDigit(pair[0]);
    const int low = HexDigit(pair[1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "2B" gives 2 * 16 + 11 = 43.
    return static_cast<std::uint8_t>(high * 16 + low);
}

MacBytes ReadPairs(std::string_view text) {
    MacBytes mac{};
    for (std::uint8_t& byte : mac) {
        // Each byte is read from the first two characters; the pair and the one character after it
        // are then dropped, whatever that character is. Once the text runs out, substr gives an
        // empty view and the byte is 0.
        byte = HexPair(text.substr(0, 2)).value_or(0);
        // The min keeps remove_prefix within the text when fewer than three characters remain.
        text.remove_prefix(std::min<std::size_t>(3, text.size()));
    }
    return mac;
}

std::string MacTimesSixteen(const MacBytes& mac) {
    std::string packet(6, '\xFF');
    for (int i = 0; i < 16; ++i) packet.append(mac.begin(), mac.end());
    return packet;
}

}  // namespace

MacBytes WakeOnLanMac(std::string_view text) {
    const std::string_view trimmed = TrimText(text);
    // Only the length is checked here, not the separators; "00-1a-2B-03-04-05" gives 00 1A 2B 03
    // 04 05.
    return trimmed.size() == 17 ? ReadPairs(trimmed) : MacBytes{};
}

MacBytes WakeUpMac(std::string_view text) {
    return ReadPairs(text);
}

std::optional<MacBytes> StrictMac(std::string_view text) {
    if (text.size() != 17) return std::nullopt;
    // The first separator sets the one every later group must use, so "00-1a:2b-03-04-05" is
    // refused.
    const char separator = text[2];
    if (separator != '-' && separator != ':') return std::nullopt;
    MacBytes mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) {
        // Group i starts at i * 3, and its separator sits just before it at i * 3 - 1.
        if (i > 0 && text[i * 3 - 1] != separator) return std::nullopt;
        const auto byte = HexPair(text.substr(i * 3, 2));
        if (!byte) return std::nullopt;
        mac[i] = *byte;
    }
    return mac;
}

std::string WakeOnLanPacket(const MacBytes& mac) {
    return MacTimesSixteen(mac);
}

std::string WakeUpPacket(const MacBytes& mac) {
    std::string packet(mac.begin(), mac.end());
    // The two length bytes, high then low. With them the packet is 6 MAC + 2 length + 102 magic +
    // 6 trailer = 116 bytes.
    packet += '\x00';
    packet += '\x74';
    packet += MacTimesSixteen(mac);
    packet.append(6, '\x00');
    return packet;
}

std::vector<WakeDestination> WakeDestinations(int port,
                                              const std::vector<std::string>& directedBroadcasts) {
    std::vector<WakeDestination> destinations;
    const auto add = [&](const std::string& address) {
        destinations.push_back({address, port});
        // Each address gets the requested port first and then port 9, so n directed broadcasts
        // other than the limited one give 2 + 2n destinations.
        destinations.push_back({address, kDiscardPort});
    };
    add(std::string(kLimitedBroadcast));
    for (const std::string& address : directedBroadcasts) {
        // Only a repeat of the limited broadcast is dropped.
        if (address != kLimitedBroadcast) add(address);
    }
    return destinations;
}

std::string WakeUpStatusText(std::string_view macText) {
    return "Trying to wake-up remote host: " + std::string(macText);
}

}  // namespace ostrel
