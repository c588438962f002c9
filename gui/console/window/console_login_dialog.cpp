/*
 * Asks for a user name and password and, on OK, checks them against the console's user list,
 * closing with Accepted or kRefused. OK stays disabled until both boxes hold text. Enter in the
 * user name box moves focus to the password box.
 */
#include "gui/console/window/console_login_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/console/console_credentials.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

ConsoleLoginDialog::ConsoleLoginDialog(const UserList& users, QWidget* parent)
    : QDialog(parent),
      users_(users),
      userNameBox_(new QLineEdit(QStringLiteral("administrator"), this)),
      passwordBox_(new QLineEdit(this)),
      okButton_(nullptr) {
    setWindowTitle(QStringLiteral("Enter your Ostrel password to continue"));
    CapCredentialBox(userNameBox_);
    CapCredentialBox(passwordBox_);
    passwordBox_->setEchoMode(QLineEdit::Password);
    auto* prompt = new QLabel(QStringLiteral("<b>Enter your Ostrel password to continue</b>"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Username:"), userNameBox_);
    fields->addRow(QStringLiteral("&Password:"), passwordBox_);
    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // Runs on each edit of either box and once below, so OK starts disabled while the password is
    // empty.
    const auto updateOk = [this] {
        okButton_->setEnabled(!userNameBox_->text().isEmpty() && !passwordBox_->text().isEmpty());
    };
    connect(userNameBox_, &QLineEdit::textChanged, this, updateOk);
    connect(passwordBox_, &QLineEdit::textChanged, this, updateOk);
    connect(okButton_, &QPushButton::clicked, this, &ConsoleLoginDialog::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Filtered so that Enter in the user name box moves to the password instead of reaching the
    // dialog.
    userNameBox_->installEventFilter(this);
    updateOk();
    passwordBox_->setFocus();
}

std::string ConsoleLoginDialog::UserName() const {
    return TextOf(userNameBox_);
}

std::string ConsoleLoginDialog::Password() const {
    return TextOf(passwordBox_);
}

bool ConsoleLoginDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == userNameBox_ && IsEnterPress(event)) {
        passwordBox_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ConsoleLoginDialog::OkClick() {
    // One attempt only: wrong credentials close the dialog with kRefused instead of letting the
    // user try again.
    done(CheckConsoleCredentials(users_, UserName(), Password()) ? Accepted : kRefused);
}

}  // namespace ostrel
