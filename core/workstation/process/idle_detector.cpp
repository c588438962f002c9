/*
 * Polls idle times, the session lock and the screen saver on a timer, and reports changed states
 * through one handler. Power events arrive separately through PowerBroadcast. The constructor
 * seeds the thresholds and the remembered lock and screen-saver states. SetTimerEnabled and
 * SetTimerInterval restart the timer through RestartTimer, and each TimerTick compares current
 * values with remembered ones and raises one combined change set.
 */
#include "core/workstation/process/idle_detector.h"

#include <algorithm>

#include "core/platform/sleep_events.h"

namespace ostrel {
namespace {

// A zero period would make the timer spin; the shortest period a timer gets is 10 ms.
constexpr std::uint32_t kShortestTimerInterval = 10;

// Stores the current value of a watched state and adds its bit when it differs.
void Compare(bool current, bool& remembered, IdleChange bit, IdleChangeSet& changes) {
    if (current == remembered) return;
    remembered = current;
    changes |= bit;
}

}  // namespace

// maxSysIdleTime_ and timerInterval_ copy maxAppIdleTime_, which is declared before them; with a
// 600000 ms time-out all three are 600000. Both idle flags start false, so the first tick reports
// any idleness already present.
TmcDetectIdle::TmcDetectIdle(const IdleSources& sources, IdleWatchTimer& timer)
    : sources_(sources),
      timer_(timer),
      maxAppIdleTime_(sources.ScreenSaverTimeoutMs().value_or(kDefaultIdleTime)),
      maxSysIdleTime_(maxAppIdleTime_),
      timerInterval_(maxAppIdleTime_),
      workstationLocked_(sources.SessionLocked()),
      screenSaverRunning_(sources.ScreenSaverRunning()) {}

// Stops the timer only while it is enabled here.
TmcDetectIdle::~TmcDetectIdle() {
    if (timerEnabled_) timer_.Stop();
}

// An unchanged value does nothing, so a running timer keeps its phase; a new value goes through
// RestartTimer, which starts the timer again only if it is enabled.
void TmcDetectIdle::SetTimerInterval(std::uint32_t ms) {
    if (ms == timerInterval_) return;
    timerInterval_ = ms;
    RestartTimer();
}

void TmcDetectIdle::SetTimerEnabled(bool enabled) {
    if (enabled == timerEnabled_) return;
    timerEnabled_ = enabled;
    RestartTimer();
}

void TmcDetectIdle::RestartTimer() {
    timer_.Stop();
    // An interval of 0 would make the timer spin, so it is raised to 10 ms; the stored interval
    // keeps its 0.
    if (timerEnabled_) timer_.Start(std::max(timerInterval_, kShortestTimerInterval));
}

void TmcDetectIdle::TimerTick() {
    // Without a handler the tick returns before comparing, so the remembered states go stale, and
    // the first tick after SetOnChange reports everything that changed in the meantime.
    if (!onChange_) return;
    IdleChangeSet changes = 0;
    Compare(WorkstationLocked(), workstationLocked_, kWorkstationLockChanged, changes);
    Compare(ScreenSaverRunning(), screenSaverRunning_, kScreenSaverChanged, changes);
    Compare(ApplicationIdle(), applicationIdle_, kApplicationIdleChanged, changes);
    Compare(SystemIdle(), systemIdle_, kSystemIdleChanged, changes);
    // All four states are compared before raising, so one tick makes one call with every changed
    // bit; lock and screen saver changing together give 3.
    if (changes != 0) RaiseChange(changes);
}

// Unlisted events return without a report. A repeated suspend still reports kPowerChanged, because
// no earlier state is compared.
void TmcDetectIdle::PowerBroadcast(int event) {
    switch (event) {
        case kPowerSuspend:
        case kPowerStandBy:
            powerSuspended_ = true;
            break;
        case kPowerResumeCritical:
        case kPowerResumeSuspend:
        case kPowerResumeStandBy:
        case kPowerResumeAutomatic:
            powerSuspended_ = false;
            break;
        default:
            return;
    }
    if (onChange_) RaiseChange(kPowerChanged);
}

void TmcDetectIdle::RaiseChange(IdleChangeSet changes) {
    // A copy, so that a handler may replace itself.
    const ChangeHandler handler = onChange_;
    handler(*this, changes);
}

}  // namespace ostrel
