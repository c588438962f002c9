/*
 * Checks that the gesture opens the menu only on the third click of a quick series, where each
 * click follows the one before by less than 2000 time units. A click that opens starts a fresh
 * series, and Reset drops the clicks counted so far.
 */
#include "core/workstation/lock/right_click_gesture.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel {
namespace {

struct GestureCase {
    const char* name;
    std::vector<std::int64_t> clicks;
    // Index of each click that opens the menu.
    std::vector<size_t> opens;
};

class RightClickGestureTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(RightClickGestureTest, OpensOnThirdQuickClick) {
    RightClickGesture gesture;
    std::vector<size_t> opened;
    for (size_t i = 0; i < GetParam().clicks.size(); ++i) {
        // Keeps the index of every opening click, so each case checks the whole run and not just
        // the last answer.
        if (gesture.Click(GetParam().clicks[i])) opened.push_back(i);
    }
    EXPECT_EQ(opened, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RightClickGestureTest,
    ::testing::Values(GestureCase{"ThreeQuick", {10000, 10300, 10600}, {2}},
                      GestureCase{"AtProcessStart", {0, 100, 200}, {2}},
                      GestureCase{"PauseBetweenSecondAndThird", {10000, 10500, 13000}, {}},
                      GestureCase{"PauseStartsNewSeries", {10000, 13000, 13500, 14000}, {3}},
                      GestureCase{"ExactlyTwoSecondsIsNotQuick", {10000, 12000, 14000}, {}},
                      GestureCase{
                          "SixQuickOpenTwice", {1000, 1100, 1200, 1300, 1400, 1500}, {2, 5}},
                      GestureCase{"TwoQuickNeverOpen", {1000, 1100}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RightClickGestureReset, ForgetsEarlierClicks) {
    RightClickGesture gesture;
    gesture.Click(1000);
    gesture.Click(1100);
    gesture.Reset();
    EXPECT_FALSE(gesture.Click(1200));
    EXPECT_FALSE(gesture.Click(1300));
    // Only the third click after Reset opens; without Reset the click at 1200 would already have
    // been the third.
    EXPECT_TRUE(gesture.Click(1400));
}

}  // namespace
}  // namespace ostrel
