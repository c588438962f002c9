// The layout code editor over files in memory: it saves what was loaded byte for byte, reverts
// (and saves whatever the answer), finds the first occurrence, deletes only after OK, follows
// the typing with Live Edit, and says when the file cannot be written.
#include "gui/workstation/admin/layout_editor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/support/account_world.h"

namespace ostrel {
namespace {

// kPath lies under the /prog/layouts/slf directory the fixture creates, and the delete message and
// the "Saved " and "Deleted " status lines quote this exact string.
constexpr const char* kPath = "/prog/layouts/slf/day.slf";
// The text on disk has CRLF line ends; the editor shows them as LF, and Save writes CRLF back, so
// loading and then saving gives these same bytes.
constexpr const char* kText = "[Layout]\r\nTitle=Day\r\n[LABEL1]\r\ncaption=Day\r\n";

class LayoutEditorTest : public testing::Test {
protected:
    // The directory and the file must be in world_.files before Load runs, because Load reads the
    // file from there.
    LayoutEditorTest() {
        world_.files.AddDirectories("/prog/layouts/slf");
        world_.files.SetFile(kPath, kText);
        editor_.Load(kPath);
    }

    // Gives "(none)" when the file is missing, so a deleted file never compares equal to an empty
    // text.
    std::string File() const { return world_.files.ReadFile(kPath).value_or("(none)"); }
    QString Status() const { return editor_.StatusLine()->text(); }

    // world_ is declared before editor_ so that its members are built before editor_ is given
    // references to them.
    AccountWorld world_;
    LayoutEditor editor_{{world_.files, world_.dialogs, world_.log, world_.clock}};
};

TEST_F(LayoutEditorTest, SavesRevertsAndKeepsTheLineEnds) {
    // Each CRLF of kText is shown as a single LF.
    EXPECT_EQ(editor_.TextBox()->toPlainText(), "[Layout]\nTitle=Day\n[LABEL1]\ncaption=Day\n");
    editor_.TextBox()->setPlainText("[Layout]\nTitle=Night\n");
    ASSERT_TRUE(editor_.Save());
    EXPECT_EQ(File(), "[Layout]\r\nTitle=Night\r\n");
    EXPECT_EQ(Status(), QString("Saved ") + kPath);

    // Revert answered with Cancel still saves the text as it stands; with OK the loaded text.
    editor_.TextBox()->setPlainText("changed");
    // The replies are used in order: the first Revert gets Cancel and the second gets OK.
    world_.dialogs.replies = {MessageReply::kCancel, MessageReply::kOk};
    editor_.Revert();
    // After Cancel the text that was typed in is saved rather than dropped.
    EXPECT_EQ(File(), "changed");
    editor_.Revert();
    EXPECT_EQ(File(), kText);
    EXPECT_EQ(world_.dialogs.boxes.back(),
              (MessageBoxRequest{"Revert to the copy originally loaded? Changes will be lost.",
                                 "Layout editor", MessageIcon::kWarning,
                                 MessageButtons::kOkCancel}));
}

TEST_F(LayoutEditorTest, FindSelectsTheFirstOccurrenceEachTime) {
    editor_.Find("Day");
    // Offset 15 is counted on the LF text: "[Layout]\n" takes 9 characters and "Title=" takes 6,
    // so the first "Day" starts at 15.
    EXPECT_EQ(editor_.TextBox()->textCursor().selectionStart(), 15);
    // FindNext starts again from the top instead of moving on to the "Day" after "caption=".
    editor_.FindNext();
    EXPECT_EQ(editor_.TextBox()->textCursor().selectionStart(), 15);
    editor_.Find("day");  // letter case counts: nothing selected
    EXPECT_EQ(editor_.TextBox()->textCursor().selectionStart(), 15);
    // With the cursor at the end, a search that fails leaves no selection at all.
    editor_.TextBox()->moveCursor(QTextCursor::End);
    editor_.Find("nowhere");
    EXPECT_FALSE(editor_.TextBox()->textCursor().hasSelection());
}

TEST_F(LayoutEditorTest, DeletesOnlyAfterOk) {
    // Cancel leaves the file in place and writes no status line.
    world_.dialogs.replies = {MessageReply::kCancel};
    editor_.DeleteFile();
    EXPECT_EQ(File(), kText);
    EXPECT_EQ(Status(), "");
    world_.dialogs.replies = {MessageReply::kOk};
    editor_.DeleteFile();
    EXPECT_FALSE(world_.files.FileExists(kPath));
    // Only one message was shown, and it was the path, so the OK answer led to exactly one further
    // message.
    EXPECT_EQ(world_.dialogs.messages, std::vector<std::string>{kPath});
    EXPECT_EQ(Status(), QString("Deleted ") + kPath);
}

TEST_F(LayoutEditorTest, LiveEditFollowsTheTypingWithoutSave) {
    editor_.LiveEditItem()->setChecked(true);
    editor_.TextBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor_.TextBox(), "x");
    // The file is written some time after the key press and without Save, so the test polls for up
    // to 10 s.
    ASSERT_TRUE(QTest::qWaitFor([this] { return File() == std::string(kText) + "x"; }, 10000));
}

TEST_F(LayoutEditorTest, AFileThatCannotBeWrittenIsSaidAndTheTextKept) {
    // Setting the file read-only makes the next write fail.
    world_.files.SetReadOnly(kPath, true);
    editor_.TextBox()->setPlainText("kept");
    EXPECT_FALSE(editor_.Save());
    EXPECT_EQ(world_.dialogs.boxes.back().text, std::string("Cannot write ") + kPath);
    EXPECT_EQ(editor_.TextBox()->toPlainText(), "kept");
    // The file on disk keeps what was loaded, while the box keeps the typed text.
    EXPECT_EQ(File(), kText);
}

TEST_F(LayoutEditorTest, WordWrapShowsItsStateAndClosingDiscards) {
    editor_.SetWordWrap(true);
    EXPECT_TRUE(editor_.WordWrapItem()->isChecked());
    EXPECT_EQ(editor_.TextBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    editor_.TextBox()->setPlainText("unsaved");
    // reject closes the editor without saving, and the console notes that the changes were lost.
    editor_.reject();
    EXPECT_EQ(File(), kText);
    EXPECT_NE(world_.log.ControllerConsoleText().find("DO FIXME: Close Query .. (changes lost)"),
              std::string::npos);
}

}  // namespace
}  // namespace ostrel
