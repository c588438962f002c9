#include "gui/workstation/lock/lock_cover.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include "core/workstation/lock/screen_cover.h"
#include "gui/workstation/lock/blackout_form.h"

namespace ostrel {

namespace {

constexpr int kRestackMs = 500;

QRect ToQRect(const ScreenRect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

// Where the toolkit puts a window over the whole screen, in device pixels: the screen keeps its
// origin and its size is scaled, rounded as the toolkit rounds it.
ScreenRect DevicePixels(const QScreen& screen) {
    const QRect g = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    return {g.left(), g.top(), qRound(g.width() * ratio), qRound(g.height() * ratio)};
}

}  // namespace

LockCover::LockCover(QWidget& form, LockDesktop& desktop, EventLog& log,
                     std::function<void(bool)> keyboardHeld)
    : form_(form), desktop_(desktop), log_(log) {
    restackTimer_.setInterval(kRestackMs);
    connect(&restackTimer_, &QTimer::timeout, this, &LockCover::Raise);
    desktop_.SetHandlers(
        {[this] { Raise(); }, [this](std::uint64_t id) { Recreate(id); }, std::move(keyboardHeld)});
    form_.installEventFilter(this);
}

LockCover::~LockCover() = default;

void LockCover::Cover() {
    // The toolkit places windows in pixels of its own, scaled for each screen; the guard holds
    // them where they belong on the device.
    std::vector<ScreenRect> monitors;
    std::vector<ScreenRect> devicePixels;
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    for (const QScreen* screen : screens) {
        const QRect g = screen->geometry();
        monitors.push_back({g.left(), g.top(), g.width(), g.height()});
        devicePixels.push_back(DevicePixels(*screen));
    }
    const ScreenCover cover = PlanScreenCover(monitors);
    const ScreenCover onDevice = PlanScreenCover(devicePixels);
    log_.DebugLog("scrLeft: " + std::to_string(cover.lockForm.left));
    // Nothing typed once the cover shows may reach another program.
    desktop_.HoldInput();
    formRect_ = ToQRect(cover.lockForm);
    formPlace_ = onDevice.lockForm;
    form_.setGeometry(formRect_);
    form_.show();
    ReleaseBlackouts();  // a display change brings a new set of monitors
    for (std::size_t i = 0; i < cover.blackouts.size(); ++i) {
        blackoutRects_.push_back(ToQRect(cover.blackouts[i]));
        blackoutPlaces_.push_back(onDevice.blackouts[i]);
        blackouts_.push_back(std::make_unique<BlackoutForm>(blackoutRects_.back()));
        blackouts_.back()->installEventFilter(this);
        blackouts_.back()->show();
    }
    Guard();
    covering_ = true;
    restackTimer_.start();
}

bool LockCover::eventFilter(QObject* watched, QEvent* event) {
    // The toolkit replaces a window's native window of its own accord (a web view asks its form
    // for another kind of surface): the new one is guarded in place of the old before the old
    // one's end is heard, which would otherwise read as the cover taken away.
    if (event->type() == QEvent::WinIdChange && covering_ && !recreating_ &&
        static_cast<QWidget*>(watched)->internalWinId() != 0) {
        Guard();
    }
    return false;
}

void LockCover::Guard() {
    std::vector<CoverWindow> windows{{form_.winId(), formPlace_}};
    for (std::size_t i = 0; i < blackouts_.size(); ++i) {
        windows.push_back({blackouts_[i]->winId(), blackoutPlaces_[i]});
    }
    desktop_.GuardCover(windows);
}

void LockCover::Recreate(std::uint64_t windowId) {
    QWidget* window = &form_;
    QRect rect = formRect_;
    for (std::size_t i = 0; i < blackouts_.size(); ++i) {
        if (blackouts_[i]->winId() != windowId) continue;
        window = blackouts_[i].get();
        rect = blackoutRects_[i];
    }
    if (window->winId() != windowId) return;
    // A new native window for the same widget: hidden, its dead one dropped, shown again.
    recreating_ = true;
    window->hide();
    window->windowHandle()->destroy();
    window->setGeometry(rect);
    window->show();
    recreating_ = false;
    Guard();
    Raise();
}

void LockCover::Raise() {
    if (!desktop_.KeepGuestAbove()) form_.raise();
    for (const auto& blackout : blackouts_) blackout->raise();
    // The lock's open menu and modal dialog (password, messages) stay above it, and a modal
    // dialog keeps the keyboard; otherwise the keyboard comes back to the lock form, unless a
    // guest window (the administrator's editor) has it.
    QWidget* popup = QApplication::activePopupWidget();
    if (popup != nullptr) popup->raise();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
    } else if (popup == nullptr && form_.isVisible() && !form_.isActiveWindow() &&
               !desktop_.GuestAdmitted()) {
        form_.activateWindow();
    }
}

void LockCover::ReleaseBlackouts() {
    blackouts_.clear();
    blackoutRects_.clear();
    blackoutPlaces_.clear();
}

}  // namespace ostrel
