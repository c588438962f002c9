#include "gui/workstation/lock/lock_status_tick.h"

#include "core/workstation/lock/status_panel.h"

namespace ostrel {

namespace {

constexpr int kTickMs = 1000;

}  // namespace

LockStatusTick::LockStatusTick(OstrelBar& bar, const LockFormServices& services, Links links)
    : bar_(bar), services_(services), links_(std::move(links)) {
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
    if (settings->ScanForLayoutChanges &&
        layoutWatch_.Changed(services_.folders.LastWriteSeconds(settings->LayoutFile))) {
        services_.log.DebugLog("layout file changed: " + settings->LayoutFile);
        services_.log.ConsoleLog("Refreshing layout...");
        services_.log.DebugLog("Refresh Layout");
        links_.refresh();
        links_.consoleAppend("Done.");
    }
}

}  // namespace ostrel
