#include "core/console/descriptor_room.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostrel {
namespace {

TEST(DescriptorRoomTest, QueriesStayBelowTheDescriptorLimit) {
    struct Case {
        int wanted;
        std::optional<std::uint64_t> limit;
        int expected;
    };
    const Case cases[] = {
        {500, std::nullopt, 500},  // no limit
        {500, 1024, 500},
        {500, 564, 500},  // exactly the spare ones left over
        {500, 563, 499},
        {500, 64, 1},  // nothing beyond the spare ones: one at a time
        {500, 0, 1},
        {2000000000, 1ULL << 40, 2000000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QueriesInFlight(c.wanted, c.limit), c.expected)
            << c.wanted << " / " << (c.limit ? std::to_string(*c.limit) : "none");
    }
}

}  // namespace
}  // namespace ostrel
