#pragma once

#include <QMenu>
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "core/common/event_log.h"
#include "core/platform/desktop_notifications.h"
#include "gui/workstation/tray/tray_icon.h"

namespace ostrel {

// The tray's balloons over its icon: the ready balloon on the return to the tray, taken down
// after a second and a half, the idle warning, and the hints others show. Knows whether one of
// its own balloons is up.
class TrayBalloons : public QObject {
    Q_OBJECT

public:
    TrayBalloons(EventLog& log, std::unique_ptr<DesktopNotifications> notifications, QMenu& menu);

    TrayIcon& Icon() { return icon_; }
    // The ready balloon or the idle warning is up.
    bool Shown() const { return shown_; }

    // Puts the icon up where it can and shows how to lock; readyHidden follows.
    void ShowReady(const std::string& hotKeyText);
    // Keeps the ready balloon from going and readyHidden from coming.
    void CancelReady() { readyTimer_.stop(); }
    void ShowIdleWarning();
    void Hide();
    // A balloon with the information icon that does not count as the tray's own.
    void ShowHint(const std::string& title, const std::string& text, int timeoutMs);

signals:
    // The ready balloon went down.
    void readyHidden();

private:
    TrayIcon icon_;
    QTimer readyTimer_;
    bool shown_ = false;
};

}  // namespace ostrel
