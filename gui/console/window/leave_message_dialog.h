#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace ostrel {

// "Leave a Secure Note": from, subject and the message for a workstation. "&Leave Note" with an
// empty message says "You must enter a message!" and stays open.
class LeaveMessageDialog : public QDialog {
    Q_OBJECT

public:
    explicit LeaveMessageDialog(QWidget* parent = nullptr);

    std::string From() const;
    std::string Subject() const;
    std::string Message() const;
    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* SubjectEdit() const { return subject_; }
    QPlainTextEdit* MessageEdit() const { return message_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LeaveNoteClick();

    QLineEdit* from_;
    QLineEdit* subject_;
    QPlainTextEdit* message_;
};

}  // namespace ostrel
