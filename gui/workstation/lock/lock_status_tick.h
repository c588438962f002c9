#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <string>

#include "core/workstation/lock/layout_watch.h"
#include "gui/workstation/lock/lock_form_services.h"
#include "gui/workstation/lock/ostrel_bar.h"

namespace ostrel {

// The lock form's status tick, once a second from the end of start-up: the status panel's labels,
// the default screen saver after the idle delay, and the layout reloaded when its file is saved.
class LockStatusTick : public QObject {
    Q_OBJECT
public:
    struct Links {
        std::function<int()> cpuLoad;
        // The layout shown anew (F5).
        std::function<void()> refresh;
        std::function<void(const std::string& text)> consoleAppend;
        // The screen saver inside the lock: is one running, run one (false when it cannot).
        std::function<bool()> saverRunning;
        std::function<bool(const std::string& path)> runSaver;
        // The saver last picked from the ScreenSavers menu.
        std::function<std::string()> currentSaver;
        // The credentials take the focus.
        std::function<void()> focusBox;
    };

    LockStatusTick(OstrelBar& bar, const LockFormServices& services, Links links);

    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }

private:
    void Tick();
    // False when the tick ends here: the saver was not started although the delay was met.
    bool IdleSaver();
    // True when the pointer is where it was at the previous call.
    bool MouseUnmoved();

    OstrelBar& bar_;
    const LockFormServices& services_;
    Links links_;
    LayoutWatch layoutWatch_;
    QPoint lastCursor_;
    bool focusCompensation_ = false;
    bool idleSaverTried_ = false;
    QTimer timer_;
};

}  // namespace ostrel
