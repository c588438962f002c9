/*
 * Reports a save of the layout file by comparing successive last-write times in two-second
 * buckets.
 */
#include "core/workstation/lock/layout_watch.h"

namespace ostrel {

bool LayoutWatch::Changed(std::optional<std::int64_t> lastWriteSeconds) {
    constexpr std::int64_t kResolutionSeconds = 2;
    const std::optional<std::int64_t> previous = stamp_;
    if (lastWriteSeconds) {
        // 100 and 101 both become 50, so that pair counts as no change; 101 followed by 102 (50,
        // then 51) does count.
        stamp_ = *lastWriteSeconds / kResolutionSeconds;
    } else {
        stamp_.reset();
    }
    return previous && stamp_ && *previous != *stamp_;
}

}  // namespace ostrel
