// The tray controller on the offscreen platform, where there is no notification area: it returns
// to the tray with its balloon on the console, keeps the process alive until it may close,
// answers the console keys, warns and locks after idle time (the foreground window lowered
// first), locks once on the hot key, ends without ending a locked session when asked to
// terminate, and opens the remote-control ports and takes the first processor-load sample at
// their steps of the start.
#include "gui/workstation/tray/tray_controller.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/common/passwords.h"
#include "core/workstation/lock/lock_state_file.h"
#include "core/workstation/process/instance_messages.h"
#include "core/workstation/process/tray_hot_key.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/process/early_cover_release.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

constexpr int kWaitMs = 10000;

// A layout the lock form can show without a dialog, and the idle lock after 70 s.
constexpr const char* kLayout = "[Layout]\r\nTitle=Test\r\n";

class TrayControllerTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string program = platform_.system.programFolder;
        platform_.files.AddDirectories(program + "layouts/html");
        platform_.files.SetFile(program + "layouts/slf/test.slf", kLayout);
        platform_.files.SetFile(program + "settings.ini",
                                "[Security]\r\npasswordHash=" + HashPassword("secret") +
                                    "\r\nidleLock=1\r\nlockTime=70\r\n"
                                    "[General]\r\nLayoutMode=0\r\n"
                                    "LayoutFile=layouts/slf/test.slf\r\n");
        platform_.folders.folders = {{program + "layouts/slf/", {"test.slf"}},
                                     {program + "layouts/html/", {}}};
        environment_ = std::make_unique<AgentEnvironment>(platform_);
        environment_->CreateFolders();
        controller_ = std::make_unique<TrayController>(*environment_, channel_, arguments_);
        controller_->Start(servers_);
    }

    void TearDown() override {
        controller_.reset();
        environment_.reset();
        ClearQuitRequest();
    }

    QString Console() {
        QCoreApplication::processEvents();
        return controller_->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    }

    QAction* MenuItem(const QString& caption) {
        for (QAction* action : controller_->findChild<QMenu*>("traypop")->actions()) {
            if (action->text() == caption) return action;
        }
        return nullptr;
    }

    // Starts a lock session and waits until it is locked: its form, or null.
    LockForm* StartLocked() {
        controller_->StartLockScreen();
        const bool locked = QTest::qWaitFor(
            [this] {
                LockForm* form = controller_->Launcher().Form();
                return form != nullptr && form->Session().Locked();
            },
            kWaitMs);
        return locked ? controller_->Launcher().Form() : nullptr;
    }

    std::string DailyLog() {
        return platform_.files
            .ReadFile(environment_->Log().LogFolder() + DailyLogFileName(platform_.clock.Now()))
            .value_or("");
    }

    std::string arguments_ = "-tray";
    TrayServerStarts servers_;
    FakeInstanceChannel channel_;
    FakeAgentPlatform platform_;
    std::unique_ptr<AgentEnvironment> environment_;
    std::unique_ptr<TrayController> controller_;
};

TEST_F(TrayControllerTest, ReturnsToTheTrayWithTheHotKeyBalloonOnTheConsole) {
    EXPECT_TRUE(Console().startsWith("-- Ostrel Console Window --\n"));
    EXPECT_FALSE(controller_->LockFormExists());
    EXPECT_TRUE(controller_->CanCloseOstrel());
    EXPECT_EQ(controller_->HotKeyText(), "Ctrl + Alt + S");
    EXPECT_EQ(platform_.windowOrder->panelsShown, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller_->BalloonShown(); }, kWaitMs));
    // Panels a lock left hidden are shown again before the balloon.
    EXPECT_EQ(platform_.windowOrder->panelsShown, 1);
    EXPECT_TRUE(
        Console().contains("] Ostrel 3.0: Double click or press Ctrl + Alt + S to lock system."));
    // The balloon goes after a second and a half; then the idle watch runs.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !controller_->BalloonShown(); }, kWaitMs));
    EXPECT_FALSE(controller_->LockFormExists());
}

TEST_F(TrayControllerTest, ClosesOnlyWhenItMay) {
    controller_->SetCanCloseOstrel(false);
    EXPECT_FALSE(controller_->close());
    controller_->SetCanCloseOstrel(true);
    EXPECT_TRUE(controller_->close());
}

TEST_F(TrayControllerTest, ExitWithoutPasswordClosesAtOnce) {
    controller_->SetCanCloseOstrel(false);
    QAction* exit = MenuItem("Exit Ostrel");
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_TRUE(controller_->CanCloseOstrel());
}

