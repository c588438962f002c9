/*
 * A dialog that shows one day's log file, picked from a calendar, with file facts, text search and
 * Save As. ShowDay reads the file on a new thread and sends the result back to the GUI thread as a
 * queued call to LoadRead. Every ShowDay and the destructor bump a generation counter, and
 * LoadRead drops results whose generation no longer matches. LoadRead hands the text to
 * InsertNextPiece, which a zero-interval timer calls again until all of it is in; FinishLoading
 * then ends the busy state. Search offsets are LogText's, converted to and from pane positions
 * through ToCrLf and FromCrLf.
 */
#include "gui/workstation/logs/log_viewer.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QThread>
#include <QVBoxLayout>

#include "core/common/number_helpers.h"
#include "core/common/text_helpers.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

// The text goes into the pane in pieces of about this size, as many per turn of the event loop
// as fit in the turn's budget.
constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr qint64 kTurnBudgetMs = 30;
// The clickable strip between the left panel and the text, grey and lighter while hovered.
constexpr int kStripWidth = 6;
const QColor kStripColour(128, 128, 128);
const QColor kStripHoverColour(192, 192, 192);

LocalDateTime DayOf(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}

// The part after the last slash, so "logs/a.log" gives "a.log". With no slash, npos + 1 wraps to 0
// and the whole path is kept.
QString FileNameOf(const std::string& path) {
    return QString::fromStdString(path.substr(path.find_last_of('/') + 1));
}

QPushButton* Button(const char* caption, const char* hint) {
    auto* button = new QPushButton(PlainCaption(caption));
    // Not auto-default, so Enter in the search box is left to its own returnPressed handler
    // instead of pressing a dialog button.
    button->setAutoDefault(false);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

void Paint(QWidget* strip, const QColor& colour) {
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, colour);
    strip->setPalette(palette);
}

}  // namespace

LogViewer::LogViewer(LogViewerServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName("frmLogs");
    setWindowTitle("Log Viewer");
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* menu = new QMenuBar;
    QMenu* file = menu->addMenu("File");
    file->addAction("Save As", this, &LogViewer::SaveAs);
    menu->addMenu("Edit");
    layout->setMenuBar(menu);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    leftPanel_ = BuildLeftPanel();
    body->addWidget(leftPanel_);
    auto* strip = new QWidget;
    strip->setObjectName("stripLeftPanel");
    strip->setFixedWidth(kStripWidth);
    strip->setAutoFillBackground(true);
    strip->setCursor(Qt::PointingHandCursor);
    strip->setToolTip("Click to hide or show the left panel.");
    strip->setStatusTip("Click to hide or show the left panel.");
    Paint(strip, kStripColour);
    // The filter repaints the strip on hover and toggles the left panel on click.
    strip->installEventFilter(this);
    body->addWidget(strip);
    log_ = new QPlainTextEdit;
    log_->setObjectName("memLog");
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setUndoRedoEnabled(false);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter shows the file path in the status bar when the text pane is clicked.
    log_->viewport()->installEventFilter(this);
    body->addWidget(log_, 1);
    layout->addLayout(body, 1);

    status_ = new QStatusBar;
    status_->setObjectName("statusBar");
    progress_ = new QProgressBar;
    progress_->setObjectName("loadProgress");
    progress_->setMaximumWidth(200);
    progress_->hide();
    status_->addPermanentWidget(progress_);
    layout->addWidget(status_);

    auto* find = new QShortcut(QKeySequence::Find, this);
    // Ctrl+F (the platform's Find key) puts the focus in the search box with its text selected,
    // ready to be replaced.
    connect(find, &QShortcut::activated, this, [this] {
        search_->setFocus();
        search_->selectAll();
    });
    // With a zero interval the timer fires as soon as the event loop has no other events, so the
    // pane stays responsive between pieces.
    pieceTimer_.setInterval(0);
    connect(&pieceTimer_, &QTimer::timeout, this, &LogViewer::InsertNextPiece);

    const LocalDateTime today = services_.clock.Now();
    // Today's log is loaded at once; calendar_ exists here because BuildLeftPanel ran earlier in
    // the constructor.
    ShowDay(QDate(today.year, today.month, today.day));
    // The panel width is remembered so that ToggleLeftPanel can restore it after hiding.
    leftWidth_ = calendar_->sizeHint().width() + 12;
    leftPanel_->setFixedWidth(leftWidth_);
}

