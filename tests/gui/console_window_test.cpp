// The console's window: settings shown, saved and clamped; the shutdown dialog's flags; the halt
// warning; roll-out walks over fake workstations on loopback; the log panel; the sign-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "core/common/user_list.h"
#include "core/console/power/shutdown_options.h"
#include "gui/console/window/computer_page.h"
#include "gui/console/window/console_log_panel.h"
#include "gui/console/window/console_login_dialog.h"
#include "gui/console/window/manager_window.h"
#include "gui/console/window/network_page.h"
#include "gui/console/window/options_page.h"
#include "gui/console/window/rollout_page.h"
#include "gui/console/window/shutdown_dialog.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_program_finder.h"
#include "platform/fake/fake_system_info.h"
#include "platform/fake/recording_process_launcher.h"
#include "platform/fake/recording_wake_network.h"
#include "tests/support/fake_workstation.h"
#include "tests/support/recording_manager_log.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Answers the next message box with the button, once it is up; keeps its text.
class MessageBoxAnswer {
public:
    // Polls every 10 ms for the active modal widget. A modal box runs its own event loop, so this
    // timer still fires while the call that opened the box is blocked. Build the answer before
    // that call. Modal widgets that are not message boxes are skipped.
    explicit MessageBoxAnswer(QMessageBox::StandardButton button) {
        timer_.setInterval(10);
        // Captures this, so the object must outlive the box. The timer is a member, so destroying
        // the answer stops it.
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            title = box->windowTitle();
            text = box->text();
            // Stops before clicking, so each answer handles only one box and leaves any later box
            // alone.
            timer_.stop();
            if (QAbstractButton* answer = box->button(button)) {
                answer->click();
            } else {
                // If the box has no such button it is closed instead, so the test cannot hang on
                // it.
                box->close();
            }
        });
        timer_.start();
    }
    QString title;
    QString text;

private:
    QTimer timer_;
};

// Each test gets fresh fakes, so settings never leak from one test into the next.
class ConsoleWindowTest : public testing::Test {
protected:
    ConsoleWindowTest() {
        // registry.ini is written under this folder, and Store reads it back from there.
        files_.AddDirectories(system_.configFolder + "ostrel/");
        files_.AddDirectories(system_.programFolder);
    }
    // Each call builds a new window over the same fakes, so a second window starts from whatever
    // the first one saved.
    std::unique_ptr<ManagerWindow> Window() {
        return std::make_unique<ManagerWindow>(ManagerWindowServices{
            files_, system_, {wake_, programs_, launcher_}, {"administrator", "secret"}, {}});
    }
    // Returns the whole stored text, or "" before anything has been saved. Tests only look for
    // name=value substrings in it.
    std::string Store() const {
        return files_.ReadFile(system_.configFolder + "ostrel/registry.ini").value_or("");
    }

    FakeFileSystem files_;
    FakeSystemInfo system_;
    RecordingWakeNetwork wake_;
    FakeProgramFinder programs_;
    RecordingProcessLauncher launcher_;
};

TEST_F(ConsoleWindowTest, FirstStartShowsTheDefaults) {
    const auto window = Window();
    OptionsPage* options = window->OptionsTab();
    EXPECT_EQ(window->windowTitle(), "Ostrel Manager v0.48 Beta");
    EXPECT_EQ(window->NetworkTab()->StartEdit()->text(), "192.168.1.1");
    EXPECT_EQ(window->NetworkTab()->EndEdit()->text(), "192.168.255.255");
    EXPECT_EQ(options->ScanTimeout()->value(), 2000);
    EXPECT_EQ(options->UdpTimeout()->value(), 2000);
    EXPECT_EQ(options->HttpTimeout()->value(), 4000);
    EXPECT_EQ(options->RefreshTime()->value(), 30000);
    EXPECT_TRUE(options->AutoRefresh()->isChecked());
    EXPECT_TRUE(options->HideUpdate()->isChecked());
    EXPECT_FALSE(options->EnableServer()->isChecked());
    // The port field stays disabled while the web server box is unchecked.
    EXPECT_FALSE(options->WebPort()->isEnabled());
    EXPECT_EQ(options->WebPort()->text(), "888");
    // The label is expected to join an address with the port and "/manager". The saved-settings
    // test shows it following the port.
    EXPECT_EQ(options->WebServerUrlLabel()->text(), "192.168.1.10:888/manager");
    EXPECT_FALSE(options->MinimizeToTray()->isChecked());
    // The tabs must appear in this order, because the tests below reach pages by index, such as
    // index 0 after a save.
    const QStringList pages = {"Network", "Computer", "Options", "Log Viewer", "Users", "Roll-Out"};
    for (int i = 0; i < pages.size(); ++i) EXPECT_EQ(window->Pages()->tabText(i), pages[i]);
}

