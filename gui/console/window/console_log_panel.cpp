/*
 * Shows the console log in a read-only text box with a size toggle and a hide button, and receives
 * the lines ManagerLog writes through AddLine and AppendToLastLine. Each change runs AfterChange,
 * which clears the box once it passes kMostCharacters and then scrolls to the end. A double click
 * on the box's viewport also clears it.
 */
#include "gui/console/window/console_log_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace ostrel {

ConsoleLogPanel::ConsoleLogPanel(QWidget* parent)
    : QWidget(parent),
      memo_(new QPlainTextEdit(this)),
      sizeButton_(new QToolButton(this)),
      closeButton_(new QToolButton(this)) {
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    // The filter goes on the viewport, since mouse clicks arrive at the viewport rather than at
    // the text box itself.
    memo_->viewport()->installEventFilter(this);
    sizeButton_->setArrowType(Qt::UpArrow);
    closeButton_->setText(QStringLiteral("X"));
    closeButton_->setToolTip(QStringLiteral("Hide the log"));
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(sizeButton_);
    buttons->addWidget(closeButton_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(memo_, 1);
    layout->addLayout(buttons);
    connect(sizeButton_, &QToolButton::clicked, this, &ConsoleLogPanel::ToggleSize);
    connect(closeButton_, &QToolButton::clicked, this, &QWidget::hide);
    // Starts expanded, which also sets the matching arrow and tooltip.
    SetPanelHeight(kExpandedHeight);
}

QString ConsoleLogPanel::Text() const {
    return memo_->toPlainText();
}

void ConsoleLogPanel::ToggleSize() {
    // Any height other than kExpandedHeight, kScanHeight included, goes back to expanded. From
    // expanded it shrinks to the button's hint plus 4, for example 26 for a 22-pixel button.
    SetPanelHeight(height() == kExpandedHeight ? sizeButton_->sizeHint().height() + 4
                                               : kExpandedHeight);
}

void ConsoleLogPanel::SetPanelHeight(int height) {
    setFixedHeight(height);
    // Only heights above the collapsed strip count as expanded, for example 80 against 26; the
    // arrow then points down to offer shrinking.
    const bool expanded = height > sizeButton_->sizeHint().height() + 4;
    sizeButton_->setToolTip(expanded ? QStringLiteral("Minimize") : QStringLiteral("Maximize"));
    sizeButton_->setArrowType(expanded ? Qt::DownArrow : Qt::UpArrow);
}

void ConsoleLogPanel::AddLine(const std::string& line) {
    memo_->appendPlainText(QString::fromStdString(line));
    AfterChange();
}

void ConsoleLogPanel::AppendToLastLine(const std::string& text) {
    QTextCursor cursor(memo_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdString(text));
    AfterChange();
}

void ConsoleLogPanel::AfterChange() {
    // Past 31000 characters the whole text is dropped, not trimmed.
    if (memo_->document()->characterCount() > kMostCharacters) memo_->clear();
    memo_->moveCursor(QTextCursor::End);
    memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
}

bool ConsoleLogPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        memo_->clear();
        // Returning true consumes the double click, so the text box does not also act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ostrel
