// The lock-screen timers' rules: the re-lock countdown and the layout rescan.
#include <gtest/gtest.h>

#include "core/workstation/lock/layout_watch.h"
#include "core/workstation/lock/relock_countdown.h"
#include "core/workstation/lock/status_panel.h"

namespace ostrel {
namespace {

// Ticks until the lock is due; gives the first label and how many labels came before.
std::pair<std::string, int> RunOut(RelockCountdown& countdown) {
    std::string first;
    int labels = 0;
    while (const std::optional<std::string> text = countdown.Tick()) {
        if (labels++ == 0) first = *text;
    }
    return {first, labels};
}

TEST(RelockCountdown, FirstCountdownSixtySecondsLaterOnesNinety) {
    RelockCountdown countdown;
    EXPECT_EQ(RunOut(countdown), std::pair(std::string("59 seconds to lock"), 59));
    EXPECT_EQ(RunOut(countdown), std::pair(std::string("89 seconds to lock"), 89));
    EXPECT_EQ(RunOut(countdown), std::pair(std::string("89 seconds to lock"), 89));
}

TEST(LayoutWatch, RefreshesOnceASaveChangesTheTwoSecondStamp) {
    struct Look {
        std::optional<std::int64_t> seconds;
        bool changed;
    };
    const Look looks[] = {
        {1000, false},                         // the first look takes note
        {1001, false},                         // the same two seconds
        {1002, true},                          // saved
        {1002, false}, {std::nullopt, false},  // gone
        {1010, false},                         // back: taken note of
        {1012, true},
    };
    LayoutWatch watch;
    int index = 0;
    for (const Look& look : looks) EXPECT_EQ(watch.Changed(look.seconds), look.changed) << index++;
}

TEST(StatusPanelTextsOf, LabelsOfTheStatusPanel) {
    const StatusPanelTexts texts = StatusPanelTextsOf(65'900, 12, {2009, 12, 9, 15, 4, 5, 0}, 87);
    EXPECT_EQ(texts.appIdle, "Ostrel Idle: 1 min 5 sec");
    EXPECT_EQ(texts.cpuLoad, "CPU Load: 12%");
    EXPECT_EQ(texts.sysTime, "3:04:05 pm");
    EXPECT_EQ(texts.battery, "87%");
    EXPECT_EQ(StatusPanelTextsOf(0, 0, {}, 0).battery, "AC Power");
    EXPECT_EQ(StatusPanelTextsOf(0, 0, {}, 255).battery, "255%");  // no battery: "unknown"
}

}  // namespace
}  // namespace ostrel