TEST_F(ConsoleWindowTest, SaveAndApplyWritesEveryNameWithinItsRangeAndReadsItBack) {
    {
        // The window lives in an inner block so it is destroyed before the second window is built.
        // The second window can then only get its values from the store.
        const auto window = Window();
        OptionsPage* options = window->OptionsTab();
        window->Pages()->setCurrentWidget(options);
        window->NetworkTab()->StartEdit()->setText("10.0.0.1");
        window->NetworkTab()->EndEdit()->setText("10.0.3.*");
        // The spin boxes take the value as typed here. The expected store holds 15000, so the
        // clamping is done when saving.
        options->ScanTimeout()->setValue(20000);  // above 15000
        options->UdpTimeout()->setValue(5);       // below 10
        options->HttpTimeout()->setValue(4200);
        options->RefreshTime()->setValue(1000000);  // above 999999
        options->AutoRefresh()->setChecked(false);
        options->HideUpdate()->setChecked(false);
        options->EnableServer()->setChecked(true);
        options->WebPort()->setText("8080");
        options->MinimizeToTray()->setChecked(true);
        // Saving is expected to switch back to the first tab and write a line to the log panel.
        options->SaveButton()->click();
        EXPECT_EQ(window->Pages()->currentIndex(), 0);
        EXPECT_THAT(window->LogPanel().Text().toStdString(), HasSubstr("Settings saved."));
        // Checked by substring, so the order of names in the file does not matter.
        for (const char* line :
             {"startip=10.0.0.1", "endip=10.0.3.*", "scantimeout=15000", "udptimeout=10",
              "httptimeout=4200", "refreshtime=999999", "autorefresh=0", "hideupdate=0",
              "enablewebserver=1", "webserverport=8080", "trayminimize=1", "lastCol=-1"}) {
            EXPECT_THAT(Store(), HasSubstr(line));
        }
        // A port field without a number keeps the stored port.
        options->WebPort()->setText("");
        options->SaveButton()->click();
        EXPECT_THAT(Store(), HasSubstr("webserverport=8080"));
        // The empty field is refilled with the stored port, 8080.
        EXPECT_EQ(options->WebPort()->text(), "8080");
    }
    // This window is built over the same fakes, so every value here comes back from registry.ini.
    const auto again = Window();
    EXPECT_EQ(again->NetworkTab()->StartEdit()->text(), "10.0.0.1");
    EXPECT_EQ(again->OptionsTab()->ScanTimeout()->value(), 15000);
    EXPECT_EQ(again->OptionsTab()->UdpTimeout()->value(), 10);
    EXPECT_EQ(again->OptionsTab()->RefreshTime()->value(), 999999);
    EXPECT_FALSE(again->OptionsTab()->AutoRefresh()->isChecked());
    EXPECT_TRUE(again->OptionsTab()->EnableServer()->isChecked());
    // The address part is unchanged, and the port is the 8080 that was saved.
    EXPECT_EQ(again->OptionsTab()->WebServerUrlLabel()->text(), "192.168.1.10:8080/manager");
    EXPECT_TRUE(again->OptionsTab()->MinimizeToTray()->isChecked());
}

TEST_F(ConsoleWindowTest, OptionsChosenThreeTimesMakesThePagesThirtyPixelsTaller) {
    const auto window = Window();
    // The window is shown and events are processed first so that layout has given the pages a real
    // height before it is measured.
    window->show();
    QApplication::processEvents();
    const int before = window->Pages()->height();
    QAction* options = nullptr;
    for (QAction* menu : window->menuWidget()->actions()) {
        // Takes the first action under the menu titled Options. If several menus had that title,
        // the last one would win.
        if (menu->text() == "Options") options = menu->menu()->actions().first();
    }
    // An ASSERT rather than an EXPECT, so that a null action is never triggered.
    ASSERT_NE(options, nullptr);
    for (int i = 0; i < 3; ++i) options->trigger();
    // The three triggers together raise the minimum height 30 pixels above the height measured
    // before them.
    EXPECT_EQ(window->Pages()->minimumHeight(), before + 30);
    EXPECT_EQ(window->Pages()->currentWidget(), window->OptionsTab());
}

