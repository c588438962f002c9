#pragma once

#include <QDialog>

#include "core/common/ostrel_settings.h"
#include "core/platform/dialogs.h"
#include "core/workstation/messages/note_checks.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace ostrel {

// "Leave a Secure Note": the visitor's name, subject and e-mail address (rows shown as the
// settings ask) and the message. "&Leave Note" closes with OK once the note passes its checks;
// Esc and "&Cancel" close with Cancel.
class LeaveMessageForm : public QDialog {
    Q_OBJECT

public:
    LeaveMessageForm(const TOstrelSettings& settings, Dialogs& dialogs, QWidget* parent = nullptr);

    // The texts as typed; a hidden row gives an empty text.
    NoteEntry Note() const;

    QWidget* FromRow() const { return fromRow_; }
    QLineEdit* FromBox() const { return fromBox_; }
    QWidget* SubjectRow() const { return subjectRow_; }
    QLineEdit* SubjectBox() const { return subjectBox_; }
    QWidget* EmailRow() const { return emailRow_; }
    QLineEdit* EmailBox() const { return emailBox_; }
    QCheckBox* EmailCopyBox() const { return emailCopyBox_; }
    QPlainTextEdit* MessageEdit() const { return messageEdit_; }
    QToolButton* LeaveNoteButton() const { return leaveNoteButton_; }
    QToolButton* CancelButton() const { return cancelButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LeaveNoteClick();
    QWidget* FieldWidget(NoteField field) const;

    QWidget* fromRow_;
    QLineEdit* fromBox_;
    QWidget* subjectRow_;
    QLineEdit* subjectBox_;
    QWidget* emailRow_;
    QLineEdit* emailBox_;
    QCheckBox* emailCopyBox_;
    QPlainTextEdit* messageEdit_;
    QToolButton* leaveNoteButton_;
    QToolButton* cancelButton_;
    const TOstrelSettings settings_;
    Dialogs& dialogs_;
};

}  // namespace ostrel
