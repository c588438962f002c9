#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/platform/clock.h"

namespace ostrel {

// Slows down password guessing. After kFreeFailures failed tries in a row, each further try
// waits 1, 2, 4 ... seconds (at most 30) from the last failure before it is checked; a success
// ends the series.
class GuessBackoff {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr std::int64_t kFirstWaitMs = 1000;
    static constexpr std::int64_t kMaxWaitMs = 30000;

    explicit GuessBackoff(const Clock& clock) : clock_(clock) {}

    // How long the next try must still wait; 0 when it may be checked now.
    std::int64_t WaitMs() const;
    // A checked try failed. True when this failure makes the series start to wait, once per
    // series.
    bool Failed();
    void Succeeded() { failures_ = 0; }
    int Failures() const { return failures_; }
    // The tick of the last failure.
    std::int64_t LastFailureMs() const { return lastFailureMs_; }

private:
    const Clock& clock_;
    int failures_ = 0;
    std::int64_t lastFailureMs_ = 0;
};

// The same rule for each source address of the remote-control requests. Holds at most
// `maxAddresses` series; a new address beyond them replaces the one that failed longest ago.
// Not synchronised: the server's thread alone uses it.
class AddressBackoff {
public:
    explicit AddressBackoff(const Clock& clock, std::size_t maxAddresses = 4096)
        : clock_(clock), maxAddresses_(maxAddresses) {}

    std::int64_t WaitMs(const std::string& address) const;
    bool Failed(const std::string& address);
    void Succeeded(const std::string& address) { series_.erase(address); }

private:
    const Clock& clock_;
    const std::size_t maxAddresses_;
    std::map<std::string, GuessBackoff, std::less<>> series_;
};

// The log line when wrong passwords on the lock screen start to wait.
inline constexpr std::string_view kLockGuessingText =
    "Repeated wrong passwords on the lock screen: further tries wait";
// The log line when an address's credential failures start to delay its requests.
std::string RemoteGuessingText(std::string_view address);
// The countdown shown on the lock screen while a try has to wait.
std::string RetryCountdownText(std::int64_t waitMs);

}  // namespace ostrel
