#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "common/authorization.h"
#include "common/event_log.h"
#include "common/security_event_reporter.h"
#include "common/settings_store.h"
#include "common/user_list.h"
#include "platform/folder_listing.h"
#include "platform/power_control.h"
#include "workstation/lock/command_slot.h"
#include "workstation/lock/help_strip.h"
#include "workstation/lock/lock_cover.h"
#include "workstation/lock/lock_desktop.h"
#include "workstation/lock/lock_keys.h"
#include "workstation/lock/lock_menu.h"
#include "workstation/lock/lock_session.h"
#include "workstation/lock/lock_shortcuts.h"
#include "workstation/lock/ostrel_bar.h"
#include "workstation/lock/slf_plugins.h"
#include "workstation/lock/slf_renderer.h"
#include "workstation/messages/away_presets.h"
#include "workstation/messages/message_list.h"
#include "workstation/messages/pending_remote_message.h"
#include "workstation/remote/last_remote_user.h"

class QLabel;

namespace ostrel {

// What the lock form is given by the tray controller that creates it.
struct LockFormServices {
    EventLog& log;
    OstrelSettingsStore& settings;
    UserList& users;
    const Clock& clock;
    FileSystem& files;
    const FolderListing& folders;
    Dialogs& dialogs;
    const Authenticator& authenticator;
    Authorizer& authorizer;
    const SecurityEventReporter& reporter;
    ProcessLauncher& launcher;
    LockDesktopFactory& lockDesktops;
    PowerControl& power;
    TrayLink& tray;
    AwayPresets& awayPresets;
    PendingRemoteMessage& pendingMessage;
    const LastRemoteUser& lastRemoteUser;
};

// The full-screen lock form of one lock session. Covers the first monitor (blackout forms cover
// the others), holds the keyboard and pointer while locked, and takes every request through its
// command slot on the GUI thread.
class LockForm : public QWidget, public LockFormView, public CommandHandler {
    Q_OBJECT
public:
    LockForm(LockFormServices services, SessionStart start);
    ~LockForm() override;

    // Runs the session's start-up; call once, after construction.
    void Startup();
    // Any thread.
    void PostCommand(const std::string& word);
    LockSession& Session() { return *session_; }
    bool InputHeld() const { return lockdown_->InputHeld(); }

    // LockFormView
    void PrepareScreen(const TOstrelSettings& settings) override;
    void ShowNetworkState(bool suspended) override;
    void CoverScreens() override;
    void FillMenus() override;
    void ShowLayout(const TOstrelSettings& settings) override;
    void Navigate(const std::string& url) override;
    void CollectAwayMessage() override;
    bool SetUpMasterPassword() override;
    void PlaceWindows(const TOstrelSettings& settings) override;
    void ShowLockScreen(const std::string& menuCaption) override;
    void ReadyBar(bool consoleShowing) override;
    void ShowReady(const std::string& miniBrowserUrl) override;
    bool HasPlugins() override;
    void FocusForm() override;
    void ShowLockState(bool locked) override;
    void ConsoleAppend(const std::string& text) override;
    void StopCommands() override { nextCommandTimer_.stop(); }
    void StopPlugins() override;
    bool HasMessages() override { return messages_.Count() > 0; }
    void ShowMessages() override;
    void ReleaseScreens() override;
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
    void UnlockExitClick();
    void BringToForeground();

    // Stores a note and shows the new count.
    void AddMessage(const std::string& from, const std::string& subject, const std::string& body);
    // The leave-a-note dialog; true when a note was stored.
    bool LeaveAMessage();
    const TMessageList& Messages() const { return messages_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class ConsoleMirror;

    void RunNextCommand();
    void ExitOKClick();
    LockMenuItems MenuItems();
    void ChangeLayout(const std::string& path);
    // Runs the away-message picker and shows the message it chose.
    void RunAwayPicker(bool countdown);
    void ShowMessageCount();
    void UpdateClocks();
    void RunShortcut(LockShortcut shortcut);

    // Hidden menu and pop-up menu items.
    void DeployOptions();
    void Refresh();
    void EditLayoutCode();
    void LayoutTitleLine();
    void MonitorOff();
    void Sleep(AuthAction action);
    void GoToUrl();
    void ShowUrl();
    // The modal input box of the lock screen; nothing when cancelled.
    std::optional<QString> AskText(const QString& prompt, const QString& text);
    // Locks now and ends a running re-lock countdown.
    void LockNow();

    // Ostrel bar buttons.
    void MinimizeBar();
    void NetworkClick();
    void ConsoleToggleClick();
    void HelpClick();
    void HelpBack();
    std::string HelpIndexUrl() const;

    LockFormServices services_;
    const SessionStart start_;
    std::unique_ptr<LockDesktop> lockdown_;
    PluginHost plugins_;
    std::unique_ptr<LockSession> session_;

    QWidget* layoutPanel_;
    OstrelBar* bar_;
    HelpStrip* helpStrip_;
    std::unique_ptr<SlfRenderer> renderer_;
    std::unique_ptr<ConsoleMirror> consoleMirror_;
    std::unique_ptr<LockCover> cover_;
    std::unique_ptr<LockKeys> keys_;
    std::unique_ptr<LockMenu> menu_;
    // The addresses the lock screen's browser has shown, the current one last.
    std::vector<std::string> browserHistory_;
    TMessageList messages_;

    QTimer nextCommandTimer_;
    QTimer menuTimer_;
    QTimer clockTimer_;
    QTimer relockTimer_;
    int lockCountdown_ = 0;
    bool htmlFallback_ = false;
    bool unlockExitAsking_ = false;
};

}  // namespace ostrel
