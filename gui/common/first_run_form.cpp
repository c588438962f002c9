/*
 * Collects the first master password twice and hands both texts to SetFirstMasterPassword. OK
 * stays disabled until FirstTimeOkEnabled accepts the pair, and this is rechecked on every change
 * in either box. A save closes with kModalOk. A mismatch empties both boxes for a new try, and any
 * other outcome leaves the dialog open as typed. Enter moves from the password box to the confirm
 * box and submits from the confirm box, while Exit, Escape and closing the window all go through
 * reject and close with kModalAbort.
 */
#include "gui/common/first_run_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/master_password.h"
#include "core/common/modal_result.h"
#include "gui/common/form_helpers.h"

namespace ostrel {
namespace {

constexpr const char* kIntroduction =
    "This is the first time using Ostrel. Please enter a master password to use for configuring "
    "Ostrel.  Do not forget it!\r\n\r\n"
    "In single-user mode, this administrative password alone will unlock and administer "
    "Ostrel.\r\n\r\n"
    "In multi-user mode, this password will be associated with the username 'administrator'";

// Only a real release counts: releases from auto-repeat while the key is held are skipped, so
// holding Enter cannot submit over and over.
bool IsEnterRelease(const QEvent* event) {
    if (event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return !key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

}  // namespace

FirstRunForm::FirstRunForm(OstrelSettingsStore& settings, UserList& users, Dialogs& dialogs,
                           QWidget* mainForm)
    : QDialog(mainForm, Qt::Dialog | Qt::WindowStaysOnTopHint),
      introduction_(new QLabel(QString::fromLatin1(kIntroduction), this)),
      passwordBox_(new QLineEdit(this)),
      confirmBox_(new QLineEdit(this)),
      okButton_(new QPushButton(QStringLiteral("&OK"), this)),
      exitButton_(new QPushButton(QStringLiteral("E&xit"), this)),
      settings_(settings),
      users_(users),
      dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Ostrel Master Password"));
    introduction_->setWordWrap(true);
    introduction_->setTextFormat(Qt::PlainText);
    for (QLineEdit* box : {passwordBox_, confirmBox_}) {
        CapCredentialBox(box);
        box->setEchoMode(QLineEdit::Password);
    }
    // As the default button, OK takes Enter presses itself whenever it is enabled; the release
    // filter covers presses it does not take.
    okButton_->setDefault(true);
    okButton_->setEnabled(false);

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("&Password:"), passwordBox_);
    boxes->addRow(QStringLiteral("&Confirm:"), confirmBox_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(exitButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(introduction_);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    // A fixed width lets the word-wrapped introduction set the dialog's height.
    setFixedWidth(380);
    passwordBox_->setFocus();

    const auto updateOk = [this] {
        okButton_->setEnabled(FirstTimeOkEnabled(TextOf(passwordBox_), TextOf(confirmBox_)));
    };
    connect(passwordBox_, &QLineEdit::textChanged, this, updateOk);
    connect(confirmBox_, &QLineEdit::textChanged, this, updateOk);
    connect(okButton_, &QPushButton::clicked, this, &FirstRunForm::OkClick);
    connect(exitButton_, &QPushButton::clicked, this, &FirstRunForm::reject);
    passwordBox_->installEventFilter(this);
    confirmBox_->installEventFilter(this);
}

// The visibility check matters when the default OK press has already saved: done() hides the
// dialog, so the release that follows must not run OkClick a second time.
bool FirstRunForm::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the release, after a press that an enabled OK button has already taken.
    if (IsEnterRelease(event) && isVisible()) {
        if (watched == passwordBox_ && FirstTimeEnterLeavesPassword(TextOf(passwordBox_))) {
            confirmBox_->setFocus();
        } else if (watched == confirmBox_) {
            OkClick();
        }
    }
    // The event is passed on, not consumed, so the boxes still receive the release.
    return QDialog::eventFilter(watched, event);
}

void FirstRunForm::reject() {
    // Exit, Escape and closing the window all arrive here, and kModalAbort replaces QDialog's
    // plain Rejected result.
    done(kModalAbort);
}

void FirstRunForm::OkClick() {
    switch (SetFirstMasterPassword(settings_, users_, dialogs_, TextOf(passwordBox_),
                                   TextOf(confirmBox_))) {
        case PasswordOutcome::kSaved:
            done(kModalOk);
            break;
        case PasswordOutcome::kMismatch:
            passwordBox_->clear();
            confirmBox_->clear();
            passwordBox_->setFocus();
            break;
        default:
            break;
    }
}

}  // namespace ostrel
