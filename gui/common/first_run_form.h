#pragma once

#include <QDialog>

#include "core/common/settings_store.h"
#include "core/common/user_list.h"
#include "core/platform/dialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ostrel {

// Sets the first master password and the administrator account. Closes with OK once they are
// saved; Exit (and closing the window) closes with kModalAbort, which ends the lock session.
class FirstRunForm : public QDialog {
    Q_OBJECT

public:
    FirstRunForm(OstrelSettingsStore& settings, UserList& users, Dialogs& dialogs,
                 QWidget* mainForm);

    QLabel* Introduction() const { return introduction_; }
    QLineEdit* PasswordBox() const { return passwordBox_; }
    QLineEdit* ConfirmBox() const { return confirmBox_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* ExitButton() const { return exitButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void OkClick();

    QLabel* introduction_;
    QLineEdit* passwordBox_;
    QLineEdit* confirmBox_;
    QPushButton* okButton_;
    QPushButton* exitButton_;
    OstrelSettingsStore& settings_;
    UserList& users_;
    Dialogs& dialogs_;
};

}  // namespace ostrel
