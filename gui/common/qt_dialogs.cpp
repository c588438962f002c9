/*
 * Maps the core's message requests onto QMessageBox. Every box is parented to the active modal
 * widget, or else to the active window, so it stacks above whatever dialog is open. ShowMessage
 * and ShowMessageBox block until answered. ShowNotice opens a box and returns at once, and the box
 * deletes itself when closed.
 */
#include "gui/common/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace ostrel {
namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kInformation:
            return QMessageBox::Information;
        case MessageIcon::kWarning:
            return QMessageBox::Warning;
        case MessageIcon::kError:
            return QMessageBox::Critical;
        // kNone falls through to NoIcon, as does any value outside the listed cases.
        case MessageIcon::kNone:
            break;
    }
    return QMessageBox::NoIcon;
}

QWidget* ActiveWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : QApplication::activeWindow();
}

QString Caption(const MessageBoxRequest& request) {
    // An empty caption falls back to the application's display name.
    return request.caption.empty() ? QApplication::applicationDisplayName()
                                   : QString::fromStdString(request.caption);
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text) {
    QMessageBox::information(ActiveWindow(), QApplication::applicationDisplayName(),
                             QString::fromStdString(text));
}

MessageReply QtDialogs::ShowMessageBox(const MessageBoxRequest& request) {
    QMessageBox box(QtIcon(request.icon), Caption(request), QString::fromStdString(request.text),
                    request.buttons == MessageButtons::kOkCancel
                        ? QMessageBox::Ok | QMessageBox::Cancel
                        : QMessageBox::Ok,
                    ActiveWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint, request.topmost);
    // Any result other than Ok, such as Cancel or Escape, reads as kCancel.
    return box.exec() == QMessageBox::Ok ? MessageReply::kOk : MessageReply::kCancel;
}

void QtDialogs::ShowNotice(const MessageBoxRequest& request) {
    auto* box =
        new QMessageBox(QtIcon(request.icon), Caption(request),
                        QString::fromStdString(request.text), QMessageBox::Ok, ActiveWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, request.topmost);
    box->open();
}

}  // namespace ostrel
