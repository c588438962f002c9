#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "core/workstation/lock/layout_watch.h"
#include "gui/workstation/lock/lock_form_services.h"
#include "gui/workstation/lock/ostrel_bar.h"

namespace ostrel {

// The lock form's status tick, once a second from the end of start-up: the status panel's labels
// and the layout reloaded when its file is saved.
class LockStatusTick : public QObject {
    Q_OBJECT
public:
    struct Links {
        std::function<int()> cpuLoad;
        // The layout shown anew (F5).
        std::function<void()> refresh;
        std::function<void(const std::string& text)> consoleAppend;
    };

    LockStatusTick(OstrelBar& bar, const LockFormServices& services, Links links);

    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }

private:
    void Tick();

    OstrelBar& bar_;
    const LockFormServices& services_;
    Links links_;
    LayoutWatch layoutWatch_;
    QTimer timer_;
};

}  // namespace ostrel