TEST_F(ConsoleWindowTest, ComputerMenusNeedARowExceptRefresh) {
    const auto window = Window();
    // Emitting aboutToShow runs the same enabling the window does when the menu opens. With an
    // empty table only Refresh has no row to act on.
    emit window->ComputerMenu()->aboutToShow();
    for (QAction* action : window->ComputerMenu()->actions()) {
        EXPECT_EQ(action->isEnabled(), action->text() == "Refresh") << action->text().toStdString();
    }
    QStringList context;
    for (QAction* action : window->ContextMenu()->actions()) context << action->text();
    EXPECT_EQ(context,
              (QStringList{"Refresh", "Refresh this computer", "Remote Desktop", "Remote Console",
                           "Lock Computer", "Leave Message...", "View Log Files...", "Shutdown...",
                           "Stand BY", "Wake Up", "Wake On Lan"}));
}

// Declared here because the pruning test uses it before its definition below.
std::string Report(const std::string& name, const std::string& address);

TEST_F(ConsoleWindowTest, PruningKeepsTheRightRowsAndTheSelection) {
    const auto window = Window();
    ComputerTableModel& computers = window->Computers();
    std::vector<std::string> found;
    for (int i = 0; i < 20; ++i) {
        const std::string address = "10.0.0." + std::to_string(i);
        computers.MergeStatusReport(Report("ws" + std::to_string(i), address));
        if (i % 3 != 0) found.push_back(address);  // seven runs of one row go
    }
    // Selects ws8. After pruning, the kept rows before it are ws1, ws2, ws4, ws5 and ws7, so both
    // the selection and the current index must follow it to row 5.
    window->Table()->selectRow(8);
    computers.Prune(found);
    ASSERT_EQ(computers.rowCount(), 13);
    for (const TComputer& computer : computers.Computers().Items()) {
        // substr(7) skips "10.0.0." and leaves the last number.
        EXPECT_NE(std::stoi(computer.internalIp.substr(7)) % 3, 0) << computer.internalIp;
    }
    const auto selected = window->Table()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(computers.Computers().At(static_cast<std::size_t>(selected[0].row())).computerName,
              "ws8");
    EXPECT_EQ(window->Table()->currentIndex().row(), selected[0].row());

    // One run: removed in place.
    found.erase(found.begin(), found.begin() + 2);  // 10.0.0.1 and 10.0.0.2
    computers.Prune(found);
    EXPECT_EQ(computers.rowCount(), 11);
    EXPECT_EQ(computers.Computers().At(0).computerName, "ws4");
}

TEST(ShutdownDialogTest, ChoicesGiveTheFlags) {
    struct Case {
        const char* action;  // nullptr: none chosen
        bool force;
        const char* comment;  // nullptr: box unchecked
        int seconds;          // negative: box unchecked
        std::string flags;
    };
    // Each row gives an action, force, comment and timeout together with the flag text expected
    // from them. For example, Restart with force and 30 seconds gives "-r -f -t 30", and checking
    // no action gives an empty text.
    const Case cases[] = {
        {"Restart", true, nullptr, 30, "-r -f -t 30"},
        {"Sleep", true, nullptr, -1, " -f"},
        {nullptr, false, nullptr, -1, ""},
        {"Hibernate", false, nullptr, -1, ""},
        {"Log Off", false, "back at nine", -1, "-l -c \"back at nine\""},
        {"Shutdown", false, nullptr, 0, "-s -t 0"},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, so choices never carry over from one case to the next.
        ShutdownDialog dialog;
        for (QAbstractButton* radio : dialog.Actions()->buttons()) {
            // Clicks only the radio button whose text matches. A null action leaves all of them
            // unchecked.
            if (c.action != nullptr && radio->text() == c.action) radio->click();
        }
        dialog.ForceBox()->setChecked(c.force);
        dialog.CommentBox()->setChecked(c.comment != nullptr);
        if (c.comment != nullptr) dialog.CommentEdit()->setText(c.comment);
        dialog.TimeoutBox()->setChecked(c.seconds >= 0);
        if (c.seconds >= 0) dialog.SecondsSpin()->setValue(c.seconds);
        // Streams the expected flags as the failure message, because the case has no name.
        EXPECT_EQ(ShutdownFlagsText(dialog.Options()), c.flags) << c.flags;
    }
    // The remaining checks are on an untouched dialog: no action is checked by default, the
    // comment is capped at 127 characters, and the seconds spin turns 10000 into 9999.
    ShutdownDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Shutdown");
    EXPECT_EQ(dialog.Actions()->checkedButton(), nullptr);
    EXPECT_EQ(dialog.CommentEdit()->maxLength(), 127);
    dialog.SecondsSpin()->setValue(10000);
    EXPECT_EQ(dialog.SecondsSpin()->value(), 9999);
}

