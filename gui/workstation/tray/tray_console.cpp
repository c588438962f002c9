/*
 * Fills the given window with a read-only memo that mirrors console lines, and filters events from
 * the memo, its viewport and the window. Z grows the window by 400 pixels and C copies the memo's
 * whole text. A click in the memo hides the window, and minimising it while the tray icon shows
 * hides it instead of leaving it minimised.
 */
#include "gui/workstation/tray/tray_console.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ostrel {

namespace {

constexpr int kConsoleGrowth = 400;

}  // namespace

TrayConsole::TrayConsole(QWidget& window, std::function<bool()> iconShown)
    : window_(window), iconShown_(std::move(iconShown)) {
    memo_ = new QPlainTextEdit(&window_);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);
    // The memo receives keys while it has focus and the viewport receives mouse clicks, so both
    // are watched along with the window.
    memo_->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);
    mirror_ = std::make_unique<ConsoleMirror>(memo_);
    window_.installEventFilter(this);
}

bool TrayConsole::HandleKey(int key) {
    if (key == Qt::Key_Z) {
        // Growth has no upper bound: 320 becomes 720, then 1120.
        window_.resize(window_.width(), window_.height() + kConsoleGrowth);
        return true;
    }
    if (key == Qt::Key_C) {
        QGuiApplication::clipboard()->setText(memo_->toPlainText());
        return true;
    }
    return false;
}

bool TrayConsole::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The memo's keys count without modifiers; the window's, which the memo left, with any.
        if (watched == memo_ &&
            (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier)) {
            return HandleKey(key->key());
        }
        if (watched == &window_) return HandleKey(key->key());
    }
    if (event->type() == QEvent::MouseButtonPress && watched == memo_->viewport()) {
        // The click is consumed, so the memo never sees it.
        window_.hide();
        return true;
    }
    if (event->type() == QEvent::WindowStateChange && watched == &window_ &&
        window_.isMinimized() && iconShown_()) {
        // Hiding is queued, so it runs after this state-change event has been handled.
        QMetaObject::invokeMethod(&window_, &QWidget::hide, Qt::QueuedConnection);
    }
    // Every other event goes on to its target unchanged.
    return QObject::eventFilter(watched, event);
}

}  // namespace ostrel
