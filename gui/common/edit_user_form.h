#pragma once

#include <QDialog>
#include <string>

#include "core/common/edit_user_rules.h"
#include "core/platform/dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrel {

// Adds or changes one account. The opener reads UserName, Password (kUnchangedPassword when the
// password was left as it was) and Level after an OK result and writes the account itself.
class EditUserForm : public QDialog {
    Q_OBJECT

public:
    explicit EditUserForm(Dialogs& dialogs);

    // Caption "Add User", every box empty.
    void OpenForAdd();
    // Caption "Edit User", the account's name and level, the password left unchanged until the
    // person clicks or types into its box.
    void OpenForEdit(const std::string& userName, const std::string& levelName);

    std::string UserName() const;
    std::string Password() const;
    int Level() const;

    QLineEdit* UserNameBox() const { return userNameBox_; }
    QLineEdit* PasswordBox() const { return passwordBox_; }
    QLabel* ConfirmLabel() const { return confirmLabel_; }
    QLineEdit* ConfirmBox() const { return confirmBox_; }
    QComboBox* AccessLevelBox() const { return accessLevelBox_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    EditUserFields Fields() const;
    EditUserControl FocusedControl() const;
    void Focus(EditUserControl control);
    void SetConfirmEnabled(bool enabled);
    void StartNewPassword();
    void UpdateOk();
    void OkClick();

    QLineEdit* userNameBox_;
    QLineEdit* passwordBox_;
    QLabel* confirmLabel_;
    QLineEdit* confirmBox_;
    QComboBox* accessLevelBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    Dialogs& dialogs_;
    bool addMode_ = true;
};

}  // namespace ostrel
