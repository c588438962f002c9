/*
 * Checks the process list window against a fake process snapshot. The form fills its tree view
 * from the snapshot when it is built and again on Refresh. Id lookups see only the last listing,
 * the names text takes a fresh snapshot, and destroying the form leaves a trace on the lock
 * console. The fixture gives each test a fake file system, a clock, an EventLog under /data/, and
 * two seeded processes.
 */
#include "gui/workstation/admin/process_list_form.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_process_snapshot.h"

namespace ostrel {
namespace {

// Keeps every line the event log passes to the lock console, in order, so a test can inspect the
// last one.
class RecordingConsole : public ConsoleSink {
public:
    void AppendLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class ProcessesFormTest : public ::testing::Test {
protected:
    ProcessesFormTest() {
        files_.AddDirectories("/data");
        // The rows expected below show the first field as the PID and the fourth as the executable
        // name.
        snapshot_.processes = {{4, 0, 1, "init", ""}, {812, 4, 2, "Notepad.exe", ""}};
    }

    // Reads the three visible columns of each top-level item in order, so the view can be compared
    // with plain lists.
    std::vector<QStringList> Rows(const ProcessListForm& form) const {
        const auto* view = form.findChild<QTreeWidget*>("ListView1");
        std::vector<QStringList> rows;
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = view->topLevelItem(i);
            rows.push_back({item->text(0), item->text(1), item->text(2)});
        }
        return rows;
    }

    FakeFileSystem files_;
    FakeClock clock_;
    // Declared after files_ and clock_, which it takes by reference, so both exist when it is
    // built.
    EventLog log_{files_, clock_, "/data/", "/data/"};
    FakeProcessSnapshot snapshot_;
};

TEST_F(ProcessesFormTest, CreationAndRefreshButtonMirrorTheSnapshotInTheListView) {
    ProcessListForm form(snapshot_, log_);
    EXPECT_EQ(form.windowTitle(), "Processes");
    EXPECT_FALSE(form.isVisible());
    const auto* header = form.findChild<QTreeWidget*>("ListView1")->headerItem();
    EXPECT_EQ(QStringList({header->text(0), header->text(1), header->text(2)}),
              QStringList({"PID", "Executable", "In Folder"}));
    EXPECT_EQ(Rows(form),
              (std::vector<QStringList>{{"4", "init", ""}, {"812", "Notepad.exe", ""}}));

    snapshot_.processes = {{77, 1, 1, "calc.exe", ""}};
    // The form still holds the listing it made at creation, so calc.exe is not found and the
    // lookup answers the string "0".
    EXPECT_EQ(form.FindProcessId("calc.exe"), "0");  // only a refresh brings new processes in
    QTest::mouseClick(form.findChild<QPushButton*>("btnRefresh"), Qt::LeftButton);
    EXPECT_EQ(Rows(form), (std::vector<QStringList>{{"77", "calc.exe", ""}}));
    EXPECT_EQ(form.FindProcessId("calc.exe"), "77");
}

TEST_F(ProcessesFormTest, NamesTextTakesAFreshSnapshot) {
    ProcessListForm form(snapshot_, log_);
    snapshot_.processes.push_back({900, 4, 1, "xscreensaver", ""});
    // Each name is followed by "\r", including the last one. The new process shows up without a
    // Refresh, and the view grows to 3 rows, so this call also repopulates the list.
    EXPECT_EQ(form.ProcessNamesText(), "init\rNotepad.exe\rxscreensaver\r");
    EXPECT_EQ(Rows(form).size(), 3u);
}

TEST_F(ProcessesFormTest, DestructionIsTraced) {
    RecordingConsole console;
    // The switches and the console are set before the form is made, so its destruction trace has
    // somewhere to go.
    log_.SetDebugSwitches(false, true);
    log_.SetLockConsole(&console);
    // The form is created and destroyed at once, so the last console line comes from its
    // destruction.
    std::make_unique<ProcessListForm>(snapshot_, log_).reset();
    ASSERT_FALSE(console.lines.empty());
    EXPECT_TRUE(console.lines.back().ends_with(":clearing prcList in FormDestroy"));
}

}  // namespace
}  // namespace ostrel
