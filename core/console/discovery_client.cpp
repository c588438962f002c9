/*
 * Console-side helpers for discovery and status queries: the broadcast text, collecting answers,
 * choosing records to prune, logging event datagrams, judging one query's outcome and bounding a
 * range scan. Only DiscoveryAnswers keeps state, its found senders, and it logs to the ManagerLog
 * it was given.
 */
#include "core/console/discovery_client.h"

#include <algorithm>
#include <unordered_set>

#include "core/common/text_helpers.h"
#include "core/console/address_check.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

constexpr std::size_t kMaxEventPayload = 4096;

void AddEventLine(std::vector<std::string>& lines, std::string_view text, std::string_view marker,
                  std::string_view caption, std::string_view sender, int port) {
    // Only the marker's first occurrence counts; without the marker no line is added.
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos) return;
    // substr stops at the text's end, so a payload shorter than 4096 characters is taken whole and
    // a longer one is cut to 4096.
    const std::string_view payload = text.substr(at + marker.size(), kMaxEventPayload);
    lines.push_back("UDP: " + std::string(caption) + ": From " + std::string(sender) + ":" +
                    std::to_string(port) + " : " + LogSafe(payload));
}

}  // namespace

std::string DiscoveryBroadcastText(std::string_view ownAddress) {
    return std::string(kDiscoveryQuery) + std::string(kDiscoverySendTo) + std::string(ownAddress);
}

void DiscoveryAnswers::Receive(std::string_view text, std::string_view sender) {
    log_.LogLine(std::string(text));
    log_.LogAppend(" . " + std::string(sender));
    if (sender.empty() || !IsValidAddress(sender)) return;
    // Duplicates are caught by a linear search of the senders found so far.
    if (std::find(found_.begin(), found_.end(), sender) != found_.end()) return;
    found_.emplace_back(sender);
}

std::vector<std::size_t> RecordsToPrune(const TComputerList& list,
                                        const std::vector<std::string>& found) {
    const std::unordered_set<std::string_view> answered(found.begin(), found.end());
    std::vector<std::size_t> prune;
    // Counting down yields indexes from the last to the first and stops at once for an empty list:
    // with three records where only index 1 answered, the result is {2, 0}.
    for (std::size_t i = list.Count(); i-- > 0;) {
        if (answered.count(list.At(i).internalIp) == 0) prune.push_back(i);
    }
    return prune;
}

std::vector<std::string> EventDatagramLines(std::string_view text, std::string_view sender,
                                            int port) {
    std::vector<std::string> lines;
    // Both markers are checked, so a datagram holding both gives two lines, security first.
    AddEventLine(lines, text, kSecurityEventPrefix, "Security Event", sender, port);
    AddEventLine(lines, text, kPowerEventPrefix, "Power Event", sender, port);
    if (lines.empty()) lines.push_back("Unknown UDP datagram: " + LogSafe(text));
    return lines;
}

bool CheckStatusReply(ManagerLog& log, std::string_view address, QueryEnd end,
                      std::string_view errorText, std::string_view body) {
    const std::string suffix = " (" + std::string(address) + ")";
    switch (end) {
        case QueryEnd::kConnectTimeout:
            log.LogLine("Connection timed out" + suffix);
            return false;
        case QueryEnd::kFailed:
            log.LogLine(std::string(errorText) + suffix);
            return false;
        case QueryEnd::kReply:
            break;
    }
    // Any HTTP answer whose body lacks the query command's done text is not a report; its body is
    // logged whole.
    if (body.find(kQueryCommand.doneText) == std::string_view::npos) {
        log.LogLine("IP address " + std::string(address) + " sent a strange response:");
        log.LogLine(std::string(body));
        return false;
    }
    return true;
}

ScanRange MakeScanRange(std::string_view firstAddress, std::string_view lastAddress) {
    ScanRange range;
    const auto first = AddressToNumber(firstAddress);
    const auto last = AddressToNumber(lastAddress);
    // When both addresses fail, only the starting one is named, and first and last stay 0.
    if (!first) {
        range.error = "Starting IP is not valid.";
    } else if (!last) {
        range.error = "Ending IP is not valid.";
    } else {
        range.first = *first;
        range.last = *last;
    }
    return range;
}

}  // namespace ostrel
