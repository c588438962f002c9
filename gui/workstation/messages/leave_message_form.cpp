/*
 * Collects a note for the user of this computer: a sender name, subject, email and message body.
 * The From, Subject and Email rows are shown when the settings ask for or require them. `Note()`
 * reads only the rows that are shown. When "Leave Note" is clicked, `CheckNote` judges that entry
 * against the settings and either accepts the dialog or shows the problem and focuses the field it
 * names. The event filter turns Escape into cancel and Enter into a move to the next field.
 */
#include "gui/workstation/messages/leave_message_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

constexpr int kLabelWidth = 70;

// A row of a label and its edit box; the label's shortcut letter focuses the box.
QWidget* MakeRow(QWidget* parent, const QString& caption, QLineEdit* edit, const char* name) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption, row);
    label->setFixedWidth(kLabelWidth);
    label->setBuddy(edit);
    layout->addWidget(label);
    edit->setParent(row);
    layout->addWidget(edit, 1);
    return row;
}

QToolButton* MakeToolButton(QWidget* parent, const QString& caption, const char* name) {
    // Shows only the caption, so its `&` letter stays a working shortcut.
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

}  // namespace

LeaveMessageForm::LeaveMessageForm(const TOstrelSettings& settings, Dialogs& dialogs,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      fromBox_(new QLineEdit),
      subjectBox_(new QLineEdit),
      emailBox_(new QLineEdit),
      messageEdit_(new QPlainTextEdit),
      settings_(settings),
      dialogs_(dialogs) {
    setObjectName("frmLeaveMessage");
    setWindowTitle("Leave a Secure Note");
    setMinimumWidth(380);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    leaveNoteButton_ = MakeToolButton(this, "&Leave Note", "tbLeaveMessage");
    cancelButton_ = MakeToolButton(this, "&Cancel", "tbCancel");
    bar->addWidget(leaveNoteButton_);
    bar->addWidget(cancelButton_);
    bar->addStretch(1);
    layout->addLayout(bar);

    fromBox_->setObjectName("edtFrom");
    subjectBox_->setObjectName("edtSubject");
    emailBox_->setObjectName("edtEmail");
    fromRow_ = MakeRow(this, "&From:", fromBox_, "panFrom");
    subjectRow_ = MakeRow(this, "&Subject:", subjectBox_, "panSubject");
    emailRow_ = new QWidget(this);
    emailRow_->setObjectName("panEmail");
    auto* emailLayout = new QVBoxLayout(emailRow_);
    emailLayout->setContentsMargins(0, 0, 0, 0);
    emailLayout->addWidget(MakeRow(emailRow_, "&Email:", emailBox_, "panEmailAddress"));
    emailCopyBox_ = new QCheckBox("Email me a copy of this note", emailRow_);
    emailCopyBox_->setObjectName("chkEmailCopy");
    // Disabled here, and nothing in this dialog enables it.
    emailCopyBox_->setEnabled(false);
    emailLayout->addWidget(emailCopyBox_);
    // A required field is shown even where the settings do not ask for it: the visitor could
    // not fill it in otherwise.
    fromRow_->setVisible(settings.askName || settings.reqName);
    subjectRow_->setVisible(settings.askSubject || settings.reqSubject);
    emailRow_->setVisible(settings.askEmail || settings.reqEmail);
    layout->addWidget(fromRow_);
    layout->addWidget(subjectRow_);
    layout->addWidget(emailRow_);

    auto* messageLabel = new QLabel("&Message:", this);
    messageLabel->setBuddy(messageEdit_);
    layout->addWidget(messageLabel);
    messageEdit_->setObjectName("memMessage");
    messageEdit_->setParent(this);
    layout->addWidget(messageEdit_, 1);
    layout->addWidget(
        new QLabel("This message will be visible only to the user of this computer.", this));

    connect(leaveNoteButton_, &QToolButton::clicked, this, &LeaveMessageForm::LeaveNoteClick);
    connect(cancelButton_, &QToolButton::clicked, this, &QDialog::reject);
    PreviewKeys(this, this);

    // Uses `isHidden()` and not `isVisible()`: before the dialog is shown every child reports not
    // visible, but `isHidden()` reflects the `setVisible` calls above. Focus goes to the first row
    // that is shown, else to the message.
    if (!fromRow_->isHidden()) {
        fromBox_->setFocus();
    } else if (!subjectRow_->isHidden()) {
        subjectBox_->setFocus();
    } else if (!emailRow_->isHidden()) {
        emailBox_->setFocus();
    } else {
        messageEdit_->setFocus();
    }
}

NoteEntry LeaveMessageForm::Note() const {
    const auto shown = [](const QWidget* row, const QLineEdit* edit) {
        // A hidden row gives an empty string, so `CheckNote` never sees a field the visitor could
        // not reach.
        return row->isHidden() ? std::string() : TextOf(edit);
    };
    return {shown(fromRow_, fromBox_), shown(subjectRow_, subjectBox_), shown(emailRow_, emailBox_),
            messageEdit_->toPlainText().toStdString()};
}

void LeaveMessageForm::LeaveNoteClick() {
    const std::optional<NoteProblem> problem = CheckNote(settings_, Note());
    if (!problem) {
        accept();
        return;
    }
    dialogs_.ShowMessageBox(
        {problem->text, kLeaveNoteCaption, MessageIcon::kError, MessageButtons::kOk, true});
    // Focus moves only when the problem names a field. A message-only problem leaves focus where
    // it was.
    if (problem->focus) FieldWidget(*problem->focus)->setFocus();
}

QWidget* LeaveMessageForm::FieldWidget(NoteField field) const {
    switch (field) {
        case NoteField::kFrom:
            return fromBox_;
        case NoteField::kSubject:
            return subjectBox_;
        case NoteField::kEmail:
            // Email and any value outside the listed cases all fall through to the email box.
            break;
    }
    return emailBox_;
}

bool LeaveMessageForm::eventFilter(QObject* watched, QEvent* event) {
    if (IsEscapePress(event)) {
        reject();
        // Escape from any watched widget cancels and is consumed.
        return true;
    }
    if (IsEnterPress(event) && watched == fromBox_) {
        // Enter in From moves to Subject only when that row is shown and a name was typed. It is
        // consumed either way, so it never presses a default button.
        if (!subjectRow_->isHidden() && !fromBox_->text().isEmpty()) subjectBox_->setFocus();
        return true;
    }
    if (IsEnterPress(event) && watched == subjectBox_) {
        // Enter in Subject goes to the message even when the Email row is shown, skipping it.
        messageEdit_->setFocus();
        return true;
    }
    // Enter in the message box is not caught here, so it still reaches the text edit.
    return QDialog::eventFilter(watched, event);
}

}  // namespace ostrel
