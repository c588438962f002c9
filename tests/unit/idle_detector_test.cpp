/*
 * Unit tests for the idle detector. On each TimerTick it reads fake idle sources and compares the
 * lock, screen saver, application-idle and system-idle states with the states it remembers. It
 * reports one bit set of the changed states to a single change handler. Power broadcasts set or
 * clear a suspended flag and report a power change. The timer setters drive a recording timer, and
 * the tests inspect its start and stop calls. Tests adjust the fake sources before calling Create,
 * because some states are taken at construction.
 */
#include "core/workstation/process/idle_detector.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/platform/sleep_events.h"
#include "core/workstation/process/idle_change_log.h"
#include "platform/fake/fake_idle_sources.h"

namespace ostrel {
namespace {

// A detector over fake readings whose change handler records every change set.
class IdleDetectorTest : public testing::Test {
protected:
    // Emplacing replaces any earlier detector, so a loop can call Create per case and start from
    // fresh remembered states. The handler checks that the sender is this detector and appends
    // each change set in arrival order.
    void Create() {
        detector_.emplace(sources_, timer_);
        detector_->SetOnChange([this](TmcDetectIdle& sender, IdleChangeSet changes) {
            EXPECT_EQ(&sender, &*detector_);
            reported_.push_back(changes);
        });
    }

