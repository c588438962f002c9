/*
 * Carries out what the lock screen's bar, menu and shortcuts ask for. Most actions first ask the
 * authorizer and return quietly when refused, then log and hand the work to the session, the
 * settings, the power service or the desktop. Every address shown through Navigate is recorded in
 * a history, but only when the browser accepts it. After an unlock, a one-second timer feeds
 * RelockCountdown until it has no more text, and then marks the session locked again. Actions that
 * open a dialog or start another program end with focusBox_, so the keyboard returns to the
 * credentials.
 */
#include "gui/workstation/lock/lock_actions.h"

#include <QInputDialog>
#include <QLabel>

#include "core/common/text_helpers.h"
#include "core/workstation/lock/slf_layout_menu.h"
#include "gui/common/form_helpers.h"
#include "gui/workstation/admin/layout_editor.h"
#include "gui/workstation/tray/about_box.h"
#include "gui/workstation/tray/shell_open.h"

namespace ostrel {

namespace {

// The help pages and the readme in the program folder.
constexpr const char* kHelpIndex = "htmlhelp/index.html";
// These names are joined to the program folder by plain concatenation, so that folder string has
// to end in its path separator.
constexpr const char* kLayoutGuide = "doc/Ostrel Layout Formats.htm";
constexpr const char* kReadme = "readme.txt";

}  // namespace

LockActions::LockActions(QWidget& form, OstrelBar& bar, HelpStrip& helpStrip, LockSession& session,
                         LockDesktop& desktop, PluginHost& plugins,
                         const LockFormServices& services, const std::string& programFolder,
                         std::function<void()> focusBox,
                         std::function<bool(const std::string& url)> showPage)
    : form_(form),
      bar_(bar),
      helpStrip_(helpStrip),
      session_(session),
      desktop_(desktop),
      plugins_(plugins),
      services_(services),
      programFolder_(programFolder),
      helpIndexUrl_(FileUrl(programFolder + kHelpIndex)),
      focusBox_(std::move(focusBox)),
      showPage_(std::move(showPage)) {
    // Each tick either shows the countdown's next text or, once Tick has nothing left, ends the
    // countdown.
    relockTimer_.setInterval(1000);
    connect(&relockTimer_, &QTimer::timeout, this, [this] {
        if (const std::optional<std::string> text = relockCountdown_.Tick()) {
            bar_.TimeToLock()->setText(QString::fromStdString(*text));
            return;
        }
        // The countdown is over: the session locks, the label goes away and the timer stops, so no
        // later tick can lock a second time.
        session_.MarkLocked();
        bar_.TimeToLock()->hide();
        relockTimer_.stop();
    });
}

void LockActions::Reset() {
    // The history starts with one placeholder entry, which HelpBack never removes.
    browserHistory_ = {"about:blank"};
}

void LockActions::Navigate(const std::string& url) {
    services_.log.DebugLog("navigating to url: " + url);
    // A refused address is left out, so the last entry is always the page the browser actually
    // shows.
    if (showPage_(url)) browserHistory_.push_back(url);
}

void LockActions::HelpBack() {
    // At least one entry is always kept: {about:blank, A} becomes {about:blank}, and {about:blank}
    // stays as it is.
    if (browserHistory_.size() > 1) browserHistory_.pop_back();
}

void LockActions::MonitorOff() {
    // Releases the menu button's pressed look, which the menu leaves behind when an item is chosen
    // from it.
    bar_.MenuButton()->setDown(false);
    services_.log.WriteLog("Monitor turned off");
    services_.power.MonitorOff();
}

void LockActions::Sleep(AuthAction action) {
    bar_.MenuButton()->setDown(false);
    // The session is marked locked before the power call, so a machine put to sleep from an
    // unlocked session sleeps locked.
    if (!services_.authorizer.Authorize(action)) return;
    session_.MarkLocked();
    // Any action other than kHibernate suspends.
    if (action == AuthAction::kHibernate) {
        services_.log.WriteLog("System going into Hibernate");
        services_.power.Hibernate();
    } else {
        services_.log.WriteLog("System going into Stand By");
        services_.power.Suspend();
    }
}

void LockActions::GoToUrl() {
    AskText("Enter URL to go to", QString(),
            [this](const QString& url) { Navigate(url.toStdString()); });
}

void LockActions::ShowUrl() {
    // With an empty history the box shows no text. The answer is thrown away, because the box only
    // displays the address.
    const std::string current = browserHistory_.empty() ? std::string() : browserHistory_.back();
    AskText("Current URL is:", QString::fromStdString(current), [](const QString&) {});
}

void LockActions::AskText(const QString& prompt, const QString& text,
                          std::function<void(const QString&)> answered) {
    // The box is parented to the form and kept on top of it; `answered` runs only on accept, never
    // on cancel.
    auto* box = new QInputDialog(&form_);
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    box->setWindowTitle("Ostrel");
    box->setLabelText(prompt);
    box->setTextValue(text);
    connect(box, &QDialog::accepted, this,
            [box, answered = std::move(answered)] { answered(box->textValue()); });
    OpenModal(box);
}

void LockActions::ChangeLayout(const std::string& path) {
    // Changing layouts is free while unlocked; while locked it needs admin permission.
    if (session_.Locked() && !services_.authorizer.Authorize("change layouts", kPermissionAdmin)) {
        return;
    }
    services_.log.DebugLog("layout:" + path);
    // A path whose mode LayoutModeOf cannot tell leaves the layout settings unchanged, but the
    // settings are still saved and applied below.
    if (const std::optional<int> mode = LayoutModeOf(path)) {
        services_.settings.Modify([&](TOstrelSettings& s) {
            s.LayoutMode = *mode;
            s.LayoutFile = path;
        });
    }
    // An HTML layout takes no plugins, so any that are loaded are unloaded before the settings are
    // applied.
    if (services_.settings.Get()->LayoutMode == kLayoutModeHtml) plugins_.UnloadPlugins();
    services_.settings.SaveLive();
    session_.OstrelSettingsApply();
}

void LockActions::Unlock() {
    if (services_.authorizer.Authorize("unlock Ostrel", kPermissionAdmin)) session_.MarkUnlocked();
}

void LockActions::StartRelockCountdown() {
    // The label is cleared and shown at once; its first text appears with the first tick, one
    // second later.
    bar_.TimeToLock()->clear();
    bar_.TimeToLock()->show();
    relockTimer_.start();
}

void LockActions::ShowHelp() {
    services_.log.ConsoleLog("Help system");
    HelpClick();
}

void LockActions::ShowLayoutGuide() {
    ShowHelpPage(FileUrl(programFolder_ + kLayoutGuide));
}

void LockActions::ShowReadme() {
    ShowHelpPage(FileUrl(programFolder_ + kReadme));
}

void LockActions::ShowHelpPage(const std::string& url) {
    Navigate(url);
    helpStrip_.ShowAt(form_.geometry(), bar_.height());
}

void LockActions::VisitHomepage() {
    const std::string url = services_.settings.Get()->HomepageUrl;
    // An empty homepage, or a refused request, does nothing and logs nothing.
    if (url.empty() || !services_.authorizer.Authorize(AuthAction::kLaunchBrowser)) return;
    if (ShellOpen(url)) {
        // The browser's window comes up above the lock, with the keyboard.
        desktop_.AdmitGuestWindow();
    } else {
        services_.log.ConsoleLog("No web browser could be started for " + url);
    }
}

void LockActions::About() {
    bar_.MenuButton()->setDown(false);
    // Uptime in whole seconds: 125,400 ms since program start becomes 125, because integer
    // division truncates.
    AboutBox about((services_.clock.TickMs() - services_.programStartTick) / 1000, programFolder_,
                   &form_);
    CentreOnScreen(&about);
    about.exec();
    focusBox_();
}

void LockActions::Options() {
    services_.log.DebugLog(std::to_string(services_.clock.TickMs()) + "Options1click");
    // Both the permission and an options opener are needed. Settings are reapplied only after OK,
    // and only while the form is visible.
    if (services_.authorizer.AuthorizeOrReport(AuthAction::kChangeOptions, kTrayOptionsRefused) &&
        services_.openOptions) {
        services_.log.DebugLog("ShowModal");
        const bool ok = services_.openOptions(&form_);
        services_.log.DebugLog(std::string("optionsmodalresult:") + (ok ? "1" : "2"));
        if (ok) {
            services_.log.DebugLog("OK clicked in options");
            if (form_.isVisible()) session_.OstrelSettingsApply();
        } else {
            services_.log.DebugLog("cancel clicked in options form");
        }
    }
    focusBox_();
}

void LockActions::DeployOptions() {
    services_.log.DebugLog(std::to_string(services_.clock.TickMs()) + "deployoptions1click");
    if (services_.authorizer.AuthorizeOrReport(AuthAction::kChangeOptions, kTrayOptionsRefused) &&
        services_.makeDeployFolder) {
        services_.makeDeployFolder();
    }
    focusBox_();
}

void LockActions::Refresh() {
    services_.log.DebugLog("F5 Refresh");
    // A hidden form is not refreshed; it is rebuilt when it is shown.
    if (form_.isVisible()) session_.OstrelSettingsApply();
}

void LockActions::EditLayoutCode() {
    services_.log.DebugLog(":editlayoutCode (f11)");
    if (services_.authorizer.Authorize(AuthAction::kEditLayoutCode)) {
        services_.log.ConsoleLog("Modify this layout (F11)");
        const auto settings = services_.settings.Get();
        // SLF layouts, or any layout when the settings ask for it, open in the internal editor,
        // and the form is redrawn afterwards. Otherwise the external document editor gets the
        // file, and its window is admitted above the lock.
        if (settings->AlwaysUseCodeEditor || settings->LayoutMode == kLayoutModeSlf) {
            services_.log.DebugLog("modify with internal editor");
            LayoutEditor editor(
                {services_.files, services_.dialogs, services_.log, services_.clock}, &form_);
            editor.Load(settings->LayoutFile);
            CentreOnScreen(&editor);
            editor.exec();
            if (form_.isVisible()) session_.OstrelSettingsApply();
        } else {
            services_.log.DebugLog("modify with shell");
            services_.log.WriteLog("Current layout modify: " + settings->LayoutFile);
            if (services_.documentEditor.Edit(settings->LayoutFile)) {
                // The editor's window comes up above the lock, with the keyboard.
                desktop_.AdmitGuestWindow();
            } else {
                services_.log.ConsoleLog("No editor could be started for " + settings->LayoutFile);
            }
        }
    }
    focusBox_();
}

void LockActions::LayoutTitleLine() {
    const auto settings = services_.settings.Get();
    // The layout mode is written as SLF only when it is exactly kLayoutModeSlf; every other mode
    // reads as HTML.
    services_.log.ConsoleLog("Current Layout's title is " +
                             LayoutTitle(services_.files, settings->LayoutFile) + " " +
                             (settings->LayoutMode == kLayoutModeSlf ? "(SLF)" : "(HTML)"));
}

void LockActions::NetworkClick() {
    // The permission asked for depends on the direction: a suspended network needs resume rights.
    // The same flag is then passed as `resume`.
    const bool suspended = session_.NetworkSuspended();
    if (!services_.authorizer.Authorize(suspended ? AuthAction::kResumeNetwork
                                                  : AuthAction::kSuspendNetwork)) {
        return;
    }
    session_.SetNetworkAccess(suspended);
}

void LockActions::ConsoleToggleClick() {
    if (!services_.authorizer.AuthorizeOrReport(AuthAction::kChangeConsoleMode,
                                                kConsoleModeRefused)) {
        return;
    }
    // The console page and the toggle button both take the new state, so they always agree.
    const bool console = !bar_.ConsoleShowing();
    bar_.ShowConsolePage(console);
    bar_.SetConsoleToggle(console);
}

void LockActions::HelpClick() {
    if (!services_.authorizer.AuthorizeOrReport(AuthAction::kViewHelpFile, kHelpFileRefused)) {
        return;
    }
    // The help index opens in the lock screen's browser, with the help strip shown over the form's
    // lower right.
    ShowHelpPage(helpIndexUrl_);
}

}  // namespace ostrel