// Builds the tagged text that MergeStatusReport takes, with a fixed status of Unlocked.
std::string Report(const std::string& name, const std::string& address) {
    return "<computername>" + name + "</computername><internalip>" + address +
           "</internalip><status>Unlocked</status>";
}

// Pages over a network whose commands go to a fake workstation on loopback; the list holds
// workstations at 127.0.0.1 to 127.0.0.N, all of them selected.
class PageTest : public testing::Test {
protected:
    // The fake workstation listens on AnyIPv4, so requests sent to any 127.0.0.N reach it. The
    // network is pointed at the fake's port, so every command lands on the fake.
    explicit PageTest(QByteArray reply = Wrapped("OK"))
        : workstation_(std::move(reply), QHostAddress::AnyIPv4),
          network_(Settings(workstation_.Port()), {"administrator", "secret"}, computers_, log_),
          context_(window_, network_, computers_, log_, settings_) {
        // The current row is the first computer, or none when the list is empty. Acting on all
        // rows goes through context_.All().
        context_.SetSelection(
            [this]() -> std::optional<TComputer> {
                if (computers_.Computers().Empty()) return std::nullopt;
                return computers_.Computers().At(0);
            },
            [this] { return context_.All(); });
        // A no-op handler for status text, so pages can report status without a status bar.
        context_.showStatus = [](const QString&) {};
    }
    // Timeouts of 2000 ms bound how long a silent address can hold up a test.
    static ConsoleNetworkSettings Settings(quint16 port) {
        ConsoleNetworkSettings settings;
        settings.commandPort = port;
        settings.httpTimeoutMs = 2000;
        settings.readTimeoutMs = 2000;
        return settings;
    }
    void AddWorkstations(int count) {
        for (int i = 1; i <= count; ++i) {
            computers_.MergeStatusReport(
                Report("ws" + std::to_string(i), "127.0.0." + std::to_string(i)));
        }
    }
    // Cuts each request line between a four-character method prefix and the first '?'. For
    // example, "GET /halt?x" gives "/halt".
    QStringList Paths() const {
        QStringList paths;
        for (const QByteArray& line : workstation_.requestLines) {
            paths << QString::fromLatin1(line.mid(4, line.indexOf('?') - 4));
        }
        return paths;
    }

    FakeWorkstation workstation_;
    QWidget window_;
    ComputerTableModel computers_;
    RecordingManagerLog log_;
    ConsoleSettings settings_;
    // network_ and context_ hold references to members declared above them. Members are built in
    // declaration order, so these must stay last.
    ConsoleNetwork network_;
    ConsoleWindowContext context_;
};

TEST_F(PageTest, HaltWarnsFirstAndSendsOnlyAfterOk) {
    AddWorkstations(1);
    RecordingWakeNetwork wake;
    FakeProgramFinder programs;
    RecordingProcessLauncher launcher;
    // Opening the page already sends /listlayouts for the current row, as the comment below says.
    ComputerPage page(context_, {wake, programs, launcher});
    {
        // The answer lives in its own block, so it is gone before the second Halt and cannot
        // answer that one.
        MessageBoxAnswer cancel(QMessageBox::Cancel);
        page.Halt();
        EXPECT_EQ(cancel.title, "Warning");
        EXPECT_THAT(cancel.text.toStdString(), HasSubstr("forcibly terminate Ostrel"));
        EXPECT_THAT(cancel.text.toStdString(), HasSubstr("\r\n\r\nProceed?"));
    }
    // The page asks for the row's layouts as it opens; nothing else goes out on Cancel.
    QTest::qWait(200);
    EXPECT_EQ(Paths(), QStringList{"/listlayouts"});
    {
        MessageBoxAnswer ok(QMessageBox::Ok);
        page.Halt();
    }
    // The OK answer returns from Halt before the request lands, so the test waits for the second
    // path.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Paths().size() == 2; }, 5000));
    EXPECT_EQ(Paths(), (QStringList{"/listlayouts", "/halt"}));
}

TEST_F(PageTest, RolloutWalksEveryRowInDisplayOrder) {
    AddWorkstations(3);
    RolloutPage page(context_);
    page.UpdateAll();
    // The walk runs after UpdateAll returns, so the test waits for Running to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.Running(); }, 10000));
    // The order of addresses shows that rows are sent to one at a time, in display order.
    EXPECT_EQ(workstation_.addressedTo, (QList<QString>{"127.0.0.1", "127.0.0.2", "127.0.0.3"}));
    EXPECT_EQ(Paths(), (QStringList{"/runupdatescript", "/runupdatescript", "/runupdatescript"}));
    EXPECT_THAT(log_.lines, Contains("Telling ws2 to update..."));
    EXPECT_EQ(page.Progress()->value(), 3);
    EXPECT_EQ(page.StatusText()->text(), "Done: 3 computers.");
}

