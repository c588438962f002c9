#include "gui/workstation/lock/lock_status_tick.h"

#include <QCoreApplication>
#include <QCursor>
#include <utility>

#include "core/common/text_helpers.h"
#include "core/workstation/lock/idle_saver.h"
#include "core/workstation/lock/status_panel.h"

namespace ostrel {

namespace {

constexpr int kTickMs = 1000;

}  // namespace

LockStatusTick::LockStatusTick(OstrelBar& bar, const LockFormServices& services, Links links)
    : bar_(bar), services_(services), links_(std::move(links)), lastCursor_(QCursor::pos()) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &LockStatusTick::Tick);
}

void LockStatusTick::Tick() {
    const auto settings = services_.settings.Get();
    const LockPageSources& sources = services_.page;
    if (settings->ShowSysInfoPanel) {
        bar_.ShowStatus(StatusPanelTextsOf(sources.appIdleMs ? sources.appIdleMs() : 0,
                                           links_.cpuLoad(), services_.clock.Now(),
                                           sources.figures ? sources.figures->Battery().percent
                                                           : BatteryFigures::kUnknownPercent));
    }
    if (settings->runSaverOnIdle && !IdleSaver()) return;
    if (std::exchange(focusCompensation_, false)) {
        services_.log.DebugLog("focusbox to compensate");
        links_.focusBox();
    }
    if (settings->ScanForLayoutChanges &&
        layoutWatch_.Changed(services_.folders.LastWriteSeconds(settings->LayoutFile))) {
        services_.log.DebugLog("layout file changed: " + settings->LayoutFile);
        services_.log.ConsoleLog("Refreshing layout...");
        services_.log.DebugLog("Refresh Layout");
        links_.refresh();
        links_.consoleAppend("Done.");
    }
}

bool LockStatusTick::IdleSaver() {
    const auto settings = services_.settings.Get();
    const std::int64_t idleMs = services_.page.appIdleMs ? services_.page.appIdleMs() : 0;
    if (idleMs < std::int64_t{settings->idleDelay} * 1000) {
        idleSaverTried_ = false;
        return true;
    }
    // One try per idle spell: a saver that cannot start is not tried (and logged) every second.
    if (idleSaverTried_ || links_.saverRunning()) return true;
    EventLog& log = services_.log;
    log.DebugLog("_________IDLE TIME MET_____________");
    IdleSaverLook look;
    // The lock form is the foreground window while the lock is up.
    look.foregroundProgram = QCoreApplication::applicationFilePath().toStdString();
    look.defaultSaver = settings->defaultSaver;
    look.currentSaver = links_.currentSaver();
    look.saverRunning = links_.saverRunning();
    look.mouseUnmoved = MouseUnmoved();
    if (const ProcessSnapshot* processes = services_.page.processes) {
        look.saverProcessRunning =
            NamedAmongProcesses(processes->Processes(), FileNameOfPath(look.defaultSaver));
    }
    log.DebugLog(IdleSaverTrace(look));
    if (IdleSaverStarts(look)) {
        // A saver that cannot start fails silently; the line is written all the same.
        links_.runSaver(look.defaultSaver);
        idleSaverTried_ = true;
        log.WriteLog("Screensaver launched after " + std::to_string(settings->idleDelay) +
                     " seconds of idle");
        return true;
    }
    if (look.saverProcessRunning) {
        log.DebugLog("proc running");
        focusCompensation_ = true;
    }
    return false;
}

bool LockStatusTick::MouseUnmoved() {
    const QPoint cursor = QCursor::pos();
    return std::exchange(lastCursor_, cursor) == cursor;
}

}  // namespace ostrel
