#pragma once

#include <QDate>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/clock.h"
#include "core/platform/dialogs.h"
#include "core/platform/document_editor.h"
#include "core/platform/file_manager.h"
#include "core/platform/file_system.h"
#include "core/workstation/admin/log_text.h"

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QThread;

namespace ostrel {

// What the log viewer works with.
struct LogViewerServices {
    FileSystem& files;
    const Clock& clock;
    std::string logFolder;  // ends with "/"
    DocumentEditor& editor;
    FileManager& fileManager;
    Dialogs& dialogs;
    // "Save As": the file to write, nothing when the user cancels.
    std::function<std::optional<std::string>(QWidget* parent)> askSavePath;
};

// The log viewer: a month calendar with the days that have a daily log in bold, the chosen day's
// log in a read-only pane, its file facts and a search. A day's file is read off the GUI thread
// and put into the pane piece by piece, so a large log never holds the window still; the search
// waits until the whole file is in. It never writes a log file.
class LogViewer : public QDialog {
    Q_OBJECT
public:
    LogViewer(LogViewerServices services, QWidget* parent = nullptr);
    ~LogViewer() override;

    // Shows that day's log (as a click on it in the calendar does).
    void ShowDay(const QDate& day);
    // Brings the end of the log into view, now or once the day's file is in.
    void ScrollToEnd();
    // The day's file is in the pane in full.
    bool Loaded() const { return !loading_; }

    void LookForward();
    void LookBack();

signals:
    // The day's file is in the pane in full.
    void loaded();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildLeftPanel();
    void MarkDays(int year, int month);
    // The reader's result: the day's text, nothing when the file could not be read.
    void LoadRead(std::uint64_t generation, const std::string& path,
                  std::shared_ptr<LogText> text);
    void InsertNextPiece();
    void FinishLoading();
    void UpdateSearchButtons();
    void SaveAs();
    void ToggleLeftPanel();
    // Positions in the pane and positions as the user counts them.
    std::size_t CaretPosition() const;
    void Select(std::size_t userStart, std::size_t length);

    LogViewerServices services_;
    QCalendarWidget* calendar_;
    QWidget* leftPanel_;
    QLabel* fileName_;
    QLabel* lines_;
    QLabel* fileSize_;
    QPushButton* openEditor_;
    QPushButton* showInFolder_;
    QLineEdit* search_;
    QPushButton* forward_;
    QPushButton* back_;
    QPlainTextEdit* log_;
    QStatusBar* status_;
    QProgressBar* progress_;
    int leftWidth_ = 0;

    std::string path_;        // the file on show; kept when a day without a file is chosen
    std::string lastSearch_;  // the text of the previous search
    std::shared_ptr<LogText> text_ = std::make_shared<LogText>();
    std::size_t inserted_ = 0;  // bytes of text_ in the pane
    bool loading_ = false;
    bool scrollToEnd_ = false;
    std::uint64_t generation_ = 0;  // the day's load in force; older reads are dropped
    std::vector<QThread*> readers_;
    bool wrapForward_ = false;  // the last forward search found nothing
    bool wrapBack_ = false;
    QTimer pieceTimer_;
};

// The file dialog of "Save As".
std::optional<std::string> AskLogSavePath(QWidget* parent);

// Opens the viewer modally over `parent`, its text scrolled to the end, and returns at once.
void OpenLogViewer(const LogViewerServices& services, QWidget* parent);

}  // namespace ostrel