TEST_F(PageTest, RolloutStopsAtAComputerThatCannotBeReached) {
    AddWorkstations(3);
    workstation_.silentAt = QHostAddress("127.0.0.2");
    RolloutPage page(context_);
    // Set up before SleepAll, because the error box opens during the walk.
    MessageBoxAnswer error(QMessageBox::Ok);
    page.SleepAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.Running(); }, 10000));
    // Only the first address is contacted. The walk stops at the silent one and never reaches
    // 127.0.0.3.
    EXPECT_EQ(workstation_.addressedTo, QList<QString>{"127.0.0.1"});
    EXPECT_EQ(Paths(), QStringList{"/standby"});
    EXPECT_THAT(error.text.toStdString(), HasSubstr("127.0.0.2"));
    EXPECT_EQ(page.StatusText()->text(), "Stopped: a computer could not be reached.");
}

TEST_F(PageTest, RolloutOfAnEmptyListSendsNothing) {
    RolloutPage page(context_);
    page.SleepAll();
    // Leaves time for any queued send to go out before checking that none did.
    QTest::qWait(100);
    EXPECT_FALSE(page.Running());
    EXPECT_TRUE(workstation_.requestLines.isEmpty());
}

TEST(ConsoleLogPanelTest, LinesShortFormsAppendsAndTheClearingRules) {
    ConsoleLogPanel panel;
    ManagerLog& log = panel;
    log.LogLine("first");
    log.LogShort("short");
    log.LogAppend(" more");
    // LogShort starts a new line with ':', and LogAppend continues the current line.
    EXPECT_EQ(panel.Text(), "first\n:short more");

    // 400 lines of 99 characters plus a newline come to about 40000 characters. The panel must
    // trim that to kMostCharacters but keep some text.
    const std::string line(99, 'x');
    for (int i = 0; i < 400; ++i) log.LogLine(line);
    EXPECT_LE(panel.Text().size(), ConsoleLogPanel::kMostCharacters);
    EXPECT_FALSE(panel.Text().isEmpty());

    // A double-click on the memo's viewport clears the log.
    QTest::mouseDClick(panel.Memo()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(panel.Text().isEmpty());

    EXPECT_EQ(panel.height(), ConsoleLogPanel::kExpandedHeight);
    EXPECT_EQ(panel.SizeButton()->toolTip(), "Minimize");
    panel.SizeButton()->click();
    // Collapsed, the panel is the size button's height plus 4. Clicking again restores
    // kExpandedHeight, and the tooltip flips back each time.
    EXPECT_EQ(panel.height(), panel.SizeButton()->sizeHint().height() + 4);
    EXPECT_EQ(panel.SizeButton()->toolTip(), "Maximize");
    panel.SizeButton()->click();
    EXPECT_EQ(panel.height(), ConsoleLogPanel::kExpandedHeight);
}

TEST(ConsoleLoginDialogTest, OnlyUnlockAndAdminAccountsWithTheirPasswordStartTheConsole) {
    FakeFileSystem files;
    files.AddDirectories("/opt/");
    UserList users(files, "/opt/userlist.dat");
    // The accounts have levels 2, 1 and 0. Only levels 2 and 1 are expected to open the console,
    // even with the right password.
    users.AddAccount("administrator", "secret", 2);
    users.AddAccount("helper", "help", 1);
    users.AddAccount("visitor", "look", 0);
    struct Case {
        const char* user;
        const char* password;
        int result;
    };
    const Case cases[] = {
        {"administrator", "secret", QDialog::Accepted},
        {"helper", "help", QDialog::Accepted},
        {"visitor", "look", ConsoleLoginDialog::kRefused},
        {"administrator", "wrong", ConsoleLoginDialog::kRefused},
        {"nobody", "secret", ConsoleLoginDialog::kRefused},
    };
    for (const Case& c : cases) {
        ConsoleLoginDialog dialog(users);
        // A fresh dialog offers "administrator" and keeps OK disabled while the password is empty.
        EXPECT_EQ(dialog.UserNameBox()->text(), "administrator");
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        dialog.UserNameBox()->setText(c.user);
        dialog.PasswordBox()->setText(c.password);
        // OK becomes enabled once both boxes hold text, so the click always reaches the check.
        ASSERT_TRUE(dialog.OkButton()->isEnabled());
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.result(), c.result) << c.user << " " << c.password;
    }
}

}  // namespace
}  // namespace ostrel
