/*
 * Counts failed password tries and says how long the next try must still wait, either for one
 * series (GuessBackoff) or for each source address (AddressBackoff, a map of series keyed by
 * address). Failed stores the clock tick of each failure, and WaitMs measures the wait from that
 * tick through the same Clock. The two text helpers build the log and countdown lines.
 */
#include "core/common/guess_backoff.h"

#include <algorithm>

namespace ostrel {

std::int64_t GuessBackoff::WaitMs() const {
    if (failures_ < kFreeFailures) return 0;
    // Capping the doublings at 5 bounds the shift; with kFreeFailures 5 the fifth failure waits
    // 1000 ms, the sixth 2000, and from the tenth on 32000 is capped to 30000.
    const int doublings = std::min(failures_ - kFreeFailures, 5);
    const std::int64_t wait = std::min(kFirstWaitMs << doublings, kMaxWaitMs);
    return std::max<std::int64_t>(0, lastFailureMs_ + wait - clock_.TickMs());
}

bool GuessBackoff::Failed() {
    ++failures_;
    lastFailureMs_ = clock_.TickMs();
    // True only on the failure that brings the count to kFreeFailures, so the caller logs once per
    // series.
    return failures_ == kFreeFailures;
}

std::int64_t AddressBackoff::WaitMs(const std::string& address) const {
    const auto found = series_.find(address);
    return found == series_.end() ? 0 : found->second.WaitMs();
}

bool AddressBackoff::Failed(const std::string& address) {
    auto found = series_.find(address);
    if (found == series_.end()) {
        if (series_.size() >= maxAddresses_) {
            // At the limit, the series whose last failure is oldest is dropped; the search is
            // linear in the map's size.
            series_.erase(
                std::min_element(series_.begin(), series_.end(), [](const auto& a, const auto& b) {
                    return a.second.LastFailureMs() < b.second.LastFailureMs();
                }));
        }
        found = series_.emplace(address, GuessBackoff(clock_)).first;
    }
    return found->second.Failed();
}

std::string RemoteGuessingText(std::string_view address) {
    return "Repeated credential failures from " + std::string(address) +
           ": its further requests wait";
}

std::string RetryCountdownText(std::int64_t waitMs) {
    // Rounds up, so 1 ms shows as 1 s and 0 shows as 0 s.
    const std::int64_t seconds = (waitMs + 999) / 1000;
    return "Too many wrong passwords: try again in " + std::to_string(seconds) + " s";
}

}  // namespace ostrel
