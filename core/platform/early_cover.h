#pragma once

#include <cstdint>

namespace ostrel {

// A plain black window over the whole screen, shown by a process that is about to lock before
// its toolkit has started, so the desktop is hidden from the first moment. It holds the keyboard
// and pointer from before it is mapped until the lock takes them, and goes away with this object.
class EarlyCover {
public:
    virtual ~EarlyCover() = default;

    // True when the top-level window is mapped and stacked above the cover.
    virtual bool CoveredBy(std::uint32_t window) const = 0;
};

}  // namespace ostrel
