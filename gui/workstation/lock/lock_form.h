#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/workstation/lock/command_slot.h"
#include "core/workstation/lock/lock_shortcuts.h"
#include "core/workstation/lock/slf_plugins.h"
#include "gui/common/dialogs_over_lock.h"
#include "gui/workstation/console_mirror.h"
#include "gui/workstation/process/idle_detector_host.h"
#include "gui/workstation/lock/foreign_grab_warning.h"
#include "gui/workstation/lock/help_strip.h"
#include "gui/workstation/lock/lock_actions.h"
#include "gui/workstation/lock/lock_cover.h"
#include "gui/workstation/lock/lock_form_services.h"
#include "gui/workstation/lock/lock_html_page.h"
#include "gui/workstation/lock/lock_keys.h"
#include "gui/workstation/lock/lock_menu.h"
#include "gui/workstation/lock/lock_messages.h"
#include "gui/workstation/lock/lock_saver.h"
#include "gui/workstation/lock/lock_status_tick.h"
#include "gui/workstation/lock/lock_weather_map.h"
#include "gui/workstation/lock/ostrel_bar.h"
#include "gui/workstation/lock/slf_renderer.h"

namespace ostrel {

// The full-screen lock form of one lock session. Covers the first monitor (blackout forms cover
// the others), holds the keyboard and pointer while locked, and takes every request through its
// command slot on the GUI thread.
class LockForm : public QWidget, public LockFormView, public CommandHandler {
    Q_OBJECT
public:
    LockForm(LockFormServices services, SessionStart start);
    ~LockForm() override;

    // Runs the session's start-up; call once, after construction. `started` runs once start-up
    // is over: the lock ready, or the session ended before it was.
    void Startup(std::function<void()> started);
    // Any thread.
    void PostCommand(const std::string& word);
    LockSession& Session() { return *session_; }
    bool InputHeld() const { return lockdown_->InputHeld(); }
    // The screen saver run inside the lock (run a hack now, stop it, is one running).
    LockSaver& Saver() { return *saver_; }
    // The saver last picked from the ScreenSavers menu; empty until one is.
    const std::string& CurrentSaver() const { return currentSaver_; }

    // LockFormView
    void PrepareScreen(const TOstrelSettings& settings) override;
    void ShowNetworkState(bool suspended) override;
    void CoverScreens() override;
    void FillMenus() override;
    void ShowLayout(const TOstrelSettings& settings) override;
    void Navigate(const std::string& url) override;
    void CollectAwayMessage() override;
    void SetUpMasterPassword() override;
    void WithdrawQuestion() override;
    void StartupFinished() override;
    void PlaceWindows(const TOstrelSettings& settings) override;
    void ShowLockScreen(const std::string& menuCaption) override;
    void ReadyBar(bool consoleShowing) override;
    void ShowReady(const std::string& miniBrowserUrl) override;
    bool HasPlugins() override;
    void FocusForm() override;
    void ShowLockState(bool locked) override;
    void ConsoleAppend(const std::string& text) override;
    void StopCommands() override {
        nextCommandTimer_.stop();
        statusTick_->Stop();
    }
    void StopPlugins() override;
    bool HasMessages() override { return messages_->List().Count() > 0; }
    void ShowMessages() override;
    void ReleaseScreens() override;
    void FreeIdleDetector() override;
    void FreeLayout() override;
    void Repaint() override;

    // A display change: the monitors covered anew.
    void CoverScreensAgain();

    // CommandHandler
    void LeaveMessage() override;
    void RemoteMessage() override;
    void Options() override;
    void ReadMessages() override;
    void ChangeAwayMessage() override;
    void Logs() override;
    void Focus() override;
    void Shutdown() override;
    void Terminate() override;
    void BadPassword() override;

    void FocusBox();
    // Start-up's focusing: keys typed since the layout showed may have moved on to the password
    // box, so a credentials box that has the focus keeps it.
    void SettleFocus();
    void UnlockExitClick();
    void BringToForeground();

    // Stores a note and shows the new count.
    void AddMessage(const std::string& from, const std::string& subject, const std::string& body);
    const TMessageList& Messages() const { return messages_->List(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RunNextCommand();
    // Arms the dispatch tick for a word that waited while start-up ran.
    void RunWaitingCommand();
    void ExitOKClick();
    LockMenuItems MenuItems();
    void UpdateClocks();
    void RunShortcut(LockShortcut shortcut);
    // A ScreenSavers menu item: runs that saver and makes it the session's current one.
    void RunMenuSaver(const std::string& path);
    // The default saver a while after the layout is shown, when the settings ask for it.
    void RunStartupSaver();
    // The countdown under the credentials while the next unlock try has to wait.
    void ShowRetryWait();

    // Ostrel bar buttons.
    void MinimizeBar();
    // Either browser's context menu: suppressed, and counted for the menu gesture.
    void BrowserContextMenu();

    LockFormServices services_;
    const SessionStart start_;
    // The lock's dialogs stand above it from the first one (the first-run question) on.
    DialogsOverLock dialogsOverLock_{*this};
    std::unique_ptr<LockDesktop> lockdown_;
    // Logs the screen saver, session lock and power changes while the lock is up.
    std::unique_ptr<IdleDetectorHost> idleDetector_;
    PluginHost plugins_;
    std::unique_ptr<LockSession> session_;

    QWidget* layoutPanel_;
    OstrelBar* bar_;
    HelpStrip* helpStrip_;
    ForeignGrabWarning* grabWarning_;
    std::unique_ptr<SlfRenderer> renderer_;
    std::unique_ptr<ConsoleMirror> consoleMirror_;
    std::unique_ptr<LockCover> cover_;
    std::unique_ptr<LockKeys> keys_;
    std::unique_ptr<LockMenu> menu_;
    std::unique_ptr<LockActions> actions_;
    std::unique_ptr<LockMessages> messages_;
    std::unique_ptr<LockSaver> saver_;
    std::string currentSaver_;
    std::unique_ptr<LockHtmlPage> htmlPage_;
    std::unique_ptr<LockStatusTick> statusTick_;
    std::unique_ptr<LockWeatherMap> weatherMap_;

    QTimer nextCommandTimer_;
    QTimer menuTimer_;
    QTimer clockTimer_;
    QTimer retryWaitTimer_;
    QTimer startupSaverTimer_;
    bool htmlFallback_ = false;
    // The start-up question open, if any.
    QPointer<QDialog> question_;
    std::function<void()> started_;
    // One unlock-and-exit prompt at a time: the prompt runs modally, and a close request queued
    // before it opened is delivered inside it.
    bool unlockExitPromptOpen_ = false;
    bool badPasswordBoxShown_ = false;
};

}  // namespace ostrel
