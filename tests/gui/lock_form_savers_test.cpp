// The lock form's screen savers on the offscreen platform: the catalog built when a lock starts
// without one, the ScreenSavers menu made from it, a picked saver run inside the lock and ended
// by a key; the log viewer opened through the command word.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "core/workstation/admin/saver_catalog.h"
#include "gui/common/unlock_form.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/logs/log_viewer.h"
#include "gui/workstation/tray/tray_controller.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/gui/launched_lock_test.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

// Upper bound for each QTest::qWaitFor in this file; a wait returns as soon as its condition
// holds, so the bound only matters when a check fails.
constexpr int kWaitMs = 5000;

// Layout ini with a Title and an EXITPASSWORDBOX section giving the box's left, top, width and
// height; SetUp installs it before every lock is launched.
constexpr const char* kLayout =
    "[Layout]\r\nTitle=Test\r\n"
    "[EXITPASSWORDBOX]\r\nleft=10\r\ntop=80\r\nwidth=200\r\nheight=30\r\n";

// The lock form's menus belong to its menu, not to the form.
QMenu* FindMenu(const char* name) {
    // Returns on the first widget whose object name matches, so a match that is not a QMenu makes
    // qobject_cast give nullptr; no match at all also gives nullptr.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name) return qobject_cast<QMenu*>(widget);
    }
    return nullptr;
}

class LockFormSaversTest : public LaunchedLockTest {
protected:
    // Three descriptions but only two programs, and the catalog file is deleted, so LaunchLock has
    // to build the catalog itself and should leave out the description whose program is absent.
    void SetUp() override {
        program_ = platform_.system.programFolder;
        InstallTestLayout(kLayout);
        // The hacks installed: two described, one description without its program.
        const std::string config = kHackDescriptionFolder;
        const std::string hacks = kHackFolder;
        platform_.files.AddDirectories(config);
        platform_.files.AddDirectories(hacks);
        // The listing order here (xmatrix, deco, gone) differs from the Deco-then-XMatrix order
        // the first test expects in the catalog and the menu.
        platform_.folders.folders[config] = {"xmatrix.xml", "deco.xml", "gone.xml"};
        platform_.files.SetFile(config + "/deco.xml",
                                "<screensaver name=\"deco\" _label=\"Deco\">");
        platform_.files.SetFile(config + "/xmatrix.xml",
                                "<screensaver name=\"xmatrix\" _label=\"XMatrix\">");
        platform_.files.SetFile(config + "/gone.xml",
                                "<screensaver name=\"gone\" _label=\"Gone\">");
        // Only deco and xmatrix get a program file under the hack folder; gone has a description
        // alone.
        platform_.files.SetFile(hacks + "/deco", "ELF");
        platform_.files.SetFile(hacks + "/xmatrix", "ELF");
        // Without this the catalog written by an earlier run would be read instead of built.
        platform_.files.DeleteFile(program_ + kSaverCatalogFile);
    }

    std::string program_;
};

