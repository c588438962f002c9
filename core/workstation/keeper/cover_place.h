#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// Where the keeper's cover stands while the lock is up: directly below the topmost run of the
// lock's windows, so no other window comes between it and the lock. The lock's windows are those
// of the lock form's X client: X resource ids carry their client's base in the bits outside the
// server's resource-id mask. `stack` holds the root's children that show, and the cover, bottom
// first. The window the
// cover must be placed directly below, or nothing when it stands there already or no window of
// the lock's is in the stack.
std::optional<std::uint32_t> CoverSiblingOf(const std::vector<std::uint32_t>& stack,
                                            std::uint32_t cover, std::uint32_t lockWindow,
                                            std::uint32_t resourceIdMask);

}  // namespace ostrel
