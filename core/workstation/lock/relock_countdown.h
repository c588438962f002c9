#pragma once

#include <optional>
#include <string>

namespace ostrel {

// The countdown that locks a lock screen again after "Unlock Ostrel": 60 seconds the first time
// in a session, 90 every later time. The count lives as long as the lock form.
class RelockCountdown {
public:
    static constexpr int kFirstSeconds = 60;
    static constexpr int kLaterSeconds = 90;

    // One second passed: the label's text ("59 seconds to lock"), or nothing when the count
    // reached 0 and the lock is due; the next countdown then starts from kLaterSeconds.
    std::optional<std::string> Tick();

private:
    int counter_ = kFirstSeconds;
};

}  // namespace ostrel
