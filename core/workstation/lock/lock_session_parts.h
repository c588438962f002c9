#pragma once

#include <optional>
#include <string>

#include "core/common/ostrel_settings.h"
#include "core/workstation/lock/lock_measure.h"
#include "core/workstation/lock/lock_state_file.h"

namespace ostrel {

// What the lock session asks of its form at each step of its sequence; the form decides which
// windows and widgets that takes. A question opens its dialog and returns; the form passes the
// answer to the session when the dialog closes. The Qt lock form implements it; tests record the
// calls.
class LockFormView {
public:
    virtual ~LockFormView() = default;

    // A fresh screen: blank browser, zeroed right-click gesture, remembered cursor position, the
    // bar's status labels cleared, its console page and system panel as the settings say.
    virtual void PrepareScreen(const TOstrelSettings& settings) = 0;
    // The network button shows the network suspended or normal.
    virtual void ShowNetworkState(bool suspended) = 0;
    // The bar laid out, the form over the first monitor and a blackout form over each other one,
    // kept on top.
    virtual void CoverScreens() = 0;
    // Screen-saver and Layouts menus.
    virtual void FillMenus() = 0;
    // Bar colour and console font, the layout, clock labels, the Layouts menu tick.
    virtual void ShowLayout(const TOstrelSettings& settings) = 0;
    virtual void Navigate(const std::string& url) = 0;
    // Opens the away-message picker with its countdown; once it closes, the chosen message is
    // the session's and `LockSession::AwayMessageCollected` follows.
    virtual void CollectAwayMessage() = 0;
    // Brings the form forward and opens the first-run master-password dialog; once it closes,
    // `LockSession::MasterPasswordSetUp` follows, told whether its Exit button was used.
    virtual void SetUpMasterPassword() = 0;
    // Closes the open start-up question without an answer.
    virtual void WithdrawQuestion() = 0;
    // Start-up is over: the lock is ready, or the session ended before it was.
    virtual void StartupFinished() = 0;
    // The bar laid out and the lock's windows raised above all others; the bar hidden or
    // collapsed where the settings say so.
    virtual void PlaceWindows(const TOstrelSettings& settings) = 0;
    // The form in the foreground, its menu titled, its clocks running.
    virtual void ShowLockScreen(const std::string& menuCaption) = 0;
    // The bar ready for use: the console toggle for the page that shows, the menu button enabled.
    virtual void ReadyBar(bool consoleShowing) = 0;
    // The mini-browser opened on the page, then the credentials take the focus.
    virtual void ShowReady(const std::string& miniBrowserUrl) = 0;
    virtual bool HasPlugins() = 0;
    // The form itself takes the focus, for the plugins of the layout.
    virtual void FocusForm() = 0;
    // The locked glyph; once unlocked, the re-lock countdown runs.
    virtual void ShowLockState(bool locked) = 0;
    // Appends to the last line of the form's console.
    virtual void ConsoleAppend(const std::string& text) = 0;
    // A command word posted earlier is not run any more.
    virtual void StopCommands() = 0;
    virtual void StopPlugins() = 0;
    virtual bool HasMessages() = 0;
    // Opens the message reader; once it closes, `LockSession::MessagesClosed` follows.
    virtual void ShowMessages() = 0;
    // The blackout forms go.
    virtual void ReleaseScreens() = 0;
    // The lock's own idle detector goes, and with it its change lines.
    virtual void FreeIdleDetector() = 0;
    // The controls the layout created go.
    virtual void FreeLayout() = 0;
    virtual void Repaint() = 0;
};

// The autorun values read when the desktop keeps none.
constexpr int kGlobalAutoRunAbsent = 149;
constexpr int kDisableAutoPlayAbsent = 0;

// The desktop-wide measures of a lock; the platform implements them. A measure that changes the
// desktop says whether it took effect.
class LockdownDesktop {
public:
    virtual ~LockdownDesktop() = default;
    virtual void MinimizeAll() = 0;
    // Hides the desktop's panels, or shows the ones hidden.
    virtual MeasureOutcome HideTaskBar() = 0;
    virtual MeasureOutcome ShowTaskBar() = 0;
    virtual int GetGlobalAutoRunSetting() = 0;
    virtual MeasureOutcome SetGlobalAutoRunSetting(int value) = 0;
    virtual int GetDisableAutoPlaySetting() = 0;
    virtual MeasureOutcome SetDisableAutoPlaySetting(int value) = 0;
    // Switches the desktop's task manager, workstation lock, password change, log-off and
    // shut-down functions off (false) or back on (true). The outcome is that of holding back
    // shut-down and the power keys; switching back on always takes effect.
    virtual MeasureOutcome SetSessionPolicies(bool functionsOn) = 0;
    // Closes running task managers.
    virtual void CloseTaskManagers() = 0;
    // Closes task managers every `intervalMs` while on (`TaskMgrTimer`); an interval of 0 never
    // fires. It stops when the session's policies are switched back on.
    virtual void SetTaskManagerCloser(bool on, int intervalMs) = 0;
    // AutoMinimize once a second while on: the foreground window of another program goes to the
    // bottom of the stack. It stops when the keys are given back.
    virtual void SetAutoMinimize(bool on) = 0;
    // Takes the keyboard and pointer for the lock, or gives them back.
    virtual void HookSystemKeys() = 0;
    virtual void UnhookSystemKeys() = 0;
    virtual MeasureOutcome SetNetworkAccess(bool resume) = 0;
    // Asks the desktop to lock its own session.
    virtual MeasureOutcome LockWorkStation() = 0;
    virtual void DeleteFile(const std::string& path) = 0;
};

// The tray controller as the lock session sees it.
class TrayLink {
public:
    virtual ~TrayLink() = default;
    virtual void ActivateUdpClient() = 0;
    // Registers the lock combination again from the settings in force.
    virtual void RegisterHotKey() = 0;
    virtual void SetLockScreenUp(bool up) = 0;
    virtual void SetCanCloseOstrel(bool canClose) = 0;
    // Saves the settings, closes and forgets the lock form and returns to the tray.
    virtual void CloseMainForm() = 0;
    virtual void HideControllerForm() = 0;
    // Records the program's location and start-up entries; false when that failed.
    virtual bool WriteStartupData() = 0;
    virtual void StartRestartProgram() = 0;
    virtual void TerminateProcess() = 0;
    // The record of a locked session whose agent died before its `Shutdown`, if there is one.
    virtual std::optional<LockedSessionRecord> LostSession() = 0;
    // Keeps the record of the locked session where a restarted agent finds it, or drops it.
    virtual void RecordLockedSession(const LockedSessionRecord& record) = 0;
    virtual void ClearLockedSession() = 0;
};

// What the process was started with, as the lock session needs it.
struct SessionStart {
    std::string commandLineText;
    std::string gotoUrl;
    std::string startReason;
    std::string userName;
    std::string programFolder;
    std::string ownFilesFolder;  // what the program writes for itself (SystemInfo::OwnFilesFolder)
    bool isAdmin = false;
    bool noPrompt = false;
    bool runOnce = false;      // -ro
    bool killOnClose = false;  // -killonclose
};

}  // namespace ostrel
