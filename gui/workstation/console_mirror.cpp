/*
 * Each method converts its text on the calling thread and posts the change to the memo as a queued
 * call, so only the memo's own thread touches the widget.
 */
#include "gui/workstation/console_mirror.h"

#include <QTextCursor>

namespace ostrel {

void ConsoleMirror::AppendLine(const std::string& line) {
    QMetaObject::invokeMethod(
        memo_,
        [memo = memo_, text = QString::fromStdString(line)] {
            // The guarded pointer is checked when the call runs, since the memo may have been
            // destroyed after it was queued.
            if (memo != nullptr) memo->appendPlainText(text);
        },
        Qt::QueuedConnection);
}

void ConsoleMirror::Clear() {
    QMetaObject::invokeMethod(
        memo_,
        [memo = memo_] {
            if (memo != nullptr) memo->clear();
        },
        Qt::QueuedConnection);
}

void ConsoleMirror::AppendToLastLine(const std::string& text) {
    QMetaObject::invokeMethod(
        memo_,
        [memo = memo_, line = QString::fromStdString(text)] {
            if (memo == nullptr) return;
            // textCursor() returns a copy, so moving it to the end and inserting there leaves the
            // user's visible cursor alone.
            QTextCursor cursor = memo->textCursor();
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(line);
        },
        Qt::QueuedConnection);
}

}  // namespace ostrel
