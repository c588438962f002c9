#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/common/event_log.h"
#include "core/workstation/lock/lock_desktop.h"

namespace ostrel {

class BlackoutForm;

// Covers the screens for the lock form: the form over the first monitor, a blackout form over
// each other one, all kept above every other window.
class LockCover : public QObject {
public:
    LockCover(QWidget& form, LockDesktop& desktop, EventLog& log);
    ~LockCover() override;

    // Covers the monitors there are now, dropping the blackout forms of an earlier set.
    void Cover();
    // Raises the form and its covers; the lock's open menu and modal dialog stay above them.
    void Raise();
    void ReleaseBlackouts();

private:
    QWidget& form_;
    LockDesktop& desktop_;
    EventLog& log_;
    std::vector<std::unique_ptr<BlackoutForm>> blackouts_;
    QTimer restackTimer_;
};

}  // namespace ostrel
