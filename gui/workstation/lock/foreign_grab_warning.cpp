/*
 * Builds a red warning label over the form's top edge. SetKeyboardHeld shows it, and locks and
 * empties the password box, while the lock lacks the keyboard; it hides the label and frees the
 * box again once the lock has the keyboard.
 */
#include "gui/workstation/lock/foreign_grab_warning.h"

#include <QLineEdit>

#include "core/workstation/lock/input_hold.h"

namespace ostrel {

ForeignGrabWarning::ForeignGrabWarning(QWidget& form, std::function<QLineEdit*()> passwordBox)
    : QLabel(QString::fromUtf8(kForeignGrabWarning), &form), passwordBox_(std::move(passwordBox)) {
    setObjectName("ForeignGrabWarning");
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(
        "background: #b00000; color: white; font-size: 20pt; font-weight: bold;"
        " padding: 12px;");
    // The label starts hidden, which matches held_ starting true.
    hide();
}

void ForeignGrabWarning::SetKeyboardHeld(bool held) {
    held_ = held;
    Apply();
}

void ForeignGrabWarning::Apply() {
    if (held_) {
        hide();
    } else {
        // Full form width, and just the height the wrapped text needs at that width.
        const int width = parentWidget()->width();
        setGeometry(0, 0, width, heightForWidth(width));
        show();
        raise();
    }
    // The box is looked up on each call, since the layout's password box may change or be absent.
    if (QLineEdit* box = passwordBox_()) {
        box->setReadOnly(!held_);
        // Anything typed before the grab was lost is discarded.
        if (!held_) box->clear();
    }
}

}  // namespace ostrel
