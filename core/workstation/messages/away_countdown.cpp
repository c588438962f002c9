/*
 * Counts down the seconds before the default away message is used, one Step call per second shown.
 */
#include "core/workstation/messages/away_countdown.h"

#include <algorithm>

namespace ostrel {

AwayCountdown::AwayCountdown(int seconds) : value_(std::clamp(seconds, kMinSeconds, kMaxSeconds)) {}

AwayCountdown::Tick AwayCountdown::Step() {
    Tick tick{"Using default message in " + std::to_string(value_) + " seconds", false};
    --value_;
    // Expiry comes on the step that shows 0: starting at 2, the steps show 2, 1 and 0, and only
    // the third reports expired.
    tick.expired = value_ == -1;
    return tick;
}

}  // namespace ostrel
