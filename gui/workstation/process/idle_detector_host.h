#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "core/platform/idle_sources.h"
#include "core/workstation/process/idle_detector.h"

namespace ostrel {

// A TmcDetectIdle over the desktop session's idle sources, which also hand it their suspend and
// resume. Its watch timer ticks on the thread that creates it, the GUI thread.
class IdleDetectorHost : public QObject, private IdleWatchTimer {
    Q_OBJECT

public:
    explicit IdleDetectorHost(std::unique_ptr<DesktopIdleSources> sources,
                              QObject* parent = nullptr);
    ~IdleDetectorHost() override;

    TmcDetectIdle& Detector() { return *detector_; }

private:
    void Start(std::uint32_t intervalMs) override;
    void Stop() override;

    std::unique_ptr<DesktopIdleSources> sources_;
    QTimer timer_;
    std::unique_ptr<TmcDetectIdle> detector_;
};

}  // namespace ostrel
