#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/common/event_log.h"
#include "core/common/settings_store.h"
#include "core/platform/idle_sources.h"
#include "core/platform/window_order.h"
#include "gui/workstation/process/idle_detector_host.h"

namespace ostrel {

// The tray's idle watch: once a second, while it runs, it reads the system's idle time and says
// when the idle warning is due, when input took it back and when the lock is due; before the
// lock it moves the foreground window to the bottom of the window order.
class TrayIdleWatch : public QObject {
    Q_OBJECT

public:
    static constexpr int kWatchMs = 1000;
    static constexpr std::uint32_t kIdleThresholdMs = 2000;

    // `balloonShown` and `lockScreenUp` are read at each tick; `windows` outlives the watch. It
    // runs from here.
    TrayIdleWatch(EventLog& log, const OstrelSettingsStore& settings,
                  std::unique_ptr<DesktopIdleSources> sources, WindowOrder& windows,
                  std::function<bool()> balloonShown, std::function<bool()> lockScreenUp);

    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }
    std::uint32_t SystemIdleMs() { return detector_.Detector().SystemIdleTime(); }
    std::uint32_t ApplicationIdleMs() { return detector_.Detector().ApplicationIdleTime(); }

signals:
    void warningDue();
    // The warning goes: input came back, or the lock is due.
    void balloonOver();
    void lockDue();

private:
    void Tick();

    EventLog& log_;
    const OstrelSettingsStore& settings_;
    IdleDetectorHost detector_;
    WindowOrder& windows_;
    std::function<bool()> balloonShown_;
    std::function<bool()> lockScreenUp_;
    QTimer timer_;
};

}  // namespace ostrel
