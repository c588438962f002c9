/*
 * Shows one layout file as editable text and writes it back with the same line endings and
 * encoding it was read with. Load records those two traits and keeps a stored-form copy of the
 * text for Revert; TextToStore rebuilds that stored form for every save. Save runs from the menu,
 * the F5 tool, Revert, or a single-shot timer that typing starts while Live Edit is checked. Find
 * keeps the last searched text so FindNext and the Find box can reuse it.
 */
#include "gui/workstation/admin/layout_editor.h"

#include <QAction>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/common/date_format.h"
#include "gui/common/form_helpers.h"
#include "gui/workstation/lock/qt_font_colour.h"

namespace ostrel {

namespace {

// Live Edit saves this long after the first edit that finds the timer idle.
constexpr int kLiveEditDelayMs = 1000;

}  // namespace

LayoutEditor::LayoutEditor(LayoutEditorServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName("frmEdit");
    setWindowTitle("Layout editor");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    path_ = new QLabel;
    path_->setObjectName("lblPath");
    path_->setAutoFillBackground(true);
    path_->setStyleSheet("background-color: rgb(69, 69, 69); color: white; padding: 4px;");
    text_ = new QPlainTextEdit;
    text_->setObjectName("mem");
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    status_ = new QLabel;
    status_->setObjectName("sb");
    layout->setMenuBar(new QMenuBar);
    layout->addWidget(path_);
    // Runs after path_ is added and before text_, so the toolbar it appends sits between the path
    // line and the text box.
    BuildMenus();
    layout->addWidget(text_, 1);
    layout->addWidget(status_);
    liveTimer_.setSingleShot(true);
    liveTimer_.setInterval(kLiveEditDelayMs);
    // A live save is an ordinary Save, including its error box.
    connect(&liveTimer_, &QTimer::timeout, this, [this] { Save(); });
    connect(text_, &QPlainTextEdit::textChanged, this, &LayoutEditor::TextChanged);
    resize(720, 520);
}

void LayoutEditor::BuildMenus() {
    // The constructor sets a QMenuBar as the layout's menu bar before calling this, which is what
    // makes the cast hold.
    auto* bar = static_cast<QMenuBar*>(layout()->menuBar());
    QMenu* file = bar->addMenu("&File");
    file->addAction("Save", this, [this] { Save(); });
    file->addAction("Delete this file", this, &LayoutEditor::DeleteFile);
    QMenu* edit = bar->addMenu("&Edit");
    edit->addAction("Undo", QKeySequence::Undo, text_, &QPlainTextEdit::undo);
    edit->addAction("Cut", QKeySequence::Cut, text_, &QPlainTextEdit::cut);
    edit->addAction("Copy", QKeySequence::Copy, text_, &QPlainTextEdit::copy);
    edit->addAction("Paste", QKeySequence::Paste, text_, &QPlainTextEdit::paste);
    edit->addAction("Delete", QKeySequence(Qt::SHIFT | Qt::Key_Delete), text_,
                    [this] { text_->textCursor().removeSelectedText(); });
    edit->addAction("Select All", QKeySequence::SelectAll, text_, &QPlainTextEdit::selectAll);
    edit->addSeparator();
    edit->addAction("Insert Time/Date", this, &LayoutEditor::InsertTimeDate);
    edit->addAction("Find", QKeySequence::Find, this, &LayoutEditor::AskFind);
    edit->addAction("Find Next", QKeySequence(Qt::Key_F3), this, &LayoutEditor::FindNext);
    QMenu* format = bar->addMenu("F&ormat");
    wordWrap_ = format->addAction("Word Wrap");
    wordWrap_->setCheckable(true);
    connect(wordWrap_, &QAction::toggled, this, &LayoutEditor::SetWordWrap);
    format->addAction("Font...", this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, text_->font(), this);
        if (ok) text_->setFont(font);
    });

    auto* tools = new QToolBar;
    tools->addAction("Save and Preview [F5]", this, [this] { Save(); })
        ->setShortcut(QKeySequence(Qt::Key_F5));
    tools->addAction("Revert to backup [F8]", this, &LayoutEditor::Revert)
        ->setShortcut(QKeySequence(Qt::Key_F8));
    liveEdit_ = tools->addAction("Live Edit");
    liveEdit_->setCheckable(true);
    tools->addAction("Delete this file")->setEnabled(false);
    layout()->addWidget(tools);
}

