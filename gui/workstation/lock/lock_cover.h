#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/common/event_log.h"
#include "core/workstation/lock/lock_desktop.h"

namespace ostrel {

class BlackoutForm;

// Covers the screens for the lock form: the form over the first monitor, a blackout form over
// each other one, all kept above every other window. The keyboard and pointer are taken before
// the first window is mapped; a cover window another program destroys is built again.
class LockCover : public QObject {
public:
    // `keyboardHeld` hears whether the keyboard is the lock's or another program's.
    LockCover(QWidget& form, LockDesktop& desktop, EventLog& log,
              std::function<void(bool)> keyboardHeld);
    ~LockCover() override;

    // Covers the monitors there are now, dropping the blackout forms of an earlier set.
    void Cover();
    // Raises the form and its covers; the lock's open menu and modal dialog stay above them.
    void Raise();
    void ReleaseBlackouts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Recreate(std::uint64_t windowId);
    void Guard();

    QWidget& form_;
    LockDesktop& desktop_;
    EventLog& log_;
    // Where the form and each blackout form belong, in the toolkit's pixels and in the device's.
    QRect formRect_;
    ScreenRect formPlace_;
    std::vector<std::unique_ptr<BlackoutForm>> blackouts_;
    std::vector<QRect> blackoutRects_;
    std::vector<ScreenRect> blackoutPlaces_;
    QTimer restackTimer_;
    bool covering_ = false;
    bool recreating_ = false;  // Recreate guards the new window itself
};

}  // namespace ostrel
