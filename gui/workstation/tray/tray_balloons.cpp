/*
 * Shows balloons over the tray icon and tracks whether the ready balloon or the idle warning is
 * up. The ready balloon arms a single-shot timer whose timeout hides it and emits readyHidden; the
 * controller uses that signal to start idle watching.
 */
#include "gui/workstation/tray/tray_balloons.h"

#include "core/workstation/process/tray_hot_key.h"
#include "core/workstation/process/tray_idle_watch.h"

namespace ostrel {

TrayBalloons::TrayBalloons(EventLog& log, std::unique_ptr<DesktopNotifications> notifications,
                           QMenu& menu)
    : icon_(log, std::move(notifications), menu) {
    readyTimer_.setSingleShot(true);
    readyTimer_.setInterval(kTrayReadyHideMs);
    connect(&readyTimer_, &QTimer::timeout, this, [this] {
        Hide();
        emit readyHidden();
    });
}

void TrayBalloons::ShowReady(const std::string& hotKeyText) {
    // The icon is refreshed before the balloon so that the balloon has an icon to hang from.
    icon_.Refresh();
    shown_ = true;
    icon_.ShowBalloon(kTrayReadyTitle, TrayReadyText(hotKeyText), true, kTrayReadyShowMs);
    // Restarting the timer means a second ShowReady pushes the hide back by a full interval.
    readyTimer_.start();
}

void TrayBalloons::ShowIdleWarning() {
    shown_ = true;
    icon_.ShowBalloon(kIdleWarningTitle, kIdleWarningText, false, kIdleWarningShowMs);
}

void TrayBalloons::Hide() {
    icon_.HideBalloon();
    shown_ = false;
}

void TrayBalloons::ShowHint(const std::string& title, const std::string& text, int timeoutMs) {
    // Hints leave shown_ untouched, so Shown() never reports them.
    icon_.ShowBalloon(title, text, true, timeoutMs);
}

}  // namespace ostrel
