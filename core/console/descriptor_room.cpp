/*
 * Decides how many status queries may run at once under the descriptor limit.
 */
#include "core/console/descriptor_room.h"

#include <algorithm>

namespace ostrel {

int QueriesInFlight(int wanted, std::optional<std::uint64_t> descriptorLimit) {
    if (!descriptorLimit) return wanted;
    // A limit of 1024 gives room 960; a limit of 64 or less still gives 1.
    const std::uint64_t room =
        *descriptorLimit > kSpareDescriptors ? *descriptorLimit - kSpareDescriptors : 1;
    return static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(wanted), room));
}

}  // namespace ostrel
