#pragma once

#include "core/common/authorization.h"
#include "core/common/permissions.h"
#include "gui/common/unlock_dialog.h"

class QLineEdit;

namespace ostrel {

// Asks for a user name and password. Closes with OK and the account's level, with Cancel and
// None, or after wrong credentials with kModalBadCredentials and kBadPassword.
class UserUnlockForm : public UnlockDialog {
    Q_OBJECT

public:
    explicit UserUnlockForm(const UnlockChecks& checks);

    int Level() const { return level_; }

    QLineEdit* UserNameBox() const { return userNameBox_; }
    QLineEdit* PasswordBox() const { return passwordBox_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void UpdateOk();
    void OkClick();

    QLineEdit* userNameBox_;
    QLineEdit* passwordBox_;
    const UnlockChecks& checks_;
    int level_ = kPermissionNone;
};

}  // namespace ostrel
