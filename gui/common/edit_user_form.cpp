/*
 * Builds the add-or-edit account dialog and leaves its decisions to the rule functions
 * EditUserEnterFocus, EditUserOkEnabled and EditUserOk, each of which is given a snapshot of the
 * boxes from Fields. Any text change reruns the OK-enabled rule. eventFilter closes the dialog on
 * Escape and moves focus on Enter as the rules decide. The first click or typed character in the
 * password box replaces the unchanged-password placeholder with empty masked boxes. OpenForAdd or
 * OpenForEdit resets every box, and the constructor leaves the form in add mode.
 */
#include "gui/common/edit_user_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/modal_result.h"
#include "core/common/permissions.h"
#include "core/common/user_list.h"
#include "gui/common/form_helpers.h"

namespace ostrel {
namespace {

// Keys that move between controls rather than type into one.
bool IsNavigationKey(const QEvent* event) {
    // The cast is safe only for key presses; the one caller checks for KeyPress before it calls
    // this.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
           key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

EditUserForm::EditUserForm(Dialogs& dialogs)
    : userNameBox_(new QLineEdit(this)),
      passwordBox_(new QLineEdit(this)),
      confirmLabel_(new QLabel(QStringLiteral("&Confirm:"), this)),
      confirmBox_(new QLineEdit(this)),
      accessLevelBox_(new QComboBox(this)),
      okButton_(new QPushButton(QStringLiteral("OK"), this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)),
      dialogs_(dialogs) {
    auto* header = new QLabel(QStringLiteral("Edit User"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    auto* instruction =
        new QLabel(QStringLiteral("Enter Username, Password, and confirm password.\r\n"
                                  "Then choose what access level to give the user."),
                   this);
    // The combo index is the access level: OpenForEdit sets it from PermissionFromName and Level
    // returns it, so these items must stay in the order of those levels.
    accessLevelBox_->addItems({QStringLiteral("Account Disabled"), QStringLiteral("Unlock Ostrel"),
                               QStringLiteral("Configure Ostrel (Admin)")});
    // With the buddy, the label's &C shortcut focuses the confirm box. The label is a member so
    // that SetConfirmEnabled can grey it together with the box.
    confirmLabel_->setBuddy(confirmBox_);
    okButton_->setDefault(true);

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("&Username"), userNameBox_);
    boxes->addRow(QStringLiteral("&Password:"), passwordBox_);
    boxes->addRow(confirmLabel_, confirmBox_);
    boxes->addRow(QStringLiteral("&Access:"), accessLevelBox_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(instruction);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    setTabOrder(userNameBox_, passwordBox_);
    setTabOrder(passwordBox_, confirmBox_);
    setTabOrder(confirmBox_, accessLevelBox_);
    setTabOrder(accessLevelBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);

    for (QLineEdit* box : {userNameBox_, passwordBox_, confirmBox_}) {
        CapCredentialBox(box);
        // Each keystroke in any of the three boxes reruns UpdateOk, so OK's state follows the
        // current text.
        connect(box, &QLineEdit::textChanged, this, &EditUserForm::UpdateOk);
    }
    connect(okButton_, &QPushButton::clicked, this, &EditUserForm::OkClick);
    connect(cancelButton_, &QPushButton::clicked, this, &EditUserForm::reject);
    PreviewKeys(this, this);
    // The form opens as Add User; OpenForEdit switches it to an existing account.
    OpenForAdd();
}

void EditUserForm::OpenForAdd() {
    addMode_ = true;
    setWindowTitle(QStringLiteral("Add User"));
    userNameBox_->clear();
    passwordBox_->clear();
    // Both boxes are masked again, because an earlier edit may have left the password box showing
    // plain text.
    passwordBox_->setEchoMode(QLineEdit::Password);
    confirmBox_->clear();
    confirmBox_->setEchoMode(QLineEdit::Password);
    SetConfirmEnabled(true);
    accessLevelBox_->setCurrentIndex(0);
    userNameBox_->setFocus();
    UpdateOk();
}

void EditUserForm::OpenForEdit(const std::string& userName, const std::string& levelName) {
    addMode_ = false;
    setWindowTitle(QStringLiteral("Edit User"));
    userNameBox_->setText(QString::fromStdString(userName));
    passwordBox_->setEchoMode(QLineEdit::Normal);
    // The placeholder is shown unmasked and confirm is disabled. If the box is never touched,
    // Password returns kUnchangedPassword, which means keep the old password.
    passwordBox_->setText(QString::fromUtf8(kUnchangedPassword.data(), kUnchangedPassword.size()));
    confirmBox_->clear();
    SetConfirmEnabled(false);
    accessLevelBox_->setCurrentIndex(PermissionFromName(levelName));
    userNameBox_->setFocus();
    // Runs last so OK reflects the finished state; the textChanged calls made during the resets
    // above saw fields that were only partly set.
    UpdateOk();
}

std::string EditUserForm::UserName() const {
    return TextOf(userNameBox_);
}

std::string EditUserForm::Password() const {
    return TextOf(passwordBox_);
}

int EditUserForm::Level() const {
    return accessLevelBox_->currentIndex();
}

bool EditUserForm::eventFilter(QObject* watched, QEvent* event) {
    // Escape cancels whatever control has focus, and the key is consumed.
    if (IsEscapePress(event)) {
        reject();
        return true;
    }
    // A focused button takes Enter itself.
    if (IsEnterPress(event) && qobject_cast<QPushButton*>(watched) == nullptr) {
        // EditUserEnterFocus chooses the next control from the focused one, the fields and which
        // boxes are enabled. Enter is consumed even when the choice is kOther and focus stays put.
        Focus(EditUserEnterFocus(FocusedControl(), Fields(), passwordBox_->isEnabled(),
                                 confirmBox_->isEnabled()));
        return true;
    }
    // Clicks and typed characters start a new password. Tab, Enter and Escape do not, so moving
    // focus through the box keeps the placeholder.
    const bool startsPassword = (event->type() == QEvent::MouseButtonPress ||
                                 (event->type() == QEvent::KeyPress && !IsNavigationKey(event)));
    // This happens only while the placeholder is still there. The event is not consumed, so the
    // first typed character lands in the box that has just been emptied.
    if (watched == passwordBox_ && startsPassword && IsUnchangedPassword(TextOf(passwordBox_))) {
        StartNewPassword();
    }
    return QDialog::eventFilter(watched, event);
}

void EditUserForm::reject() {
    done(kModalCancel);
}

EditUserFields EditUserForm::Fields() const {
    // The mode and the three texts go to the rule functions; the access level is not part of the
    // snapshot.
    return {addMode_, TextOf(userNameBox_), TextOf(passwordBox_), TextOf(confirmBox_)};
}

EditUserControl EditUserForm::FocusedControl() const {
    const QWidget* focus = focusWidget();
    if (focus == userNameBox_) return EditUserControl::kUserName;
    if (focus == passwordBox_) return EditUserControl::kPassword;
    if (focus == confirmBox_) return EditUserControl::kConfirm;
    if (focus == accessLevelBox_) return EditUserControl::kAccessLevel;
    if (focus == okButton_) return EditUserControl::kOk;
    // Covers the Cancel button and a focus that is none of the named controls, including no focus
    // at all.
    return EditUserControl::kOther;
}

void EditUserForm::Focus(EditUserControl control) {
    switch (control) {
        case EditUserControl::kUserName:
            userNameBox_->setFocus();
            break;
        case EditUserControl::kPassword:
            passwordBox_->setFocus();
            break;
        case EditUserControl::kConfirm:
            confirmBox_->setFocus();
            break;
        case EditUserControl::kAccessLevel:
            accessLevelBox_->setFocus();
            break;
        case EditUserControl::kOk:
            okButton_->setFocus();
            break;
        // kOther leaves focus where it is.
        case EditUserControl::kOther:
            break;
    }
}

void EditUserForm::SetConfirmEnabled(bool enabled) {
    confirmBox_->setEnabled(enabled);
    confirmLabel_->setEnabled(enabled);
}

void EditUserForm::StartNewPassword() {
    // Re-enabling confirm means a changed password needs confirming, just as a new account's does.
    passwordBox_->clear();
    confirmBox_->clear();
    SetConfirmEnabled(true);
    passwordBox_->setEchoMode(QLineEdit::Password);
    confirmBox_->setEchoMode(QLineEdit::Password);
}

void EditUserForm::UpdateOk() {
    // OK's enabled state is decided entirely by EditUserOkEnabled from the current fields.
    okButton_->setEnabled(EditUserOkEnabled(Fields()));
}

void EditUserForm::OkClick() {
    // On success the form closes with kModalOk, and the opener reads UserName, Password and Level.
    if (EditUserOk(Fields(), dialogs_)) {
        done(kModalOk);
        return;
    }
    // On refusal both password boxes are emptied and focus returns to the password; the name and
    // level are kept.
    passwordBox_->clear();
    confirmBox_->clear();
    passwordBox_->setFocus();
}

}  // namespace ostrel