LogViewer::~LogViewer() {
    // Bumping the generation marks any read still in flight as stale. Waiting for every reader
    // thread ensures none still uses this object or its services afterwards.
    ++generation_;
    for (QThread* reader : readers_) {
        reader->wait();
        delete reader;
    }
    // A load in progress still holds the busy cursor pushed by ShowDay, so it is popped here to
    // keep the cursor stack balanced.
    if (loading_) QApplication::restoreOverrideCursor();
}

QWidget* LogViewer::BuildLeftPanel() {
    auto* panel = new QWidget;
    panel->setObjectName("panLeft");
    auto* layout = new QVBoxLayout(panel);
    calendar_ = new QCalendarWidget;
    calendar_->setObjectName("calendar");
    calendar_->setToolTip("Click a date to view the day's log");
    calendar_->setStatusTip("Click a date to view the day's log");
    calendar_->setStyleSheet(
        "QCalendarWidget QAbstractItemView { background-color: black; color: white; }");
    connect(calendar_, &QCalendarWidget::clicked, this, &LogViewer::ShowDay);
    // A single click and a double click or Enter both show the day.
    connect(calendar_, &QCalendarWidget::activated, this, &LogViewer::ShowDay);
    // Turning to another month re-marks the days that have logs.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, &LogViewer::MarkDays);
    layout->addWidget(calendar_);

    auto* facts = new QGroupBox("File Information");
    auto* factsLayout = new QVBoxLayout(facts);
    fileName_ = new QLabel;
    fileName_->setObjectName("lblFilename");
    lines_ = new QLabel;
    lines_->setObjectName("lblLines");
    fileSize_ = new QLabel;
    fileSize_->setObjectName("lblFileSize");
    openEditor_ = Button("Open file in default editor",
                         "Open this log file in the default text editor (Usually Notepad)");
    openEditor_->setObjectName("btnOpenEditor");
    showInFolder_ = Button("Find in Windows Explorer",
                           "Opens the Logs folder and selects this file in the file manager");
    showInFolder_->setObjectName("btnShowInFolder");
    for (QWidget* widget : {static_cast<QWidget*>(fileName_), static_cast<QWidget*>(lines_),
                            static_cast<QWidget*>(fileSize_), static_cast<QWidget*>(openEditor_),
                            static_cast<QWidget*>(showInFolder_)}) {
        factsLayout->addWidget(widget);
    }
    // The editor button is disabled while no file is shown, so path_ is the file last loaded.
    connect(openEditor_, &QPushButton::clicked, this, [this] { services_.editor.Edit(path_); });
    connect(showInFolder_, &QPushButton::clicked, this, [this] {
        if (!path_.empty()) services_.fileManager.ShowItem(path_);
    });
    layout->addWidget(facts);

    auto* searchGroup = new QGroupBox(PlainCaption("&Search"));
    auto* searchLayout = new QVBoxLayout(searchGroup);
    search_ = new QLineEdit;
    search_->setObjectName("edSearch");
    search_->setToolTip("Enter search query");
    search_->setStatusTip("Enter search query");
    forward_ = Button("Look &Forward", "Search for text in a forward direction");
    forward_->setObjectName("btnLookForward");
    back_ = Button("Look &Back", "Search for text in a backwards direction");
    back_->setObjectName("btnLookBack");
    searchLayout->addWidget(search_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(forward_);
    buttons->addWidget(back_);
    searchLayout->addLayout(buttons);
    connect(search_, &QLineEdit::textChanged, this, &LogViewer::UpdateSearchButtons);
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        // Enter searches forward only when the button would allow it: there is text to search for
        // and no load is running.
        if (forward_->isEnabled()) LookForward();
    });
    connect(forward_, &QPushButton::clicked, this, &LogViewer::LookForward);
    connect(back_, &QPushButton::clicked, this, &LogViewer::LookBack);
    // Starts with both search buttons disabled, since the search box is empty.
    UpdateSearchButtons();
    layout->addWidget(searchGroup);
    layout->addStretch();
    return panel;
}

