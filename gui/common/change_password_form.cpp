/*
 * Builds a modal dialog of three masked boxes and passes their text to ChangeMasterPassword. Enter
 * in any box is caught by eventFilter: a filled old or new box hands focus to the next box, a
 * filled confirm box runs OkClick, and an empty box swallows the key. OkClick closes with kModalOk
 * on kSaved; on the two refusals it clears boxes and sets focus so the person can type again. The
 * Cancel button ends in reject.
 */
#include "gui/common/change_password_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/master_password.h"
#include "core/common/modal_result.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

ChangePasswordForm::ChangePasswordForm(OstrelSettingsStore& settings, Dialogs& dialogs)
    : oldPasswordBox_(new QLineEdit(this)),
      newPasswordBox_(new QLineEdit(this)),
      confirmBox_(new QLineEdit(this)),
      okButton_(new QPushButton(QStringLiteral("&OK"), this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)),
      settings_(settings),
      dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Change Ostrel Password"));
    auto* boxes = new QFormLayout;
    // Each box is capped and masked, and this dialog filters its events so that Enter reaches
    // eventFilter before the box sees it.
    for (QLineEdit* box : {oldPasswordBox_, newPasswordBox_, confirmBox_}) {
        CapCredentialBox(box);
        box->setEchoMode(QLineEdit::Password);
        box->installEventFilter(this);
    }
    boxes->addRow(QStringLiteral("&Old:"), oldPasswordBox_);
    boxes->addRow(QStringLiteral("&New:"), newPasswordBox_);
    boxes->addRow(QStringLiteral("&Confirm:"), confirmBox_);
    // The password is changed with Enter in the confirm box; the button stays disabled.
    okButton_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Enter your old password once and your new password twice."), this));
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    // Tab follows the order of filling in: old, new, confirm, then the buttons.
    setTabOrder(oldPasswordBox_, newPasswordBox_);
    setTabOrder(newPasswordBox_, confirmBox_);
    setTabOrder(confirmBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    oldPasswordBox_->setFocus();
    connect(okButton_, &QPushButton::clicked, this, &ChangePasswordForm::OkClick);
    connect(cancelButton_, &QPushButton::clicked, this, &ChangePasswordForm::reject);
}

bool ChangePasswordForm::eventFilter(QObject* watched, QEvent* event) {
    // Every event other than Enter goes on to QDialog's normal filtering.
    if (!IsEnterPress(event)) return QDialog::eventFilter(watched, event);
    // The cast holds because the filter is installed only on the three line edits.
    auto* box = static_cast<QLineEdit*>(watched);
    // Enter on an empty box does nothing, so an empty field never moves focus on or submits.
    if (!box->text().isEmpty()) {
        if (box == oldPasswordBox_) {
            newPasswordBox_->setFocus();
        } else if (box == newPasswordBox_) {
            confirmBox_->setFocus();
        } else {
            OkClick();
        }
    }
    // Every Enter on a box is consumed, so no default button fires as well.
    return true;
}

void ChangePasswordForm::reject() {
    // Ends with kModalCancel instead of QDialog's own rejected code, so the opener can compare the
    // result with kModalOk.
    done(kModalCancel);
}

void ChangePasswordForm::OkClick() {
    switch (ChangeMasterPassword(settings_, dialogs_, TextOf(oldPasswordBox_),
                                 TextOf(newPasswordBox_), TextOf(confirmBox_))) {
        case PasswordOutcome::kSaved:
            done(kModalOk);
            break;
        // A wrong old password clears all three boxes and starts again from the top.
        case PasswordOutcome::kWrongOld:
            oldPasswordBox_->clear();
            newPasswordBox_->clear();
            confirmBox_->clear();
            oldPasswordBox_->setFocus();
            break;
        // On a mismatch the old password is kept and only the new pair has to be retyped.
        case PasswordOutcome::kMismatch:
            newPasswordBox_->clear();
            confirmBox_->clear();
            newPasswordBox_->setFocus();
            break;
        // Any other outcome leaves the boxes as they are and the dialog open.
        default:
            break;
    }
}

}  // namespace ostrel
