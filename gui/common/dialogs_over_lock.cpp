#include "gui/common/dialogs_over_lock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ostrel {
namespace {

// A window of the program's that a window manager would take.
bool ManagedWindow(const QWidget* widget) {
    if (!widget->isWindow()) return false;
    switch (widget->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::Desktop:
            return false;
        default:
            return !widget->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
    }
}

}  // namespace

DialogsOverLock::DialogsOverLock(QWidget& home) : home_(home) {
    QApplication::instance()->installEventFilter(this);
}

DialogsOverLock::~DialogsOverLock() {
    QApplication::instance()->removeEventFilter(this);
}

bool DialogsOverLock::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget == &home_ || !widget->isWindow() || widget->windowHandle() == nullptr) return false;
    if (event->type() == QEvent::Show) {
        Shown(widget);
    } else if (ManagedWindow(widget)) {
        // Unmapped by now: shown again once the lock has gone, the window manager has it.
        widget->windowHandle()->setFlags(widget->windowFlags());
    }
    return false;
}

void DialogsOverLock::Shown(QWidget* window) {
    if (!ManagedWindow(window)) return;
    QWindow* native = window->windowHandle();
    std::erase_if(watched_, [](const QPointer<QWindow>& w) { return w.isNull(); });
    if (std::find(watched_.begin(), watched_.end(), native) == watched_.end()) {
        watched_.emplace_back(native);
        // Heard before the window is unmapped.
        connect(native, &QWindow::visibleChanged, this,
                [this, widget = QPointer<QWidget>(window)](bool visible) {
                    if (!visible && widget != nullptr) Closing(widget);
                });
    }
    // The show event comes before the window is mapped: mapped without the window manager, it
    // goes to the top of the stack. The widget keeps its own flags.
    native->setFlags(native->flags() | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
    if (window->testAttribute(Qt::WA_ShowWithoutActivating)) return;
    QTimer::singleShot(0, window, [window] { window->activateWindow(); });
}

void DialogsOverLock::Closing(QWidget* window) {
    // Another of the program's windows has the keyboard.
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != window) return;
    // Given to the next window while this one still has it: the window that has the keyboard
    // going leaves it to the window manager.
    QWidget* parent = window->parentWidget();
    QWidget* next = parent != nullptr ? parent->window() : nullptr;
    if (next == nullptr || !next->isVisible()) next = &home_;
    if (!next->isVisible()) return;
    if (next != &home_) next->raise();
    next->activateWindow();
}

}  // namespace ostrel
