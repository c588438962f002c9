#pragma once

#include "core/common/authorization.h"
#include "gui/common/unlock_dialog.h"

class QLineEdit;

namespace ostrel {

// Asks for the master password. Closes with OK once it is right; a wrong one is reported and
// the dialog stays open for another try.
class UnlockForm : public UnlockDialog {
    Q_OBJECT

public:
    explicit UnlockForm(const UnlockChecks& checks);

    QLineEdit* PasswordBox() const { return passwordBox_; }

private:
    void OkClick();

    QLineEdit* passwordBox_;
    const UnlockChecks& checks_;
};

}  // namespace ostrel