// A missing or unreadable file loads as empty text, and a later save creates it.
void LayoutEditor::Load(const std::string& path) {
    const std::string content = services_.files.ReadFile(path).value_or("");
    const QString text = ToQString(content);
    // If re-encoding the decoded text as UTF-8 gives back the exact bytes, saves go out as UTF-8;
    // otherwise they go out as Latin-1.
    utf8_ = text.toUtf8().toStdString() == content;
    // One CRLF anywhere marks the whole file. For example, "a\nb\r\nc" is shown as "a\nb\nc" and
    // saved as "a\r\nb\r\nc".
    crLf_ = content.find("\r\n") != std::string::npos;
    QString shown = text;
    shown.replace("\r\n", "\n");
    // Without this, filling the box would fire textChanged and, with Live Edit on, start a save of
    // the text just read.
    const QSignalBlocker quiet(text_);
    text_->setPlainText(shown);
    file_ = path;
    // The copy is kept in stored form and in the file's encoding, so Revert decodes it the same
    // way Save will encode it.
    loaded_ = TextToStore();
    path_->setText(QString::fromStdString(path));
}

std::string LayoutEditor::TextToStore() const {
    QString text = text_->toPlainText();
    // The box holds only LF endings, so every line end is turned back into CRLF here.
    if (crLf_) text.replace("\n", "\r\n");
    return utf8_ ? text.toUtf8().toStdString() : text.toLatin1().toStdString();
}

bool LayoutEditor::Save() {
    // Stops a pending live save so the same text isn't written twice.
    liveTimer_.stop();
    if (!services_.files.WriteFileAtomic(file_, TextToStore())) {
        services_.dialogs.ShowMessageBox(
            {"Cannot write " + file_, "Layout editor", MessageIcon::kError});
        return false;
    }
    status_->setText(QString::fromStdString("Saved " + file_));
    return true;
}

void LayoutEditor::Revert() {
    const MessageReply reply = services_.dialogs.ShowMessageBox(
        {"Revert to the copy originally loaded? Changes will be lost.", "Layout editor",
         MessageIcon::kWarning, MessageButtons::kOkCancel});
    if (reply == MessageReply::kOk) {
        // Uses the same encoding choice as TextToStore, then turns CRLF into LF as Load does.
        QString text = utf8_ ? QString::fromUtf8(loaded_) : QString::fromLatin1(loaded_);
        text.replace("\r\n", "\n");
        text_->setPlainText(text);
    }
    Save();
}

void LayoutEditor::DeleteFile() {
    const MessageReply reply = services_.dialogs.ShowMessageBox(
        {"Delete this file?", "Confirm", MessageIcon::kWarning, MessageButtons::kOkCancel});
    if (reply != MessageReply::kOk) return;
    services_.dialogs.ShowMessage(file_);
    if (!services_.files.DeleteFile(file_)) {
        services_.dialogs.ShowMessageBox(
            {"Cannot delete " + file_, "Layout editor", MessageIcon::kError});
        return;
    }
    status_->setText(QString::fromStdString("Deleted " + file_));
}

void LayoutEditor::Find(const std::string& text) {
    findText_ = text;
    // The search starts at the beginning of the document each time, not at the current cursor.
    QTextCursor start(text_->document());
    const QTextCursor found = text_->document()->find(QString::fromStdString(text), start,
                                                      QTextDocument::FindCaseSensitively);
    // An empty search text still replaces findText_ but leaves the selection where it was.
    if (!text.empty() && !found.isNull()) text_->setTextCursor(found);
    text_->setFocus();
}

void LayoutEditor::AskFind() {
    std::optional<std::string> text;
    // A Cancel from either the hook or the input box gives no text, so findText_ keeps its old
    // value.
    if (services_.askFind) {
        text = services_.askFind(findText_);
    } else {
        bool ok = false;
        const QString typed = QInputDialog::getText(this, "Find", "Find what:", QLineEdit::Normal,
                                                    QString::fromStdString(findText_), &ok);
        if (ok) text = typed.toStdString();
    }
    if (text) Find(*text);
}

void LayoutEditor::InsertTimeDate() {
    const LocalDateTime now = services_.clock.Now();
    text_->insertPlainText(
        QString::fromStdString(FormatShortDate(now) + " " + FormatLongTime(now) + "\n"));
}

void LayoutEditor::SetWordWrap(bool wrap) {
    text_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // When this runs from the Word Wrap toggle, setChecked is a no-op. When it is called directly,
    // the blocker keeps toggled from calling this again.
    const QSignalBlocker quiet(wordWrap_);
    wordWrap_->setChecked(wrap);
}

void LayoutEditor::TextChanged() {
    // The timer is not restarted while it runs. Edits at 0.0 s, 0.4 s and 0.9 s give one save at
    // 1.0 s, and an edit at 1.2 s starts a new one.
    if (liveEdit_->isChecked() && !liveTimer_.isActive()) liveTimer_.start();
}

void LayoutEditor::done(int result) {
    services_.log.ConsoleLog("DO FIXME: Close Query .. (changes lost)");
    // A live save still pending when the dialog closes would otherwise write after closing.
    liveTimer_.stop();
    QDialog::done(result);
}

}  // namespace ostrel