TEST_F(LockFormSaversTest, StartBuildsTheCatalogAndPickedSaverRunsInsideTheLockUntilAKey) {
    LaunchLock("-tray");
    // Each entry maps the description's label to the program's full path under the hack folder;
    // gone is absent because its program is missing.
    EXPECT_EQ(platform_.files.ReadFile(program_ + kSaverCatalogFile),
              "[ScreenSavers]\r\nDeco=/usr/libexec/xscreensaver/deco\r\n"
              "XMatrix=/usr/libexec/xscreensaver/xmatrix\r\n");
    // The second menu entry is XMatrix, and its object name carries its zero-based index: index 1
    // gives "screensv1".
    QMenu* menu = FindMenu("ScreenSavers1");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "XMatrix");
    EXPECT_EQ(menu->actions()[1]->objectName(), "screensv1");

    // Triggering the entry is what launches the saver; the fake launcher records exactly one child
    // for it.
    menu->actions()[1]->trigger();
    ASSERT_EQ(platform_.launcher.children.size(), 1u);
    const FakeChild& child = *platform_.launcher.children[0];
    EXPECT_EQ(child.program, "/usr/libexec/xscreensaver/xmatrix");
    ASSERT_EQ(child.arguments.size(), 2u);
    EXPECT_EQ(child.arguments[0], "-window-id");
    // A QPointer, so it turns null when the saver window is destroyed, which the waits below rely
    // on.
    QPointer<QWidget> window = form_->findChild<QWidget*>("saverWindow");
    ASSERT_NE(window, nullptr);
    // The window id goes to the hack as hex with a "0x" prefix: a winId of 255 would be passed as
    // "0xff".
    EXPECT_EQ(child.arguments[1], "0x" + QString::number(window->winId(), 16).toStdString());
    EXPECT_TRUE(window->isVisible());
    // The saver window fills the whole form, and the session stays locked while the saver runs.
    EXPECT_EQ(window->geometry(), form_->rect());
    EXPECT_TRUE(form_->Saver().Running());
    EXPECT_EQ(form_->CurrentSaver(), "/usr/libexec/xscreensaver/xmatrix");
    EXPECT_TRUE(form_->Session().Locked());

    // The key that wakes the screen ends the saver and types nothing; its window goes.
    QTest::keyClick(form_, Qt::Key_A);
    // The key stops the saver at once, but the window goes later through the event loop, hence the
    // wait rather than a direct check.
    EXPECT_FALSE(form_->Saver().Running());
    EXPECT_TRUE(child.stopped);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }, kWaitMs));
    EXPECT_TRUE(form_->Session().Locked());

    // A hack that ends by itself gives the screen back too.
    ASSERT_TRUE(form_->Saver().Run("/usr/libexec/xscreensaver/deco"));
    window = form_->findChild<QWidget*>("saverWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Marking the fake child as no longer running stands for the hack exiting on its own; no key
    // is sent, yet the window must still go.
    platform_.launcher.children.back()->running = false;
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }, kWaitMs));

    // A launch failure is registered for this path, so Run returns false and no saver window may
    // be left behind.
    platform_.launcher.failures["/h/missing"] = kLaunchFileNotFound;
    EXPECT_FALSE(form_->Saver().Run("/h/missing"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return form_->findChild<QWidget*>("saverWindow") == nullptr; }, kWaitMs));
}

TEST_F(LockFormSaversTest, TheDefaultSaverRunsOnceTheProgramIsIdleForTheDelay) {
    const std::string hacks = kHackFolder;
    // The settings file already present before launch; each settings() call writes it back with a
    // ScreenSavers section appended.
    const std::string base = *platform_.files.ReadFile(program_ + "settings.ini");
    // Idle saving is on with a one-second delay, loading on start-up is off, and the default saver
    // is the given path.
    const auto settings = [&](const std::string& saver) {
        platform_.files.SetFile(program_ + "settings.ini",
                                base +
                                    "[ScreenSavers]\r\nrunSaverOnIdle=1\r\nidleDelay=1\r\n"
                                    "loadSaverOnStartup=0\r\ndefaultSaver=" +
                                    saver + "\r\n");
    };
    // The first search needs the full "after 1 seconds of idle" phrase, and each later one starts
    // one past the last match, so the count is 0 without that phrase and otherwise 1 plus every
    // later "Screensaver launched".
    const auto launchedLines = [this] {
        const std::string log =
            platform_.files
                .ReadFile(environment_->Log().LogFolder() + DailyLogFileName(platform_.clock.Now()))
                .value_or("");
        std::size_t count = 0;
        for (std::size_t at = log.find("Screensaver launched after 1 seconds of idle");
             at != std::string::npos; at = log.find("Screensaver launched", at + 1)) {
            ++count;
        }
        return count;
    };

    // A default saver that cannot start is tried, and logged, once per idle spell.
    settings("/h/missing");
    platform_.launcher.failures["/h/missing"] = kLaunchFileNotFound;
    LaunchLock("-tray");
    // 1500 ms of idle is past the one-second delay, so the default saver is tried.
    platform_.idle.applicationIdleMs = 1500;
    ASSERT_TRUE(QTest::qWaitFor([&] { return launchedLines() == 1; }, kWaitMs));
    // Another 2.5 s within the same idle spell must not bring a second attempt or a second log
    // line.
    QTest::qWait(2500);
    EXPECT_EQ(launchedLines(), 1u);
    // The failed launch leaves no child behind.
    EXPECT_TRUE(platform_.launcher.children.empty());

    // Input, then idle again: the installed saver runs inside the lock.
    TOstrelSettings changed = *environment_->Settings().Get();
    changed.defaultSaver = hacks + "/deco";
    environment_->Settings().Set(changed);
    // Idle set to 0 for 1.5 s stands for input and ends the idle spell; going back to 1500 ms
    // starts a new one.
    platform_.idle.applicationIdleMs = 0;
    QTest::qWait(1500);
    platform_.idle.applicationIdleMs = 1500;
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Saver().Running(); }, kWaitMs));
    EXPECT_EQ(platform_.launcher.children.back()->program, hacks + "/deco");
    EXPECT_EQ(launchedLines(), 2u);
    // Stopped so the next part starts with no saver running.
    form_->Saver().Stop();

    // Not while the saver's program already runs on the desktop.
    platform_.processes.processes = {{7, 1, 1, "deco", hacks + "/deco"}};
    platform_.idle.applicationIdleMs = 0;
    QTest::qWait(1500);
    platform_.idle.applicationIdleMs = 1500;
    QTest::qWait(2500);
    EXPECT_FALSE(form_->Saver().Running());
    EXPECT_EQ(launchedLines(), 2u);
}

