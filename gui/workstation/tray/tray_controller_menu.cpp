// The tray menu of TrayController and its items.
#include <QCoreApplication>
#include <QProcess>

#include "core/common/auth_actions.h"
#include "core/workstation/process/tray_menu_targets.h"
#include "gui/workstation/tray/about_box.h"
#include "gui/workstation/tray/feedback_form.h"
#include "gui/workstation/tray/shell_open.h"
#include "gui/workstation/tray/tray_controller.h"

namespace ostrel {

namespace {

// The start reason recorded when the lock is brought up from the menu's Launch item.
constexpr const char* kStartReasonSystemTray = "System Tray";
// The manager's program name, joined to the directory of this program's executable.
constexpr const char* kManagerProgram = "ostrelmanager";

struct WebItem {
    const char* caption;
    const char* page;
};

// One Web submenu item per entry, in this order; each item opens MakerPage of its page.
constexpr WebItem kWebItems[] = {
    {"Ostrel Home Page", ""},
    {"Layouts and Plug-ins", "layouts/"},
    {"Screen Savers", "screensavers/"},
    {"Ostrel Forums", "forums/"},
};

// The console program sits beside this one.
void StartManager() {
    // Started detached with no arguments, so the manager runs on its own and is not tied to this
    // process.
    QProcess::startDetached(QCoreApplication::applicationDirPath() + "/" + kManagerProgram, {});
}

}  // namespace

void TrayController::BuildMenu() {
    trayMenu_ = new QMenu(this);
    trayMenu_->setObjectName("traypop");
    // Launch is the default action, drawn bold; the default action is also what a double click on
    // the tray icon runs.
    QAction* launch = trayMenu_->addAction("Launch Ostrel", this, &TrayController::LaunchClick);
    QFont bold = launch->font();
    bold.setBold(true);
    launch->setFont(bold);
    trayMenu_->setDefaultAction(launch);
    trayMenu_->addSeparator();
    trayMenu_->addAction("Options", this, &TrayController::OptionsClick);
    trayMenu_->addAction("Ostrel Manager", this, &StartManager);
    // Folders is read when the item is clicked, so the script path and working folder follow the
    // current folders rather than those at menu build time.
    trayMenu_->addAction("Run Update Script", this, [this] {
        const TrayFolders folders = Folders();
        RunScript(UpdateScriptPath(folders), folders.program);
    });
    trayMenu_->addSeparator();

    QMenu* logs = trayMenu_->addMenu("Logs");
    logs->addAction("Open Logs Folder", this, [this] { ShellOpen(LogsFolder(Folders())); });
    logs->addAction("Open Today's Log", this,
                    [this] { ShellOpen(TodaysLogPath(Folders(), environment_.Time().Now())); });
    logs->addAction("Log Manager", this, &TrayController::LogManagerClick);

    QMenu* computer = trayMenu_->addMenu("Computer");
    computer->addAction("Ostrel Folder", this, [this] { ShellOpen(Folders().program); });
    computer->addAction("Ostrel Deploy Folder", this,
                        [this] { ShellOpen(DeployFolder(Folders())); });
    computer->addSeparator();
    computer->addAction("My Computer")->setEnabled(false);
    computer->addAction("Power Settings")->setEnabled(false);

    QMenu* web = trayMenu_->addMenu("Web");
    for (const WebItem& item : kWebItems) {
        // The page pointer is captured by value from the static table, so each lambda stays valid
        // after the loop ends.
        web->addAction(item.caption, this, [page = item.page] { ShellOpen(MakerPage(page)); });
    }

    QMenu* quality = trayMenu_->addMenu("Quality Control");
    quality->addAction("Report a Bug", this, [] { ShellOpen(MakerPage("bugs/")); });
    quality->addAction("Send Quick Feedback", this, [this] {
        // A modal dialog on the stack: exec blocks until it closes, and the form is destroyed when
        // the lambda returns.
        FeedbackForm feedback(this);
        feedback.exec();
    });
    quality->addSeparator();
    showDebugItem_ = quality->addAction("Show Debug Info");
    showDebugItem_->setCheckable(true);
    // Toggling updates both the switch and the log's debug flag, so the two stay in step.
    connect(showDebugItem_, &QAction::toggled, this, [this](bool checked) {
        switches_.showDebug = checked;
        environment_.Log().SetShowDebug(checked);
    });
    // Before the submenu opens, the check mark is reset from the switch, so it reflects changes
    // made elsewhere; if the mark changes, toggled fires and writes the same value back.
    connect(quality, &QMenu::aboutToShow, this,
            [this] { showDebugItem_->setChecked(switches_.showDebug); });
    quality->addAction("Show Console", this, [this] {
        // The controller widget itself serves as the console; showNormal also restores it if it
        // was minimized.
        showNormal();
        raise();
        activateWindow();
    });

    QMenu* help = trayMenu_->addMenu("Help");
    help->addAction("Help Table of Contents", this,
                    [this] { ShellOpen(HelpIndexPath(Folders())); });
    help->addSeparator();
    help->addAction("Readme.txt", this, [this] { ShellOpen(Folders().program + "readme.txt"); });
    help->addAction("Whatsnew.txt", this,
                    [this] { ShellOpen(Folders().program + "whatsnew.txt"); });
    help->addSeparator();
    help->addAction("Create Support Ticket", this, [] { ShellOpen(MakerPage("support/")); });
    help->addAction("Email Development Team", this, [] { ShellOpen(kMakerSupportMail); });
    help->addSeparator();
    help->addAction("About Ostrel...", this, [this] {
        // Uptime runs from createdTick_ to now in milliseconds; whole seconds go to the box, e.g.
        // 125400 ms gives 125.
        const std::int64_t uptimeMs = environment_.Time().TickMs() - createdTick_;
        AboutBox about(uptimeMs / 1000, Folders().program, this);
        about.exec();
    });

    trayMenu_->addSeparator();
    trayMenu_->addAction("Exit Ostrel", this, &TrayController::ExitClick);
}

void TrayController::LaunchClick() {
    startReason_ = kStartReasonSystemTray;
    // The launch itself happens when launchTimer_ fires, not here; the reason is set first so that
    // launch sees it.
    launchTimer_.start();
}

void TrayController::OptionsClick() {
    EventLog& log = environment_.Log();
    log.DebugLog(std::to_string(environment_.Time().TickMs()) + "Options1click");
    // Nothing opens unless the user is authorized; a refusal is reported with the
    // kTrayOptionsRefused message.
    if (!launcher_->Authorization().AuthorizeOrReport(AuthAction::kChangeOptions,
                                                      kTrayOptionsRefused)) {
        return;
    }
    log.DebugLog("creating options form");
    if (!dialogs_.options) {
        log.DebugLog("no options dialog");
        return;
    }
    log.DebugLog("frmOptions.SettingsToControls");
    log.DebugLog("ShowModal");
    const bool ok = dialogs_.options();
    // The trace records 1 for OK and 2 for cancel.
    log.DebugLog(std::string("optionsmodalresult:") + (ok ? "1" : "2"));
    if (!ok) {
        log.DebugLog("cancel clicked in options form");
        return;
    }
    log.DebugLog("OK clicked in options");
    LockForm* form = launcher_->Form();
    // New settings reach a running session only when its form is visible; the hot key is
    // re-registered after every OK, so a changed combination takes effect at once.
    if (form != nullptr && form->isVisible()) form->Session().OstrelSettingsApply();
    RegisterHotKey();
}

void TrayController::LogManagerClick() {
    if (!launcher_->Authorization().AuthorizeOrReport(AuthAction::kViewLogs, kTrayLogsRefused)) {
        return;
    }
    if (dialogs_.logViewer) {
        dialogs_.logViewer();
    } else {
        environment_.Log().DebugLog("no log viewer");
    }
}

void TrayController::ExitClick() {
    // Authorization is asked for only when the settings require a password to exit.
    if (environment_.Settings().Get()->RequirePasswordToExit &&
        !launcher_->Authorization().Authorize(AuthAction::kExitOstrel)) {
        return;
    }
    // The flag is set before close() runs, so it is already true when the close event arrives.
    canCloseOstrel_ = true;
    close();
}

}  // namespace ostrel
