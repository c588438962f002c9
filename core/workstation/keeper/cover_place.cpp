/*
 * Finds the lowest window of the topmost run of the lock client's windows in a bottom-first stack;
 * the cover goes directly below that window.
 */
#include "core/workstation/keeper/cover_place.h"

namespace ostrel {

std::optional<std::uint32_t> CoverSiblingOf(const std::vector<std::uint32_t>& stack,
                                            std::uint32_t cover, std::uint32_t lockWindow,
                                            std::uint32_t resourceIdMask) {
    const std::uint32_t client = lockWindow & ~resourceIdMask;
    const auto isLock = [&](std::uint32_t window) {
        return window != cover && (window & ~resourceIdMask) == client;
    };
    std::size_t top = stack.size();
    while (top > 0 && !isLock(stack[top - 1])) --top;
    if (top == 0) return std::nullopt;
    std::size_t lowest = top - 1;
    while (lowest > 0 && isLock(stack[lowest - 1])) --lowest;
    // The cover already stands just under the run: [a, cover, L1, L2] gives nothing.
    if (lowest > 0 && stack[lowest - 1] == cover) return std::nullopt;
    return stack[lowest];
}

}  // namespace ostrel
