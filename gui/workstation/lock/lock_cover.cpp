#include "gui/workstation/lock/lock_cover.h"

#include <QApplication>
#include <QScreen>

#include "core/workstation/lock/screen_cover.h"
#include "gui/workstation/lock/blackout_form.h"

namespace ostrel {

namespace {

constexpr int kRestackMs = 500;

QRect ToQRect(const ScreenRect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

}  // namespace

LockCover::LockCover(QWidget& form, LockDesktop& desktop, EventLog& log)
    : form_(form), desktop_(desktop), log_(log) {
    restackTimer_.setInterval(kRestackMs);
    connect(&restackTimer_, &QTimer::timeout, this, &LockCover::Raise);
    desktop_.SetRestack([this] { Raise(); });
}

LockCover::~LockCover() = default;

void LockCover::Cover() {
    std::vector<ScreenRect> monitors;
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    for (const QScreen* screen : screens) {
        const QRect g = screen->geometry();
        monitors.push_back({g.left(), g.top(), g.width(), g.height()});
    }
    const ScreenCover cover = PlanScreenCover(monitors);
    log_.DebugLog("scrLeft: " + std::to_string(cover.lockForm.left));
    form_.setGeometry(ToQRect(cover.lockForm));
    form_.show();
    blackouts_.clear();  // a display change brings a new set of monitors
    for (const ScreenRect& rect : cover.blackouts) {
        blackouts_.push_back(std::make_unique<BlackoutForm>(ToQRect(rect)));
        blackouts_.back()->show();
    }
    desktop_.SetLockWindow(form_.winId());
    restackTimer_.start();
}

void LockCover::Raise() {
    form_.raise();
    for (const auto& blackout : blackouts_) blackout->raise();
    // The lock's open menu and modal dialog (password, messages) stay above it, and a modal
    // dialog keeps the keyboard; otherwise the keyboard comes back to the lock form.
    QWidget* popup = QApplication::activePopupWidget();
    if (popup != nullptr) popup->raise();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
    } else if (popup == nullptr && form_.isVisible() && !form_.isActiveWindow()) {
        form_.activateWindow();
    }
}

void LockCover::ReleaseBlackouts() {
    blackouts_.clear();
}

}  // namespace ostrel
