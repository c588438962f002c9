/*
 * Builds the text a workstation sends as its status. StatusReport joins tagged elements in a fixed
 * order, StatusWord picks the lock-state word, and MacAddressText picks the hardware address to
 * report, using DashedMac to check and reformat one adapter's address.
 */
#include "core/workstation/remote/status_report.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/common/text_helpers.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

// Accepts only six parts of two hex digits each: "0a:1b:2c:3d:4e:5f" becomes "0A-1B-2C-3D-4E-5F",
// while an all-zero address or any other shape yields nothing.
std::optional<std::string> DashedMac(const std::string& address) {
    const std::vector<std::string> pairs = SplitText(address, ":");
    if (pairs.size() != 6) return std::nullopt;
    std::string text;
    bool allZero = true;
    for (const std::string& pair : pairs) {
        if (pair.size() != 2 || !std::isxdigit(static_cast<unsigned char>(pair[0])) ||
            !std::isxdigit(static_cast<unsigned char>(pair[1]))) {
            return std::nullopt;
        }
        if (pair != "00") allZero = false;
        if (!text.empty()) text += '-';
        for (const char c : pair)
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (allZero) return std::nullopt;
    return text;
}

}  // namespace

std::string StatusReport(const StatusFacts& facts) {
    // The comments element always carries the literal "comment", and the remote-session flag is
    // sent as "-1" or "0".
    const std::pair<std::string_view, std::string> elements[] = {
        {kComputerNameTag, facts.computerName},
        {kInternalIpTag, facts.internalIp},
        {kMacTag, facts.mac},
        {kGroupTag, facts.group},
        {kStatusTag, facts.status},
        {kIdleTimeTag, std::to_string(facts.idleSeconds)},
        {kUptimeTag, std::to_string(facts.uptimeSeconds)},
        {kCurrentUserTag, facts.currentUser},
        {kVersionTag, facts.version},
        {kCommentsTag, "comment"},
        {kMasterIpTag, facts.masterIp},
        {kLayoutTag, facts.layoutFile},
        {kRdpTag, facts.remoteSession ? "-1" : "0"},
        {kLockTimeTag, std::to_string(facts.lockSeconds)},
    };
    std::string report;
    for (const auto& [tag, value] : elements) {
        // CR goes between elements only, with none after the last.
        if (!report.empty()) report += '\r';
        report += TagElement(tag, value);
    }
    return report;
}

std::string StatusWord(bool unlocking, bool lockScreenUp, bool coverStands) {
    // Unlocking takes precedence over the other two flags.
    if (unlocking) return std::string(kStatusUnlocking);
    return std::string(lockScreenUp && coverStands ? kStatusLocked : kStatusUnlocked);
}

std::string MacAddressText(const std::vector<NetworkAdapter>& adapters) {
    std::vector<const NetworkAdapter*> ordered;
    for (const NetworkAdapter& adapter : adapters) ordered.push_back(&adapter);
    // The sort is over pointers, so the caller's list stays as given; stable_sort keeps adapters
    // with equal index in their listed order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->index < b->index; });
    for (const NetworkAdapter* adapter : ordered) {
        if (adapter->loopback) continue;
        if (std::optional<std::string> text = DashedMac(adapter->address)) return *text;
    }
    return std::string(kMacNotFound);
}

}  // namespace ostrel
