#pragma once

#include <QLabel>
#include <functional>

class QLineEdit;

namespace ostrel {

// The lock screen's warning while another program holds the keyboard: a plain line across the
// top of the form, and the password box taking no input until the lock has the keyboard again.
class ForeignGrabWarning : public QLabel {
public:
    // `passwordBox` gives the layout's password box of the moment, if it has one.
    ForeignGrabWarning(QWidget& form, std::function<QLineEdit*()> passwordBox);

    void SetKeyboardHeld(bool held);

private:
    void Apply();

    std::function<QLineEdit*()> passwordBox_;
    bool held_ = true;
};

}  // namespace ostrel
