/*
 * Master password prompt with one masked box. OK is enabled only while the box holds text. OkClick
 * asks checks_ and closes with kModalOk on success; otherwise it clears the box and puts focus
 * back for another try.
 */
#include "gui/common/unlock_form.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/common/modal_result.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

// The buttons sit at 76, below the password box that spans 40 to 64.
UnlockForm::UnlockForm(const UnlockChecks& checks)
    : UnlockDialog(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint, 76),
      passwordBox_(new QLineEdit(this)),
      checks_(checks) {
    CapCredentialBox(passwordBox_);
    passwordBox_->setEchoMode(QLineEdit::Password);
    passwordBox_->setGeometry(64, 40, 180, 24);
    OkButton()->setText(QStringLiteral("OK"));
    CancelButton()->setText(QStringLiteral("Cancel"));
    setTabOrder(passwordBox_, OkButton());
    setTabOrder(OkButton(), CancelButton());
    passwordBox_->setFocus();

    connect(passwordBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { OkButton()->setEnabled(!text.isEmpty()); });
    connect(OkButton(), &QPushButton::clicked, this, &UnlockForm::OkClick);
}

void UnlockForm::OkClick() {
    if (checks_.TryMasterPassword(Action(), TextOf(passwordBox_))) {
        done(kModalOk);
        return;
    }
    passwordBox_->clear();
    passwordBox_->setFocus();
}

}  // namespace ostrel
