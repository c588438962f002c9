#pragma once

#include <QDialog>

#include "core/common/settings_store.h"
#include "core/platform/dialogs.h"

class QLineEdit;
class QPushButton;

namespace ostrel {

// Changes the master password given the old one. The form takes Enter in its boxes: each moves
// on to the next box, the last one runs OK. Closes with OK once the password is changed and
// saved, with Cancel on Cancel or Escape.
class ChangePasswordForm : public QDialog {
    Q_OBJECT

public:
    ChangePasswordForm(OstrelSettingsStore& settings, Dialogs& dialogs);

    QLineEdit* OldPasswordBox() const { return oldPasswordBox_; }
    QLineEdit* NewPasswordBox() const { return newPasswordBox_; }
    QLineEdit* ConfirmBox() const { return confirmBox_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void OkClick();

    QLineEdit* oldPasswordBox_;
    QLineEdit* newPasswordBox_;
    QLineEdit* confirmBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    OstrelSettingsStore& settings_;
    Dialogs& dialogs_;
};

}  // namespace ostrel