TEST_F(TrayControllerTest, ConsoleKeysGrowTheFormAndCopyTheConsole) {
    auto* memo = controller_->findChild<QPlainTextEdit*>("Memo1");
    const int height = controller_->height();
    QTest::keyClick(memo, Qt::Key_Z);
    EXPECT_EQ(controller_->height(), height + 400);
    QTest::keyClick(memo, Qt::Key_C, Qt::ShiftModifier);
    // Compared before any event runs: a timer's console line would otherwise land in between.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Setting hot key..."));
}

TEST_F(TrayControllerTest, IdleTimeWarnsAMinuteBeforeTheLockThenLocks) {
    RecordingWindowOrder& windows = *platform_.windowOrder;
    bool lockedWhenLowered = false;
    windows.whenLowered = [&] { lockedWhenLowered = controller_->LockFormExists(); };
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller_->BalloonShown(); }, kWaitMs));
    // 59.5 s before the lock time of 70 s.
    platform_.idle.systemIdleMs = 10500;
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Console().contains("] One minute to lockdown: The computer is idle."); },
        kWaitMs));
    EXPECT_TRUE(controller_->BalloonShown());
    EXPECT_FALSE(controller_->LockFormExists());
    // Input takes the warning back.
    platform_.idle.systemIdleMs = 0;
    ASSERT_TRUE(QTest::qWaitFor([this] { return !controller_->BalloonShown(); }, kWaitMs));
    EXPECT_EQ(windows.lowered, 0);
    platform_.idle.systemIdleMs = 70000;
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller_->LockFormExists(); }, kWaitMs));
    EXPECT_TRUE(controller_->LockScreenUp());
    EXPECT_FALSE(controller_->BalloonShown());
    // The foreground window went to the bottom once, before the lock came up.
    EXPECT_EQ(windows.lowered, 1);
    EXPECT_FALSE(lockedWhenLowered);
}

TEST_F(TrayControllerTest, TheLockHotKeyLaunchesOnce) {
    RecordingHotKeys& hotKeys = *platform_.hotKeys;
    EXPECT_TRUE(hotKeys.Registered(kLockHotKey));
    EXPECT_FALSE(hotKeys.Registered(kDebugHotKey));
    const std::string reason = controller_->StartReason();
    hotKeys.Press(kDebugHotKey);
    EXPECT_EQ(controller_->StartReason(), reason);

    hotKeys.Press(kLockHotKey);
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller_->LockFormExists(); }, kWaitMs));
    EXPECT_EQ(controller_->StartReason(), "Hotkey");
    const LockForm* form = controller_->Launcher().Form();
    hotKeys.Press(kLockHotKey);
    QTest::qWait(2 * TrayController::kLaunchDelayMs);
    EXPECT_EQ(controller_->Launcher().Form(), form);
}

TEST_F(TrayControllerTest, ADriveCarryingAKeyThatLocksLocksTheWorkstation) {
    platform_.files.AddDirectories("/media/u/KEY/Ostrel2Go");
    platform_.files.SetFile("/media/u/KEY/Ostrel2Go/settings.ini", "[USB]\r\nlockOnInsert=1\r\n");
    platform_.files.AddDirectories("/media/u/PLAIN");
    ASSERT_NE(platform_.removableDrives, nullptr);
    platform_.removableDrives->Insert({"usb", "/dev/sdc1", "Plain Stick", "/media/u/PLAIN/"});
    QTest::qWait(2 * TrayController::kLaunchDelayMs);
    EXPECT_FALSE(controller_->LockFormExists());

    platform_.removableDrives->Insert({"usb", "/dev/sdb1", "SanDisk Cruzer", "/media/u/KEY/"});
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller_->LockFormExists(); }, kWaitMs));
    EXPECT_TRUE(Console().contains("] Ostrel USB drive found."));
}

TEST_F(TrayControllerTest, TerminateMessageEndsTheProcessButNotALockedSession) {
    LockForm* form = StartLocked();
    ASSERT_NE(form, nullptr);
    controller_->HandleMessage(kTerminateRequest);
    EXPECT_TRUE(form->Session().Ended());
    // The event loop ends; nothing asks for a password or closes the session on the way.
    QTimer::singleShot(kWaitMs, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(LockStateFile(platform_.files, platform_.system.dataFolder).Read().has_value());
    const std::string log = DailyLog();
    EXPECT_NE(log.find("] Ended while locked; the lock resumes at the next start\r\n"),
              std::string::npos);
    EXPECT_EQ(log.find("] Ostrel Shutdown"), std::string::npos);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TrayControllerTest, TellsItsKeeperWhenTheSessionIsLockedAndWhenItEnds) {
    LockForm* form = StartLocked();
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(platform_.keeper.calls.empty());
    EXPECT_EQ(platform_.keeper.calls.back(), "locked");
    EXPECT_EQ(platform_.keeper.lastLockWindow, static_cast<std::uint32_t>(form->winId()));
    platform_.keeper.calls.clear();
    form->PostCommand("shutdown");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !controller_->LockFormExists(); }, kWaitMs));
    EXPECT_EQ(platform_.keeper.calls, std::vector<std::string>{"ended"});
}

