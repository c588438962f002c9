#include "gui/workstation/lock/lock_saver.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>

namespace ostrel {

namespace {

// How often the pointer's place and the hack's life are looked at while a saver runs.
constexpr int kWatchMs = 100;

}  // namespace

SaverWindow::SaverWindow(QWidget& form) : QWidget(&form) {
    setObjectName("saverWindow");
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

LockSaver::LockSaver(QWidget& form, ProcessLauncher& launcher, EventLog& log,
                     std::function<void()> ended)
    : form_(form),
      launcher_(launcher),
      log_(log),
      ended_(std::move(ended)) {
    watch_.setInterval(kWatchMs);
    connect(&watch_, &QTimer::timeout, this, &LockSaver::Watch);
}

LockSaver::~LockSaver() {
    Stop();
}

bool LockSaver::Run(const std::string& path) {
    Stop();
    // Made for each run only: a native child window beside a web page keeps the form from
    // drawing.
    window_ = new SaverWindow(form_);
    window_->setGeometry(form_.rect());
    window_->show();
    window_->raise();
    const QString windowId = "0x" + QString::number(window_->winId(), 16);
    child_ = launcher_.StartChild(path, {"-window-id", windowId.toStdString()});
    if (child_ == nullptr) {
        DropWindow();
        return false;
    }
    pointer_ = QCursor::pos();
    qApp->installEventFilter(this);
    watch_.start();
    return true;
}

void LockSaver::Stop() {
    if (child_ == nullptr) return;
    watch_.stop();
    qApp->removeEventFilter(this);
    child_->Stop();
    child_.reset();
    DropWindow();
}

void LockSaver::DropWindow() {
    window_->hide();
    window_->deleteLater();  // its own event may be the one that ended the saver
    window_ = nullptr;
}

bool LockSaver::Running() {
    return child_ != nullptr && child_->Running();
}

void LockSaver::End(const std::string& why) {
    log_.DebugLog("screensaver ended: " + why);
    Stop();
    if (ended_) ended_();
}

void LockSaver::Watch() {
    if (!child_->Running()) {
        End("the saver exited");
    } else if (QCursor::pos() != pointer_) {
        End("pointer moved");
    }
}

bool LockSaver::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            // The input that ends the saver goes no further: a key meant to wake the screen
            // is no character of a password.
            End("input");
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace ostrel