void LogViewer::MarkDays(int year, int month) {
    // A null date clears the formats of every date before the bold marks are set again.
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The page shows the ends of the months around it too, each in its own year.
    const QDate page(year, month, 1);
    // For page 1/2000 this checks December 1999, January 2000 and February 2000, each in its own
    // year.
    for (const QDate& shown : {page.addMonths(-1), page, page.addMonths(1)}) {
        for (int day : DaysWithLogs(services_.files, services_.logFolder, shown.year(),
                                    shown.month())) {
            calendar_->setDateTextFormat(QDate(shown.year(), shown.month(), day), bold);
        }
    }
}

void LogViewer::ShowDay(const QDate& day) {
    // A new request makes any earlier read stale and stops the piece timer. A load in progress is
    // ended here, so its cursor and progress bar are undone before the new day starts.
    ++generation_;
    pieceTimer_.stop();
    if (loading_) {
        loading_ = false;
        progress_->hide();
        QApplication::restoreOverrideCursor();
    }
    // Selecting only when the date differs keeps the calendar in step when ShowDay is called from
    // code, as the constructor does.
    if (calendar_->selectedDate() != day) calendar_->setSelectedDate(day);
    MarkDays(calendar_->yearShown(), calendar_->monthShown());
    const LocalDateTime date = DayOf(day);
    const std::string path = DailyLogPath(services_.logFolder, date);
    // With no file the pane shows NoLogText at once. inserted_ is set to the full length so no
    // pieces are pending, and the editor button is disabled.
    if (!services_.files.FileExists(path)) {
        text_ = std::make_shared<LogText>(NoLogText(date), "");
        log_->setPlainText(QString::fromStdString(text_->Text()));
        inserted_ = text_->Text().size();
        fileName_->setText("(no file)");
        lines_->clear();
        fileSize_->clear();
        openEditor_->setEnabled(false);
        UpdateSearchButtons();
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    loading_ = true;
    UpdateSearchButtons();
    // Range 0 to 0 shows a busy bar until LoadRead knows the text length.
    progress_->setRange(0, 0);
    progress_->show();
    // Finished reader threads are deleted here; threads still running stay in the list until a
    // later ShowDay or the destructor.
    std::erase_if(readers_, [](QThread* reader) {
        if (!reader->isFinished()) return false;
        delete reader;
        return true;
    });
    const std::uint64_t generation = generation_;
    const std::string header = LogHeader(date);
    FileSystem& files = services_.files;
    // The thread gets copies of the path, header and generation, but uses the file system by
    // reference. It only reads the file and posts the result, and never touches widgets.
    readers_.push_back(QThread::create([this, &files, path, header, generation] {
        const std::optional<std::string> content = files.ReadFile(path);
        auto text = content ? std::make_shared<LogText>(header, *content) : nullptr;
        // The queued call runs LoadRead on the viewer's own thread; a null text means the file
        // could not be read.
        QMetaObject::invokeMethod(
            this, [this, generation, path, text] { LoadRead(generation, path, text); },
            Qt::QueuedConnection);
    }));
    readers_.back()->start();
}

void LogViewer::LoadRead(std::uint64_t generation, const std::string& path,
                         std::shared_ptr<LogText> text) {
    // Results from a request that ShowDay or the destructor has since replaced are dropped.
    if (generation != generation_) return;
    if (text == nullptr) {
        loading_ = false;
        progress_->hide();
        QApplication::restoreOverrideCursor();
        UpdateSearchButtons();
        services_.dialogs.ShowMessageBox(
            {"Cannot open file \"" + path + "\".", "Log Viewer", MessageIcon::kError});
        return;
    }
    text_ = std::move(text);
    path_ = path;
    fileName_->setText(FileNameOf(path));
    lines_->setText(QString::fromStdString(FormatCount(text_->LineCount()) + " lines"));
    fileSize_->setText(QString::fromStdString(FormatCount(text_->FileLength()) + " bytes"));
    openEditor_->setEnabled(true);
    log_->clear();
    inserted_ = 0;
    // QProgressBar takes int, so byte counts above INT32_MAX are capped and the bar stays full
    // past that point.
    progress_->setRange(0, static_cast<int>(std::min<std::size_t>(text_->Text().size(), INT32_MAX)));
    InsertNextPiece();
}

void LogViewer::InsertNextPiece() {
    const std::string& text = text_->Text();
    QElapsedTimer turn;
    turn.start();
    QTextCursor cursor(log_->document());
    cursor.movePosition(QTextCursor::End);
    // Each pass inserts about kPieceBytes and stops once the turn has used 30 ms. At least one
    // piece goes in per call, since the timer starts at 0. For example, with inserted_ at 0 and a
    // newline at byte 65 600, end moves from 65 536 to 65 601. If no newline follows, the rest of
    // the text goes in at once.
    while (inserted_ < text.size() && turn.elapsed() < kTurnBudgetMs) {
        std::size_t end = std::min(text.size(), inserted_ + kPieceBytes);
        // Whole lines only, so that no character is cut in two.
        if (end < text.size()) {
            const std::size_t lineEnd = text.find('\n', end);
            end = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        }
        cursor.insertText(QString::fromUtf8(text.data() + inserted_,
                                            static_cast<qsizetype>(end - inserted_)));
        inserted_ = end;
    }
    progress_->setValue(static_cast<int>(std::min<std::size_t>(inserted_, INT32_MAX)));
    if (inserted_ < text.size()) {
        // More text remains, so the zero-interval timer brings the next turn.
        pieceTimer_.start();
    } else {
        FinishLoading();
    }
}

void LogViewer::FinishLoading() {
    pieceTimer_.stop();
    // The caret at the start, as for a file loaded at once: the pieces went in behind it.
    log_->setTextCursor(QTextCursor(log_->document()));
    loading_ = false;
    progress_->hide();
    QApplication::restoreOverrideCursor();
    UpdateSearchButtons();
    // A ScrollToEnd request made while loading is carried out now that all lines are in.
    if (scrollToEnd_) ScrollToEnd();
    emit loaded();
}

void LogViewer::ScrollToEnd() {
    // During a load the request is only remembered, because the scroll maximum still grows;
    // FinishLoading repeats the call.
    scrollToEnd_ = loading_;
    if (loading_) return;
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void LogViewer::UpdateSearchButtons() {
    // Search stays off during a load, since text_ and the pane may not yet hold the same text.
    const bool enabled = !search_->text().isEmpty() && !loading_;
    forward_->setEnabled(enabled);
    back_->setEnabled(enabled);
}

// Converts the selection start in the pane to a LogText offset. The block number is the line
// index, and the UTF-8 length of the block's text before the caret gives the bytes into the line.
// For example, with the caret after "é" on a line that starts at byte 20, the byte offset is 22,
// which ToCrLf then converts.
std::size_t LogViewer::CaretPosition() const {
    const QTextCursor cursor = log_->textCursor();
    const QTextBlock block = log_->document()->findBlock(cursor.selectionStart());
    const auto line = static_cast<std::size_t>(std::max(0, block.blockNumber()));
    // A caret on a block past LogText's lines maps to offset 0.
    if (line >= static_cast<std::size_t>(text_->LineCount())) return 0;
    const int inBlock = cursor.selectionStart() - block.position();
    const auto bytes = static_cast<std::size_t>(block.text().left(inBlock).toUtf8().size());
    return text_->ToCrLf(text_->LineStart(line) + bytes);
}

// The inverse of CaretPosition. FromCrLf gives a byte offset, and charsTo counts the decoded
// characters from the line's start up to it. For example, 4 bytes "éab" after the line start are 3
// characters, so the position is block.position() + 3. The end is capped at the text's size.
void LogViewer::Select(std::size_t userStart, std::size_t length) {
    const std::string& text = text_->Text();
    const std::size_t start = text_->FromCrLf(userStart);
    const std::size_t line = text_->LineOf(start);
    const QTextBlock block = log_->document()->findBlockByNumber(static_cast<int>(line));
    const auto charsTo = [&](std::size_t at) {
        const std::size_t from = text_->LineStart(line);
        return block.position() +
               static_cast<int>(
                   QString::fromUtf8(text.data() + from, static_cast<qsizetype>(at - from)).size());
    };
    QTextCursor cursor(log_->document());
    cursor.setPosition(charsTo(start));
    cursor.setPosition(charsTo(std::min(start + length, text.size())), QTextCursor::KeepAnchor);
    log_->setTextCursor(cursor);
}

void LogViewer::LookForward() {
    const std::string query = search_->text().toStdString();
    // After "nothing found!" the same search starts again from the top.
    const std::size_t from = wrapForward_ && query == lastSearch_
                                 ? 0
                                 : CaretPosition() + lastSearch_.size();
    wrapForward_ = false;
    wrapBack_ = false;
    lastSearch_ = query;
    const std::optional<std::size_t> found = text_->FindForward(query, from);
    if (!found) {
        status_->showMessage("nothing found!");
        search_->selectAll();
        search_->setFocus();
        // The next forward search for the same text starts again from the top.
        wrapForward_ = true;
        return;
    }
    status_->showMessage(QString("found at %1").arg(*found));
    log_->setFocus();
    Select(*found, query.size());
}

void LogViewer::LookBack() {
    const std::string query = search_->text().toStdString();
    // After "nothing found!" the same search starts again from the end.
    const std::size_t caret = wrapBack_ && query == lastSearch_
                                  ? text_->ToCrLf(text_->Text().size())
                                  : CaretPosition();
    wrapForward_ = false;
    wrapBack_ = false;
    lastSearch_ = query;
    const std::optional<std::size_t> found = text_->FindBackward(query, caret);
    if (!found) {
        status_->showMessage("nothing found!");
        // The next backward search for the same text starts again from the end.
        wrapBack_ = true;
        return;
    }
    status_->showMessage(QString("found at %1").arg(*found + 1));
    log_->setFocus();
    Select(*found, query.size());
}

void LogViewer::SaveAs() {
    // With no save-path service, Save As does nothing.
    if (!services_.askSavePath) return;
    const std::optional<std::string> target = services_.askSavePath(this);
    if (!target) return;
    // Line ends are written as CR LF, with one after the last line: "a\nb" is saved as
    // "a\r\nb\r\n".
    const std::string content = ReplaceAllExact(text_->Text(), "\n", "\r\n") + "\r\n";
    if (!services_.files.CreateFile(*target, content)) {
        services_.dialogs.ShowMessageBox(
            {"Cannot create file \"" + *target + "\".", "Log Viewer", MessageIcon::kError});
    }
}

void LogViewer::ToggleLeftPanel() {
    if (leftPanel_->isVisible()) {
        // The current width is kept for the next time the panel is shown.
        leftWidth_ = leftPanel_->width();
        leftPanel_->hide();
    } else {
        leftPanel_->setFixedWidth(leftWidth_);
        leftPanel_->show();
    }
}

bool LogViewer::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // Empty tips, sent when the mouse leaves a widget, are ignored, so the last hint stays in
        // the status bar; returning true stops the dialog's default handling.
        if (!tip.isEmpty()) status_->showMessage(tip);
        return true;
    }
    return QDialog::event(event);
}

bool LogViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == log_->viewport() && event->type() == QEvent::MouseButtonPress) {
        status_->showMessage(QString::fromStdString("Viewing " + path_));
    } else if (auto* strip = qobject_cast<QWidget*>(watched);
               strip != nullptr && strip->objectName() == "stripLeftPanel") {
        if (event->type() == QEvent::Enter) Paint(strip, kStripHoverColour);
        if (event->type() == QEvent::Leave) Paint(strip, kStripColour);
        if (event->type() == QEvent::MouseButtonPress) ToggleLeftPanel();
    }
    // Events are never consumed here, so the strip and pane still receive their mouse events.
    return QDialog::eventFilter(watched, event);
}

std::optional<std::string> AskLogSavePath(QWidget* parent) {
    const QString path = QFileDialog::getSaveFileName(parent, "Save As");
    // A cancelled dialog returns an empty path, which becomes no path.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

void OpenLogViewer(const LogViewerServices& services, QWidget* parent) {
    auto* viewer = new LogViewer(services, parent);
    // The constructor has already started loading today's log, so this usually only records the
    // request until FinishLoading; with no file for today it scrolls at once.
    viewer->ScrollToEnd();
    OpenModal(viewer);
}

}  // namespace ostrel
