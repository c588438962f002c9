// The log viewer over a fake log folder: bold days across a month change, a day's text and file
// facts, the search both ways, Save As and the file buttons.
#include "gui/workstation/logs/log_viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextCharFormat>

#include "core/common/number_helpers.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_document_editor.h"
#include "platform/fake/recording_file_manager.h"

namespace ostrel {
namespace {

// The trailing slash matters: SetLog and the expected paths append file names to it directly.
constexpr const char* kLogs = "/data/Logs/";
constexpr int kWaitMs = 5000;

class LogViewerTest : public testing::Test {
protected:
    // The clock is fixed on 9 December 2009, so the viewer opens on that day and on December
    // 2009's calendar page.
    LogViewerTest() : clock_({2009, 12, 9, 15, 4, 5, 0}) { files_.AddDirectories(kLogs); }

    void SetLog(const char* name, const std::string& content) {
        files_.SetFile(std::string(kLogs) + name, content);
    }
    // The last service answers Save As with whatever savePath_ holds at that moment; loading is
    // asynchronous, so Open waits for Loaded.
    std::unique_ptr<LogViewer> Open() {
        auto viewer = std::make_unique<LogViewer>(LogViewerServices{
            files_, clock_, kLogs, editor_, fileManager_, dialogs_,
            [this](QWidget*) { return savePath_; }});
        EXPECT_TRUE(QTest::qWaitFor([&viewer] { return viewer->Loaded(); }, kWaitMs));
        return viewer;
    }
    static void Show(LogViewer& viewer, const QDate& day) {
        viewer.ShowDay(day);
        ASSERT_TRUE(QTest::qWaitFor([&viewer] { return viewer.Loaded(); }, kWaitMs));
    }
    // A missing child is reported as a test failure, but nullptr is still returned to the caller.
    template <typename Widget>
    static Widget* Find(LogViewer& viewer, const char* name) {
        auto* widget = viewer.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QString Text(LogViewer& viewer, const char* label) {
        return Find<QLabel>(viewer, label)->text();
    }
    static QString Status(LogViewer& viewer) {
        return Find<QStatusBar>(viewer, "statusBar")->currentMessage();
    }

    FakeFileSystem files_;
    FakeClock clock_;
    RecordingDocumentEditor editor_;
    RecordingFileManager fileManager_;
    RecordingDialogs dialogs_;
    std::optional<std::string> savePath_;
};

TEST_F(LogViewerTest, MarksDaysWithLogsInBoldAcrossAMonthChange) {
    // Log files are named month-day-two-digit-year.
    SetLog("Dec-01-09.txt", "a");
    SetLog("Dec-31-09.txt", "a");
    SetLog("Jan-02-10.txt", "a");
    SetLog("Jan-02-09.txt", "a");  // the same day a year earlier: not on January 2010's page
    SetLog("Feb-14-10.txt", "a");
    auto viewer = Open();
    auto* calendar = Find<QCalendarWidget>(*viewer, "calendar");
    const auto bold = [calendar](int year, int month, int day) {
        return calendar->dateTextFormat(QDate(year, month, day)).fontWeight() == QFont::Bold;
    };
    EXPECT_TRUE(bold(2009, 12, 1));
    EXPECT_TRUE(bold(2009, 12, 31));
    EXPECT_FALSE(bold(2009, 12, 9));
    EXPECT_TRUE(bold(2010, 1, 2));  // the next month's days at the foot of December's page
    EXPECT_FALSE(bold(2009, 1, 2));

    calendar->setCurrentPage(2010, 2);  // a month change marks again
    EXPECT_TRUE(bold(2010, 2, 14));
    // February's page still shows 2 January 2010 among its leading days, so that day stays bold.
    EXPECT_TRUE(bold(2010, 1, 2));
    // 1 December 2009 is not on February's page, so its bold mark is gone.
    EXPECT_FALSE(bold(2009, 12, 1));
}

TEST_F(LogViewerTest, ShowsADayWithItsLineCountAndSizeAndKeepsThePathForAMissingDay) {
    std::string content;
    // 1234 lines, each ending in CRLF.
    for (int i = 0; i < 1234; ++i) content += "line " + std::to_string(i) + "\r\n";
    SetLog("Dec-09-09.txt", content);
    auto viewer = Open();
    auto* log = Find<QPlainTextEdit>(*viewer, "memLog");
    // The shown text starts with a header line ahead of the log's lines.
    EXPECT_TRUE(log->toPlainText().startsWith("Log file for December 09, 2009\nline 0\n"));
    EXPECT_EQ(Text(*viewer, "lblFilename"), "Dec-09-09.txt");
    // 1234 log lines plus the header line gives 1,235, written with a thousands separator.
    EXPECT_EQ(Text(*viewer, "lblLines"), "1,235 lines");
    // The size counts the 30-character header and its 2-character break on top of the file's
    // bytes.
    const std::int64_t size = 30 + 2 + static_cast<std::int64_t>(content.size());
    EXPECT_EQ(Text(*viewer, "lblFileSize").toStdString(), FormatCount(size) + " bytes");
    EXPECT_TRUE(Find<QPushButton>(*viewer, "btnOpenEditor")->isEnabled());

    // No file exists for 10 December.
    Show(*viewer, QDate(2009, 12, 10));
    EXPECT_EQ(log->toPlainText(), "No log file for December 10, 2009");
    EXPECT_EQ(Text(*viewer, "lblFilename"), "(no file)");
    EXPECT_EQ(Text(*viewer, "lblLines"), "");
    EXPECT_FALSE(Find<QPushButton>(*viewer, "btnOpenEditor")->isEnabled());
    // Show in Folder keeps the path of the last day that had a file, here 9 December.
    Find<QPushButton>(*viewer, "btnShowInFolder")->click();
    EXPECT_EQ(fileManager_.shown, std::vector<std::string>{"/data/Logs/Dec-09-09.txt"});
}

TEST_F(LogViewerTest, SearchesForwardAndBackWithNothingFoundAndStartsOverAfterIt) {
    SetLog("Dec-09-09.txt", "alpha Beta\r\nbeta\r\n");
    auto viewer = Open();
    auto* search = Find<QLineEdit>(*viewer, "edSearch");
    auto* forward = Find<QPushButton>(*viewer, "btnLookForward");
    auto* back = Find<QPushButton>(*viewer, "btnLookBack");
    auto* log = Find<QPlainTextEdit>(*viewer, "memLog");
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_FALSE(back->isEnabled());
    search->setText("beta");
    EXPECT_TRUE(forward->isEnabled());
    EXPECT_TRUE(back->isEnabled());
    // "Log file for December 09, 2009" is 30 characters and a line break two: "Beta" at 38.
    forward->click();
    EXPECT_EQ(Status(*viewer), "found at 38");
    EXPECT_EQ(log->textCursor().selectedText(), "Beta");
    forward->click();
    // The second line starts after the header (32) and "alpha Beta" with its break (12): 44.
    EXPECT_EQ(Status(*viewer), "found at 44");
    EXPECT_EQ(log->textCursor().selectedText(), "beta");
    forward->click();
    // No match lies past 44, so the search word is selected in the field instead.
    EXPECT_EQ(Status(*viewer), "nothing found!");
    EXPECT_EQ(search->selectedText(), "beta");
    forward->click();  // again: from the top
    EXPECT_EQ(Status(*viewer), "found at 38");

    back->click();  // nothing ends before the selected match
    EXPECT_EQ(Status(*viewer), "nothing found!");
    back->click();  // again: from the end, one-based
    // Searching back reports positions one higher than forward does: the match at 44 is given as
    // 45, and the one at 38 as 39.
    EXPECT_EQ(Status(*viewer), "found at 45");
    back->click();
    EXPECT_EQ(Status(*viewer), "found at 39");

    // An empty search word disables both buttons again.
    search->setText("");
    EXPECT_FALSE(forward->isEnabled());
}

TEST_F(LogViewerTest, SavesTheShownTextWithItsHeaderAndSaysWhenItCannot) {
    SetLog("Dec-09-09.txt", "one\ntwo");
    auto viewer = Open();
    // Taken before saving, so the check at the end shows Save As left the log file untouched.
    const int logWrites = files_.WriteCount("/data/Logs/Dec-09-09.txt");
    files_.AddDirectories("/out");
    savePath_ = "/out/copy.txt";
    // Save As is found by its text among the viewer's actions.
    for (QAction* action : viewer->findChildren<QAction*>()) {
        if (action->text() == "Save As") action->trigger();
    }
    // The copy has the header, and each line ends in CRLF even though the log uses bare line
    // feeds.
    EXPECT_EQ(files_.ReadFile("/out/copy.txt"),
              "Log file for December 09, 2009\r\none\r\ntwo\r\n");
    // A path in a folder that does not exist cannot be created, so exactly one message box names
    // it.
    savePath_ = "/missing/copy.txt";
    for (QAction* action : viewer->findChildren<QAction*>()) {
        if (action->text() == "Save As") action->trigger();
    }
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].text, "Cannot create file \"/missing/copy.txt\".");
    // The viewer never writes a log.
    EXPECT_EQ(files_.WriteCount("/data/Logs/Dec-09-09.txt"), logWrites);
}

}  // namespace
}  // namespace ostrel
