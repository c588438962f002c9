#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace ostrel {

// Quick feedback to the development team: an optional name and e-mail address and a message,
// handed to the desktop's mail program addressed to the team.
class FeedbackForm : public QDialog {
    Q_OBJECT

public:
    explicit FeedbackForm(QWidget* parent = nullptr);

private:
    void Send();

    QLineEdit* nameBox_;
    QLineEdit* emailBox_;
    QPlainTextEdit* messageBox_;
};

}  // namespace ostrel
