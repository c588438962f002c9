/*
 * Builds a top-level window with the lock flags, filled black and sized to the given monitor
 * rectangle.
 */
#include "gui/workstation/lock/blackout_form.h"

namespace ostrel {

Qt::WindowFlags LockWindowFlags() {
    return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
           Qt::X11BypassWindowManagerHint | Qt::Tool;
}

BlackoutForm::BlackoutForm(const QRect& monitor) : QWidget(nullptr, LockWindowFlags()) {
    setObjectName("frmBlackout");
    // Closing hides the window instead of deleting it, so the same object can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setGeometry(monitor);
}

}  // namespace ostrel
