/*
 * Collects sender, subject and message text for a note. Enter moves the focus from the From box to
 * Subject and then to the message. The leave button accepts only when the message is non-empty.
 */
#include "gui/console/window/leave_message_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/form_helpers.h"

namespace ostrel {

LeaveMessageDialog::LeaveMessageDialog(QWidget* parent)
    : QDialog(parent),
      from_(new QLineEdit(this)),
      subject_(new QLineEdit(this)),
      message_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Leave a Secure Note"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("From:"), from_);
    fields->addRow(QStringLiteral("Subject:"), subject_);
    auto* buttons = new QDialogButtonBox(this);
    // Being an ActionRole button, a click does not close the dialog by itself; LeaveNoteClick
    // decides whether to accept.
    QPushButton* leave =
        buttons->addButton(QStringLiteral("&Leave Note"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(leave, &QPushButton::clicked, this, &LeaveMessageDialog::LeaveNoteClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(message_, 1);
    layout->addWidget(buttons);
    from_->installEventFilter(this);
    subject_->installEventFilter(this);
}

std::string LeaveMessageDialog::From() const {
    return TextOf(from_);
}
std::string LeaveMessageDialog::Subject() const {
    return TextOf(subject_);
}
std::string LeaveMessageDialog::Message() const {
    return message_->toPlainText().toStdString();
}

bool LeaveMessageDialog::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnterPress(event)) {
        // Enter in an empty From box keeps the focus there.
        if (watched == from_ && !from_->text().isEmpty()) subject_->setFocus();
        if (watched == subject_) message_->setFocus();
        // Enter in either line box is consumed so it never reaches the dialog; in the message box
        // it stays a line break.
        if (watched == from_ || watched == subject_) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LeaveMessageDialog::LeaveNoteClick() {
    // Only a message of zero length is refused; spaces or line breaks alone pass.
    if (message_->toPlainText().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Leave a message"),
                              QStringLiteral("You must enter a message!"));
        return;
    }
    accept();
}

}  // namespace ostrel
