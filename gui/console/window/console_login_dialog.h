#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace ostrel {

class UserList;

// The start-up credential check against the console's own user list. One attempt: OK with an
// account of level Unlock or Admin closes with Accepted, anything else with kRefused;
// "&Cancel" and Esc close with Rejected.
class ConsoleLoginDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRefused = 2;

    explicit ConsoleLoginDialog(const UserList& users, QWidget* parent = nullptr);

    std::string UserName() const;
    std::string Password() const;
    QLineEdit* UserNameBox() const { return userNameBox_; }
    QLineEdit* PasswordBox() const { return passwordBox_; }
    QPushButton* OkButton() const { return okButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OkClick();

    const UserList& users_;
    QLineEdit* userNameBox_;
    QLineEdit* passwordBox_;
    QPushButton* okButton_;
};

}  // namespace ostrel
