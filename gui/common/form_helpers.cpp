/*
 * Small Qt helpers shared by the forms: capping and reading credential boxes, turning shortcut
 * captions into plain text, recognising Enter and Escape presses, installing key filters, and
 * centring and opening dialogs.
 */
#include "gui/common/form_helpers.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include "core/common/passwords.h"

namespace ostrel {
namespace {

// Only KeyPress events match, so releases of the same keys return false.
bool IsKeyPress(const QEvent* event, std::initializer_list<int> keys) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void CapCredentialBox(QLineEdit* box) {
    box->setMaxLength(kMaxCredentialLength);
}

std::string TextOf(const QLineEdit* edit) {
    return edit->text().toStdString();
}

QString PlainCaption(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // A lone '&', including one at the end, is dropped, and '&&' keeps one '&'. For
            // example, "A&&B &C" becomes "A&B C".
            if (i + 1 >= caption.size() || caption[i + 1] != '&') continue;
            ++i;
        }
        plain += caption[i];
    }
    return QString::fromStdString(plain);
}

bool IsEnterPress(const QEvent* event) {
    return IsKeyPress(event, {Qt::Key_Return, Qt::Key_Enter});
}

bool IsEscapePress(const QEvent* event) {
    return IsKeyPress(event, {Qt::Key_Escape});
}

void PreviewKeys(QWidget* form, QObject* filter) {
    // Only widgets that exist at the time of the call are covered, found at every depth of
    // children.
    for (QWidget* child : form->findChildren<QWidget*>()) child->installEventFilter(filter);
}

void CentreOnScreen(QWidget* dialog) {
    const QScreen* screen = dialog->screen();
    if (screen == nullptr) return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

void OpenModal(QDialog* dialog) {
    // The dialog deletes itself once closed, so the caller must not use the pointer after it
    // finishes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

}  // namespace ostrel
