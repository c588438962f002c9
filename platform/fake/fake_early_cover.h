#pragma once

#include <cstdint>

#include "core/platform/early_cover.h"

namespace ostrel {

// An early cover that counts as covered by any window once the test says so, and counts how
// often it was asked.
class FakeEarlyCover : public EarlyCover {
public:
    bool CoveredBy(std::uint32_t window) const override {
        ++asked;
        return covered && window != 0;
    }

    bool covered = false;
    mutable int asked = 0;
};

}  // namespace ostrel
