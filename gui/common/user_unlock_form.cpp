/*
 * Username and password prompt. OK is enabled only while both boxes hold text, and Enter in the
 * username box moves focus to the password box. OkClick passes both texts to TryAccount. A
 * kModalNone result keeps the dialog open, while any other result records the returned level and
 * closes with that result. Cancel resets the level to kPermissionNone.
 */
#include "gui/common/user_unlock_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/common/modal_result.h"
#include "gui/common/form_helpers.h"

namespace ostrel {
namespace {

QLineEdit* AddBox(QWidget* form, const QString& caption, int top) {
    auto* label = new QLabel(caption, form);
    // The label sits 4 lower than its box to line up the text, and as the box's buddy, its '&'
    // shortcut focuses the box.
    label->move(64, top + 4);
    auto* box = new QLineEdit(form);
    CapCredentialBox(box);
    box->setGeometry(150, top, 170, 24);
    label->setBuddy(box);
    return box;
}

}  // namespace

UserUnlockForm::UserUnlockForm(const UnlockChecks& checks)
    : UnlockDialog(Qt::Dialog, 106),
      userNameBox_(AddBox(this, QStringLiteral("&Username:"), 40)),
      passwordBox_(AddBox(this, QStringLiteral("&Password:"), 70)),
      checks_(checks) {
    passwordBox_->setEchoMode(QLineEdit::Password);
    OkButton()->setText(QStringLiteral("&OK"));
    CancelButton()->setText(QStringLiteral("&Cancel"));
    setTabOrder(userNameBox_, passwordBox_);
    setTabOrder(passwordBox_, OkButton());
    setTabOrder(OkButton(), CancelButton());
    userNameBox_->setFocus();
    userNameBox_->installEventFilter(this);

    connect(userNameBox_, &QLineEdit::textChanged, this, &UserUnlockForm::UpdateOk);
    connect(passwordBox_, &QLineEdit::textChanged, this, &UserUnlockForm::UpdateOk);
    connect(OkButton(), &QPushButton::clicked, this, &UserUnlockForm::OkClick);
}

bool UserUnlockForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == userNameBox_ && IsEnterPress(event)) {
        passwordBox_->setFocus();
        // Consuming the press keeps it from reaching the default OK button.
        return true;
    }
    return UnlockDialog::eventFilter(watched, event);
}

void UserUnlockForm::reject() {
    level_ = kPermissionNone;
    UnlockDialog::reject();
}

void UserUnlockForm::UpdateOk() {
    OkButton()->setEnabled(!userNameBox_->text().isEmpty() && !passwordBox_->text().isEmpty());
}

void UserUnlockForm::OkClick() {
    const AccountAnswer answer =
        checks_.TryAccount(Action(), TextOf(userNameBox_), TextOf(passwordBox_));
    // kModalNone means the dialog stays open with level_ untouched.
    if (answer.modalResult == kModalNone) return;
    level_ = answer.level;
    done(answer.modalResult);
}

}  // namespace ostrel
