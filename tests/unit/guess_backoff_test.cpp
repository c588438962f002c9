/*
 * Checks the lockout that GuessBackoff keeps after wrong guesses and the separate series that
 * AddressBackoff keeps for each address. A FakeClock drives time, so every expected wait is exact.
 * Failed() counts a failure in the series, WaitMs() reads what is left of the current wait against
 * the clock, and Succeeded() ends the series. RetryCountdownText turns a wait into the text the
 * user sees.
 */
#include "core/common/guess_backoff.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_clock.h"

namespace ostrel {
namespace {

TEST(GuessBackoffTest, WaitAfterEachFailureInARow) {
    struct Case {
        int failures;
        std::int64_t waitMs;
    };
    // Four failures cost nothing. The fifth waits 1000 ms and each further one doubles it. The
    // tenth would reach 32000 but is held at the 30000 ms ceiling, as is every later one.
    const Case cases[] = {{0, 0},    {4, 0},     {5, 1000},   {6, 2000},  {7, 4000},
                          {8, 8000}, {9, 16000}, {10, 30000}, {40, 30000}};
    for (const Case& c : cases) {
        FakeClock clock;
        GuessBackoff guesses(clock);
        for (int i = 0; i < c.failures; ++i) guesses.Failed();
        EXPECT_EQ(guesses.WaitMs(), c.waitMs) << c.failures << " failures";
    }
}

TEST(GuessBackoffTest, TheWaitRunsFromTheLastFailure) {
    FakeClock clock;
    GuessBackoff guesses(clock);
    for (int i = 0; i < 6; ++i) {
        guesses.Failed();
        clock.Advance(100);
    }
    // The sixth failure came at 500 ms and asks for 2000 ms. The clock stands at 600, so 1900
    // remain.
    EXPECT_EQ(guesses.WaitMs(), 1900);
    clock.Advance(1899);
    EXPECT_EQ(guesses.WaitMs(), 1);
    clock.Advance(1);
    EXPECT_EQ(guesses.WaitMs(), 0);
    clock.Advance(60000);
    EXPECT_EQ(guesses.WaitMs(), 0);
    guesses.Failed();  // still in the series: the next wait is longer
    EXPECT_EQ(guesses.WaitMs(), 4000);
}

TEST(GuessBackoffTest, ASuccessEndsTheSeriesAndTheNextSeriesStartsAgain) {
    FakeClock clock;
    GuessBackoff guesses(clock);
    std::vector<bool> started;
    for (int i = 0; i < 7; ++i) started.push_back(guesses.Failed());
    // Failed() reports true only for the failure that starts the first wait, the fifth.
    EXPECT_EQ(started, std::vector<bool>({false, false, false, false, true, false, false}));
    guesses.Succeeded();
    EXPECT_EQ(guesses.WaitMs(), 0);
    // After Succeeded() the count starts at zero again, so four more failures are free.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(guesses.Failed());
    EXPECT_EQ(guesses.WaitMs(), 0);
    EXPECT_TRUE(guesses.Failed());
    EXPECT_EQ(guesses.WaitMs(), 1000);
}

TEST(AddressBackoffTest, EachAddressHasItsOwnSeries) {
    FakeClock clock;
    AddressBackoff addresses(clock);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(addresses.Failed("10.0.0.7"));
    EXPECT_TRUE(addresses.Failed("10.0.0.7"));
    EXPECT_FALSE(addresses.Failed("10.0.0.8"));
    EXPECT_EQ(addresses.WaitMs("10.0.0.7"), 1000);
    EXPECT_EQ(addresses.WaitMs("10.0.0.8"), 0);
    EXPECT_EQ(addresses.WaitMs("10.0.0.9"), 0);
    addresses.Succeeded("10.0.0.7");
    EXPECT_EQ(addresses.WaitMs("10.0.0.7"), 0);
}

TEST(AddressBackoffTest, AFullTableGivesUpTheAddressThatFailedLongestAgo) {
    FakeClock clock;
    // The second argument caps the table at two addresses.
    AddressBackoff addresses(clock, 2);
    for (int i = 0; i < 5; ++i) addresses.Failed("old");
    clock.Advance(10);
    for (int i = 0; i < 5; ++i) addresses.Failed("recent");
    clock.Advance(10);
    // A third address finds the table full. "old" failed last at 0 ms, before "recent" at 10 ms,
    // so "old" is dropped and its wait reads 0.
    addresses.Failed("new");
    EXPECT_EQ(addresses.WaitMs("old"), 0);
    // The fifth failure of "recent" came at 10 ms and the clock is at 20, so 1000 - 10 = 990
    // remain.
    EXPECT_EQ(addresses.WaitMs("recent"), 990);
    for (int i = 0; i < 4; ++i) addresses.Failed("new");
    // "new" now has five failures in its own entry and no time has passed, so the full 1000 ms
    // remain.
    EXPECT_EQ(addresses.WaitMs("new"), 1000);
}

TEST(RetryCountdownTextTest, WholeSecondsRoundedUp) {
    // Milliseconds become whole seconds rounded up, so 1 ms shows 1 s and 1001 ms shows 2 s.
    EXPECT_EQ(RetryCountdownText(30000), "Too many wrong passwords: try again in 30 s");
    EXPECT_EQ(RetryCountdownText(1), "Too many wrong passwords: try again in 1 s");
    EXPECT_EQ(RetryCountdownText(1001), "Too many wrong passwords: try again in 2 s");
}

}  // namespace
}  // namespace ostrel