// The remote-control ports open at their steps of the start; what the console and the daily
// log held as each opened.
class TrayControllerStartTest : public TrayControllerTest {
protected:
    struct Opened {
        std::string port;
        std::string console;
        std::string log;
    };

    void SetUp() override {}  // each test starts its own

    void StartWith(std::string arguments) {
        const auto opening = [this](const char* port) {
            return [this, port] {
                opened_.push_back({port, environment_->Log().ControllerConsoleText(), DailyLog()});
            };
        };
        servers_ = {opening("http"), opening("udp")};
        arguments_ = std::move(arguments);
        TrayControllerTest::SetUp();
    }

    std::vector<Opened> opened_;
};

TEST_F(TrayControllerStartTest, HttpBeforeTheHotKeyDiscoveryAfterTheTimersStart) {
    StartWith("-tray -savedebug");
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0].port, "http");
    EXPECT_NE(opened_[0].console.find("] Creating user list..."), std::string::npos);
    EXPECT_EQ(opened_[0].console.find("Setting hot key..."), std::string::npos);
    EXPECT_EQ(opened_[1].port, "udp");
    EXPECT_NE(opened_[1].console.find("] Setting hot key..."), std::string::npos);
    EXPECT_NE(opened_[1].log.find("] *runtray=true, enabling timer2"), std::string::npos);
}

TEST_F(TrayControllerStartTest, TheFirstLoadSampleIsTakenAtTheStart) {
    platform_.figures.processors = {100, 200};
    StartWith("-tray");
    environment_->Settings().Modify([](TOstrelSettings& s) { s.ShowSysInfoPanel = true; });
    // A quarter of the time idle since the start: 100 - 25 + 0.5, rounded half to even.
    platform_.figures.processors = {150, 400};
    controller_->StartLockScreen();
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller_->LockFormExists(); }, kWaitMs));
    const auto* load = controller_->Launcher().Form()->findChild<QLabel*>("lblCpuLoad");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([load] { return !load->text().isEmpty(); }, kWaitMs));
    EXPECT_EQ(load->text().toStdString(), "CPU Load: 76%");
}

TEST_F(TrayControllerStartTest, AHaltingStartOpensNoPort) {
    StartWith("-halt");
    EXPECT_TRUE(opened_.empty());
}

// The early cover of a locking start, watching the lock the controller launches.
class EarlyCoverReleaseTest : public TrayControllerTest {
protected:
    void SetUp() override {
        TrayControllerTest::SetUp();
        auto cover = std::make_unique<FakeEarlyCover>();
        cover_ = cover.get();
        release_ = std::make_unique<EarlyCoverRelease>(
            std::move(cover), [this](const std::string& text) { traces_.push_back(text); });
        release_->Watch(controller_->Launcher());
        controller_->StartLockScreen();
        ASSERT_TRUE(QTest::qWaitFor([this] { return controller_->LockFormExists(); }, kWaitMs));
    }

    FakeEarlyCover* cover_ = nullptr;
    std::unique_ptr<EarlyCoverRelease> release_;
    std::vector<std::string> traces_;
};

TEST_F(EarlyCoverReleaseTest, GoesOnceTheLockFormHoldsTheKeyboardAboveIt) {
    platform_.lockDesktop->inputHeld = true;
    ASSERT_TRUE(QTest::qWaitFor([this] { return cover_->asked >= 2; }, kWaitMs));
    EXPECT_FALSE(release_->Released());
    cover_->covered = true;
    ASSERT_TRUE(QTest::qWaitFor([this] { return release_->Released(); }, kWaitMs));
    EXPECT_EQ(traces_,
              std::vector<std::string>{"Early cover removed: lock form up, keyboard held"});
}

TEST_F(EarlyCoverReleaseTest, GoesWhenTheSessionEnds) {
    controller_->CloseLockForm();
    EXPECT_TRUE(release_->Released());
    EXPECT_EQ(traces_, std::vector<std::string>{"Early cover removed: lock session ended"});
}

}  // namespace
}  // namespace ostrel
