#include "core/workstation/lock/relock_countdown.h"

namespace ostrel {

std::optional<std::string> RelockCountdown::Tick() {
    if (--counter_ > 0) return std::to_string(counter_) + " seconds to lock";
    counter_ = kLaterSeconds;
    return std::nullopt;
}

}  // namespace ostrel
