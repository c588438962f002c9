/*
 * Lifts the soft open-file limit to the hard one when the soft one is lower, then reads back the
 * limit that actually holds.
 */
#include "platform/linux/descriptor_limit.h"

#include <sys/resource.h>

namespace ostrel {

std::optional<std::uint64_t> RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::nullopt;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace ostrel