TEST_F(LockFormSaversTest, ACatalogThereAlreadyIsReadAsPlainLines) {
    // A catalog already in place before launch is read as it is, not rebuilt from the hack
    // folders.
    platform_.files.SetFile(program_ + kSaverCatalogFile,
                            "[ScreenSavers]\r\nOne=/h/one\r\nTwo=/h/two\r\n");
    LaunchLock("-tray");
    QMenu* menu = FindMenu("ScreenSavers1");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    // An entry's tooltip carries its program path.
    EXPECT_EQ(menu->actions()[0]->toolTip(), "/h/one");
}

TEST_F(LockFormSaversTest, LogsWordOpensTheViewerOnAnUnlockedForm) {
    LaunchLock("-tray");
    // Once the session is marked unlocked, the logs command opens the viewer with no password
    // prompt.
    form_->Session().MarkUnlocked();
    form_->PostCommand("logs");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return qobject_cast<LogViewer*>(QApplication::activeModalWidget()) != nullptr; },
        kWaitMs));
    // Closed so the modal viewer does not outlive the test.
    QApplication::activeModalWidget()->close();
}

TEST_F(LockFormSaversTest, LogsWordOnALockedFormAsksForTheLogsPermission) {
    LaunchLock("-tray");
    // Installs a QTimer parented to qApp that polls every 20 ms until an UnlockForm is the active
    // modal widget, then stops and deletes itself and either closes the prompt or types "secret"
    // and Return; it must be armed before the command, since the prompt is modal.
    const auto answer = [](bool givePassword) {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [poll, givePassword] {
            auto* prompt = qobject_cast<UnlockForm*>(QApplication::activeModalWidget());
            if (prompt == nullptr) return;
            poll->deleteLater();
            poll->stop();
            if (!givePassword) {
                prompt->close();
                return;
            }
            QTest::keyClicks(prompt->PasswordBox(), "secret");
            QTest::keyClick(prompt->PasswordBox(), Qt::Key_Return);
        });
        poll->start(20);
    };
    const auto log = [this] {
        return platform_.files
            .ReadFile(environment_->Log().LogFolder() + DailyLogFileName(platform_.clock.Now()))
            .value_or("");
    };
    // A closed prompt counts as a bad password: the log records the refusal and no modal widget is
    // left.
    answer(false);
    form_->PostCommand("logs");
    ASSERT_TRUE(QTest::qWaitFor(
        [&log] {
            return log().find("Bad Password in Authorize routine for View Logs") !=
                   std::string::npos;
        },
        kWaitMs));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // With the password typed in, the same command opens the viewer.
    answer(true);
    form_->PostCommand("logs");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return qobject_cast<LogViewer*>(QApplication::activeModalWidget()) != nullptr; },
        kWaitMs));
    QApplication::activeModalWidget()->close();
}

}  // namespace
}  // namespace ostrel
