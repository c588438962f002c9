/*
 * A feedback dialog whose Send button stays disabled until the message holds non-blank text.
 * Sending adds a subject and body as query items to the support address and hands it to the
 * desktop's opener, then accepts the dialog. The program itself never transmits anything.
 */
#include "gui/workstation/tray/feedback_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

#include "core/common/program_version.h"
#include "core/workstation/process/tray_menu_targets.h"
#include "gui/workstation/tray/shell_open.h"

namespace ostrel {

FeedbackForm::FeedbackForm(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFeedback");
    setWindowTitle("Send Quick Feedback");
    auto* layout = new QFormLayout(this);
    nameBox_ = new QLineEdit(this);
    emailBox_ = new QLineEdit(this);
    messageBox_ = new QPlainTextEdit(this);
    layout->addRow("&Name (optional):", nameBox_);
    layout->addRow("&E-mail (optional):", emailBox_);
    layout->addRow("&Message:", messageBox_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* send = buttons->addButton("&Send", QDialogButtonBox::AcceptRole);
    send->setEnabled(false);
    connect(messageBox_, &QPlainTextEdit::textChanged, this,
            [this, send] { send->setEnabled(!messageBox_->toPlainText().trimmed().isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &FeedbackForm::Send);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(buttons);
}

void FeedbackForm::Send() {
    // The body is the message, a blank line, then the name and e-mail lines only when they are
    // filled in, then the version.
    QString body = messageBox_->toPlainText() + "\n\n";
    if (!nameBox_->text().isEmpty()) body += "Name: " + nameBox_->text() + "\n";
    if (!emailBox_->text().isEmpty()) body += "E-mail: " + emailBox_->text() + "\n";
    body += QString("Version: %1\n").arg(kProgramVersion);
    QUrl mail(kMakerSupportMail);
    QUrlQuery query;
    query.addQueryItem("subject", "Ostrel 3.0 feedback");
    query.addQueryItem("body", body);
    mail.setQuery(query);
    // FullyEncoded percent-encodes the body, so newlines, ampersands and equals signs in the
    // message survive as one query value.
    ShellOpen(mail.toString(QUrl::FullyEncoded).toStdString());
    // The dialog closes whether or not the desktop could open the address.
    accept();
}

}  // namespace ostrel