    // Readings the detector polls. Tests change them between ticks to simulate the workstation.
    FakeIdleSources sources_;
    RecordingIdleWatchTimer timer_;
    // Kept optional so a test can rebuild the detector with emplace or destroy it with reset.
    std::optional<TmcDetectIdle> detector_;
    std::vector<IdleChangeSet> reported_;
};

// With no timeout from the sources, the test expects both maxima and the interval to default to
// 300000 ms. A given timeout is taken as is. Building never touches the timer, so no calls are
// recorded over all three cases.
TEST_F(IdleDetectorTest, NumericPropertiesStartAtTheScreenSaverTimeOut) {
    struct Case {
        std::optional<std::uint32_t> timeout;
        std::uint32_t expected;
    };
    for (const Case& c : {Case{std::nullopt, 300000}, Case{600000, 600000}, Case{60000, 60000}}) {
        sources_.screenSaverTimeoutMs = c.timeout;
        Create();
        EXPECT_EQ(detector_->MaxAppIdleTime(), c.expected);
        EXPECT_EQ(detector_->MaxSysIdleTime(), c.expected);
        EXPECT_EQ(detector_->TimerInterval(), c.expected);
        EXPECT_FALSE(detector_->TimerEnabled());
        EXPECT_FALSE(detector_->PowerSuspended());
    }
    EXPECT_TRUE(timer_.calls.empty());
}

// Both thresholds are 2000 ms, and a time counts as idle only above them. So 2000 reports nothing,
// while 2001 reports just the matching bit. The "all" case sets every source and expects one
// combined set.
TEST_F(IdleDetectorTest, TickReportsEachWatchedStateThatChanged) {
    struct Case {
        const char* name;
        bool locked;
        bool saver;
        std::uint32_t appIdle;
        std::uint32_t sysIdle;
        IdleChangeSet expected;
    };
    const Case cases[] = {
        {"nothing", false, false, 2000, 2000, 0},
        {"locked", true, false, 0, 0, kWorkstationLockChanged},
        {"saver", false, true, 0, 0, kScreenSaverChanged},
        {"application idle", false, false, 2001, 0, kApplicationIdleChanged},
        {"system idle", false, false, 0, 2001, kSystemIdleChanged},
        {"all", true, true, 5000, 5000,
         kWorkstationLockChanged | kScreenSaverChanged | kApplicationIdleChanged |
             kSystemIdleChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the sources before Create makes each case start unlocked with no saver, since
        // those two states are read at construction.
        sources_ = {};
        reported_.clear();
        Create();
        detector_->SetMaxAppIdleTime(2000);
        detector_->SetMaxSysIdleTime(2000);
        sources_.sessionLocked = c.locked;
        sources_.screenSaverRunning = c.saver;
        sources_.applicationIdleMs = c.appIdle;
        sources_.systemIdleMs = c.sysIdle;
        detector_->TimerTick();
        detector_->TimerTick();  // the states are remembered: a second tick reports nothing
        // A case with no changes must produce no handler call at all, not a call carrying an empty
        // set.
        EXPECT_EQ(reported_, c.expected ? std::vector<IdleChangeSet>{c.expected}
                                        : std::vector<IdleChangeSet>{});
    }
}

// The detector is built while locked with the saver running, so the first tick sees nothing new.
// Clearing both then yields a single report holding both bits.
TEST_F(IdleDetectorTest, LockAndSaverStatesAreTakenAtCreation) {
    sources_.sessionLocked = true;
    sources_.screenSaverRunning = true;
    Create();
    detector_->TimerTick();
    EXPECT_TRUE(reported_.empty());

    sources_.sessionLocked = false;
    sources_.screenSaverRunning = false;
    detector_->TimerTick();
    EXPECT_EQ(reported_, std::vector<IdleChangeSet>{kWorkstationLockChanged | kScreenSaverChanged});
}

// Falling back under the threshold is reported too. 1500 above 1000 reports a change, then 20
// reports another, and SystemIdle ends false.
TEST_F(IdleDetectorTest, ReturnToActivityIsAChangeToo) {
    Create();
    detector_->SetMaxSysIdleTime(1000);
    sources_.systemIdleMs = 1500;
    detector_->TimerTick();
    sources_.systemIdleMs = 20;
    detector_->TimerTick();
    EXPECT_EQ(reported_, (std::vector<IdleChangeSet>{kSystemIdleChanged, kSystemIdleChanged}));
    EXPECT_FALSE(detector_->SystemIdle());
}

// The lock seen during the tick without a handler is not stored. The next tick, now with a
// handler, reports it.
TEST_F(IdleDetectorTest, TickWithoutHandlerLeavesTheRememberedStates) {
    Create();
    detector_->SetOnChange(nullptr);
    sources_.sessionLocked = true;
    detector_->TimerTick();
    detector_->SetOnChange(
        [this](TmcDetectIdle&, IdleChangeSet changes) { reported_.push_back(changes); });
    detector_->TimerTick();
    EXPECT_EQ(reported_, std::vector<IdleChangeSet>{kWorkstationLockChanged});
}

// The handler clears itself during its own call and then still reads its capture. The test expects
// that capture to stay usable. The second broadcast finds no handler, so seen holds exactly one
// entry.
TEST_F(IdleDetectorTest, HandlerMayReplaceItselfWhileRunning) {
    Create();
    // The handler still uses its capture after replacing itself.
    const std::string capture = "a capture too long to be stored inside the function object";
    std::vector<std::string> seen;
    detector_->SetOnChange([capture, &seen](TmcDetectIdle& sender, IdleChangeSet) {
        sender.SetOnChange(nullptr);
        seen.push_back(capture);
    });
    detector_->PowerBroadcast(kPowerSuspend);
    detector_->PowerBroadcast(kPowerResumeSuspend);
    EXPECT_EQ(seen, std::vector<std::string>{capture});
}

// With both the reading and the threshold at 0, the state stays not idle, because 0 does not
// exceed 0, and no change is reported.
TEST_F(IdleDetectorTest, MissingSystemIdleSourceNeverCountsAsIdle) {
    sources_.systemIdleMs = 0;  // what a session without a last-input source reports
    Create();
    detector_->SetMaxSysIdleTime(0);
    detector_->TimerTick();
    EXPECT_EQ(detector_->SystemIdleTime(), 0u);
    EXPECT_FALSE(detector_->SystemIdle());
    EXPECT_TRUE(reported_.empty());
}

// Readings pass through unchanged, including 4000000000, which fits an unsigned 32-bit value. That
// exceeds the default 300000 ms threshold, so ApplicationIdle is true.
TEST_F(IdleDetectorTest, IdleTimesComeFromTheSources) {
    sources_.systemIdleMs = 300000;
    sources_.applicationIdleMs = 4000000000u;
    Create();
    EXPECT_EQ(detector_->SystemIdleTime(), 300000u);
    EXPECT_EQ(detector_->ApplicationIdleTime(), 4000000000u);
    EXPECT_TRUE(detector_->ApplicationIdle());
}

// Suspend and standby report and set suspended. The four resume kinds report and clear it. The
// other events, including the unlisted 10, report nothing and leave it set.
TEST_F(IdleDetectorTest, PowerNotificationsSetAndClearSuspended) {
    struct Case {
        int event;
        bool reported;
        bool suspendedAfter;  // starting from suspended = true for resumes, false otherwise
    };
    const Case cases[] = {
        {kPowerSuspend, true, true},
        {kPowerStandBy, true, true},
        {kPowerResumeCritical, true, false},
        {kPowerResumeSuspend, true, false},
        {kPowerResumeStandBy, true, false},
        {kPowerResumeAutomatic, true, false},
        {kPowerQuerySuspendFailed, false, true},
        {kPowerBatteryLow, false, true},
        {10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        reported_.clear();
        Create();
        // Each case starts suspended, so a resume has something to clear. The report from this
        // setup broadcast is discarded on the next line.
        detector_->PowerBroadcast(kPowerSuspend);
        reported_.clear();
        detector_->PowerBroadcast(c.event);
        EXPECT_EQ(detector_->PowerSuspended(), c.suspendedAfter);
        EXPECT_EQ(reported_, c.reported ? std::vector<IdleChangeSet>{kPowerChanged}
                                        : std::vector<IdleChangeSet>{});
    }
}

// Suspension is stored even with no handler, and a tick does not clear it.
TEST_F(IdleDetectorTest, PowerStateIsKeptWithoutHandlerAndTicksLeaveIt) {
    Create();
    detector_->SetOnChange(nullptr);
    detector_->PowerBroadcast(kPowerSuspend);
    EXPECT_TRUE(detector_->PowerSuspended());
    detector_->TimerTick();
    EXPECT_TRUE(detector_->PowerSuspended());
}

// Call trace: at 1000 while off, the timer only stops. The first enable gives stop plus start
// 1000. Repeating an enable or the same interval gives nothing. 250 restarts the timer, and 0
// restarts it at 10. Disabling stops it.
TEST_F(IdleDetectorTest, TimerRestartsOnlyOnNewValues) {
    Create();
    detector_->SetTimerInterval(1000);  // off: stopped again, not started
    detector_->SetTimerEnabled(true);
    detector_->SetTimerEnabled(true);
    detector_->SetTimerInterval(1000);
    detector_->SetTimerInterval(250);
    detector_->SetTimerInterval(0);  // a zero period would spin
    detector_->SetTimerEnabled(false);
    EXPECT_EQ(timer_.calls, (std::vector<std::string>{"stop", "stop", "start 1000", "stop",
                                                      "start 250", "stop", "start 10", "stop"}));
}

// Destroying a detector whose timer runs records exactly one stop.
TEST_F(IdleDetectorTest, DestructionStopsARunningTimer) {
    Create();
    detector_->SetTimerEnabled(true);
    timer_.calls.clear();
    detector_.reset();
    EXPECT_EQ(timer_.calls, std::vector<std::string>{"stop"});
}

// Lines follow the detector's present states, not the direction of change. Each saver, lock or
// power bit yields one line, in the order saver, lock, power. Idle bits yield no line.
TEST_F(IdleDetectorTest, ChangeLogLinesFollowTheCurrentStates) {
    struct Case {
        IdleChangeSet changes;
        bool saver;
        bool locked;
        bool suspend;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {kScreenSaverChanged, true, false, false, {"ScreenSaver Started"}},
        {kScreenSaverChanged, false, false, false, {"ScreenSaver Stopped"}},
        {kWorkstationLockChanged, false, true, false, {"Workstation Locked"}},
        {kWorkstationLockChanged, false, false, false, {"Workstation Unlocked"}},
        {kPowerChanged, false, false, true, {"Power Suspended"}},
        {kPowerChanged, false, false, false, {"Power Resumed"}},
        {kApplicationIdleChanged | kSystemIdleChanged, true, true, true, {}},
        {kPowerChanged | kWorkstationLockChanged | kScreenSaverChanged,
         true,
         true,
         true,
         {"ScreenSaver Started", "Workstation Locked", "Power Suspended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changes);
        Create();
        sources_.screenSaverRunning = c.saver;
        sources_.sessionLocked = c.locked;
        // Non-suspend cases send a resume, so suspended is explicitly false before the lines are
        // read.
        detector_->PowerBroadcast(c.suspend ? kPowerSuspend : kPowerResumeSuspend);
        EXPECT_EQ(IdleChangeLogLines(*detector_, c.changes), c.expected);
    }
}

}  // namespace
}  // namespace ostrel
