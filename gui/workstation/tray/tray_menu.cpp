/*
 * Builds the tray pop-up once, in the constructor, and binds each item to one of three kinds of
 * target. Some items open a folder, file or maker page through ShellOpen, using paths derived from
 * services_.folders. Some call one of the items_ callbacks. The rest go to the three click
 * methods, which check permission first. The menu is a child of the window passed in, so Qt
 * deletes it together with that window. The options and log dialogs are optional function objects:
 * a missing one is logged rather than shown.
 */
#include "gui/workstation/tray/tray_menu.h"

#include <QCoreApplication>
#include <QProcess>

#include "core/common/auth_actions.h"
#include "gui/workstation/tray/about_box.h"
#include "gui/workstation/tray/feedback_form.h"
#include "gui/workstation/tray/shell_open.h"

namespace ostrel {

namespace {

constexpr const char* kManagerProgram = "ostrelmanager";

struct WebItem {
    const char* caption;
    const char* page;
};

constexpr WebItem kWebItems[] = {
    {"Ostrel Home Page", ""},
    {"Layouts and Plug-ins", "layouts/"},
    {"Screen Savers", "screensavers/"},
    {"Ostrel Forums", "forums/"},
};

// The console program sits beside this one.
void StartManager() {
    // Started detached and without arguments, so the manager runs on its own and the tray does not
    // wait for it.
    QProcess::startDetached(QCoreApplication::applicationDirPath() + "/" + kManagerProgram, {});
}

}  // namespace

TrayMenu::TrayMenu(QWidget& window, TrayMenuServices services, TrayMenuItems items)
    : window_(window), services_(std::move(services)), items_(std::move(items)) {
    Build();
}

void TrayMenu::Build() {
    // A reference into services_, which lives as long as this object. Each action below uses this
    // object as its context, so the lambdas that capture folders stop being called once this
    // TrayMenu is destroyed.
    const TrayFolders& folders = services_.folders;
    menu_ = new QMenu(&window_);
    menu_->setObjectName("traypop");
    // Launch is both bold and the menu's default action, which sets it apart from the other items.
    QAction* launch = menu_->addAction("Launch Ostrel", this, [this] { items_.launch(); });
    QFont bold = launch->font();
    bold.setBold(true);
    launch->setFont(bold);
    menu_->setDefaultAction(launch);
    menu_->addSeparator();
    menu_->addAction("Options", this, &TrayMenu::OptionsClick);
    menu_->addAction("Ostrel Manager", this, &StartManager);
    menu_->addAction("Run Update Script", this,
                     [&folders] { RunScript(UpdateScriptPath(folders), folders.ownFiles); });
    menu_->addSeparator();

    QMenu* logs = menu_->addMenu("Logs");
    logs->addAction("Open Logs Folder", this, [&folders] { ShellOpen(LogsFolder(folders)); });
    logs->addAction("Open Today's Log", this,
                    [this, &folders] { ShellOpen(TodaysLogPath(folders, services_.clock.Now())); });
    logs->addAction("Log Manager", this, &TrayMenu::LogManagerClick);

    QMenu* computer = menu_->addMenu("Computer");
    computer->addAction("Ostrel Folder", this, [&folders] { ShellOpen(folders.program); });
    computer->addAction("Ostrel Deploy Folder", this,
                        [&folders] { ShellOpen(DeployFolder(folders)); });
    computer->addSeparator();
    computer->addAction("My Computer")->setEnabled(false);
    computer->addAction("Power Settings")->setEnabled(false);

    QMenu* web = menu_->addMenu("Web");
    for (const WebItem& item : kWebItems) {
        // The page pointer is captured by value per item, so each Web action opens its own page
        // rather than the loop's last one.
        web->addAction(item.caption, this, [page = item.page] { ShellOpen(MakerPage(page)); });
    }

    QMenu* quality = menu_->addMenu("Quality Control");
    quality->addAction("Report a Bug", this, [] { ShellOpen(MakerPage("bugs/")); });
    quality->addAction("Send Quick Feedback", this, [this] {
        // A local modal form: exec blocks until it closes, and it is destroyed when the lambda
        // returns.
        FeedbackForm feedback(&window_);
        feedback.exec();
    });
    quality->addSeparator();
    showDebugItem_ = quality->addAction("Show Debug Info");
    showDebugItem_->setCheckable(true);
    // Toggling the check hands the new state to the controller.
    connect(showDebugItem_, &QAction::toggled, this,
            [this](bool checked) { items_.setShowDebug(checked); });
    // Before the submenu opens, the check is reset from items_.showDebug, so a change made
    // elsewhere shows. If the state differs, setChecked fires toggled, which writes back the value
    // just read.
    connect(quality, &QMenu::aboutToShow, this,
            [this] { showDebugItem_->setChecked(items_.showDebug()); });
    quality->addAction("Show Console", this, [this] { items_.showConsole(); });

    QMenu* help = menu_->addMenu("Help");
    help->addAction("Help Table of Contents", this,
                    [&folders] { ShellOpen(HelpIndexPath(folders)); });
    help->addSeparator();
    help->addAction("Readme.txt", this, [&folders] { ShellOpen(folders.program + "readme.txt"); });
    help->addAction("Whatsnew.txt", this,
                    [&folders] { ShellOpen(folders.program + "whatsnew.txt"); });
    help->addSeparator();
    help->addAction("Create Support Ticket", this, [] { ShellOpen(MakerPage("support/")); });
    help->addAction("Email Development Team", this, [] { ShellOpen(kMakerSupportMail); });
    help->addSeparator();
    help->addAction("About Ostrel...", this, [this] {
        // Uptime is milliseconds since startTick, cut to whole seconds; for example, 125400 ms
        // gives 125.
        const std::int64_t uptimeMs = services_.clock.TickMs() - services_.startTick;
        AboutBox about(uptimeMs / 1000, services_.folders.program, &window_);
        about.exec();
    });

    menu_->addSeparator();
    menu_->addAction("Exit Ostrel", this, &TrayMenu::ExitClick);
}

void TrayMenu::OptionsClick() {
    EventLog& log = services_.log;
    log.DebugLog(std::to_string(services_.clock.TickMs()) + "Options1click");
    // A refusal is reported using kTrayOptionsRefused, and the dialog is never created.
    if (!services_.authorizer.AuthorizeOrReport(AuthAction::kChangeOptions, kTrayOptionsRefused)) {
        return;
    }
    log.DebugLog("creating options form");
    if (!services_.dialogs.options) {
        log.DebugLog("no options dialog");
        return;
    }
    log.DebugLog("frmOptions.SettingsToControls");
    log.DebugLog("ShowModal");
    // true means the dialog closed with OK; the log then shows 1 for OK and 2 for anything else.
    const bool ok = services_.dialogs.options();
    log.DebugLog(std::string("optionsmodalresult:") + (ok ? "1" : "2"));
    if (!ok) {
        log.DebugLog("cancel clicked in options form");
        return;
    }
    log.DebugLog("OK clicked in options");
    // Settings are applied only after OK; cancel leaves the controller untouched.
    items_.optionsApplied();
}

void TrayMenu::LogManagerClick() {
    // Like Options, a refusal is reported and the viewer is not opened.
    if (!services_.authorizer.AuthorizeOrReport(AuthAction::kViewLogs, kTrayLogsRefused)) {
        return;
    }
    if (services_.dialogs.logViewer) {
        services_.dialogs.logViewer();
    } else {
        services_.log.DebugLog("no log viewer");
    }
}

void TrayMenu::ExitClick() {
    // The password is asked only when RequirePasswordToExit is set; otherwise Exit goes straight
    // to items_.exit. The check uses Authorize, which takes no refusal text, unlike the other two
    // checks.
    if (services_.settings.Get()->RequirePasswordToExit &&
        !services_.authorizer.Authorize(AuthAction::kExitOstrel)) {
        return;
    }
    items_.exit();
}

}  // namespace ostrel
