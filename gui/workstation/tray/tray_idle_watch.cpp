/*
 * Polls for the idle lock on a one-second QTimer that starts in the constructor. Each Tick reads
 * the current settings, the detector's system idle time and the two callbacks, and passes them to
 * IdleWatchTick. The returned step is turned into the warning, balloon and lock signals. The
 * detector's own timer is switched off, so idle times are read only when Tick or the public
 * getters ask for them.
 */
#include "gui/workstation/tray/tray_idle_watch.h"

#include "core/workstation/process/tray_idle_watch.h"

namespace ostrel {

TrayIdleWatch::TrayIdleWatch(EventLog& log, const OstrelSettingsStore& settings,
                             std::unique_ptr<DesktopIdleSources> sources, WindowOrder& windows,
                             std::function<bool()> balloonShown, std::function<bool()> lockScreenUp)
    : log_(log),
      settings_(settings),
      detector_(std::move(sources)),
      windows_(windows),
      balloonShown_(std::move(balloonShown)),
      lockScreenUp_(std::move(lockScreenUp)) {
    TmcDetectIdle& detector = detector_.Detector();
    // Change notifications are ignored here; the watch reads the idle time itself on each tick.
    detector.SetOnChange([](TmcDetectIdle&, IdleChangeSet) {});
    detector.SetTimerEnabled(false);
    detector.SetMaxAppIdleTime(kIdleThresholdMs);
    detector.SetMaxSysIdleTime(kIdleThresholdMs);
    timer_.setObjectName("MainTimer");
    timer_.setInterval(kWatchMs);
    connect(&timer_, &QTimer::timeout, this, &TrayIdleWatch::Tick);
    timer_.start();
}

void TrayIdleWatch::Tick() {
    const auto settings = settings_.Get();
    // With the idle lock off, no step is computed and no signal goes out.
    if (!settings->idleLock) return;
    const IdleWatchStep step =
        IdleWatchTick({settings->idleLock, settings->lockTime,
                       detector_.Detector().SystemIdleTime(), balloonShown_(), lockScreenUp_()});
    if (step.showWarning) {
        log_.DebugLog("showing balloon hint...");
        emit warningDue();
    }
    if (step.lock) log_.DebugLog("hiding balloon hint. lockdown.");
    // balloonOver is emitted before lockDue, so the warning is taken down before the lock's
    // handlers run.
    if (step.hideBalloon) emit balloonOver();
    if (!step.lock) return;
    // The foreground window is lowered before lockDue is emitted, so it is already at the bottom
    // when the lock takes over.
    windows_.LowerForegroundWindow();
    emit lockDue();
}

}  // namespace ostrel
