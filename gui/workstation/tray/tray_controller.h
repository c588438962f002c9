#pragma once

#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/platform/instance_channel.h"
#include "core/platform/window_order.h"
#include "core/workstation/process/command_line.h"
#include "core/workstation/process/instance_message_hook.h"
#include "core/workstation/process/tray_menu_targets.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/tray/computer_info_events.h"
#include "gui/workstation/tray/lock_launcher.h"
#include "gui/workstation/tray/tray_balloons.h"
#include "gui/workstation/tray/tray_console.h"
#include "gui/workstation/tray/tray_dialogs.h"
#include "gui/workstation/tray/tray_hot_key.h"
#include "gui/workstation/tray/tray_idle_watch.h"
#include "gui/workstation/tray/tray_menu.h"
#include "gui/workstation/tray/tray_usb_key.h"

namespace ostrel {

// The remote-control endpoint's ports, each opened at its step of the controller's start.
struct TrayServerStarts {
    std::function<void()> http;
    std::function<void()> udp;
};

// The tray controller: the agent's main form, hidden for the life of the process, with its icon
// in the notification area. It prepares what the process needs and decides when the lock screen
// comes up: on the hot key, from the tray menu, after idle time, on an instance message or at
// start; it takes control back when the lock session ends. Its rooms: the console window
// (TrayConsole), the icon's balloons (TrayBalloons), the idle watch (TrayIdleWatch), the hot key
// (TrayHotKey), the menu (TrayMenu) and the removable drives (TrayUsbKey).
class TrayController : public QWidget, public InstanceMessageTarget {
    Q_OBJECT

public:
    static constexpr int kLaunchDelayMs = 10;
    static constexpr int kReturnDelayMs = 500;

    // Prepares the folders, the settings and the user list; Start does the rest.
    TrayController(AgentEnvironment& environment, InstanceChannel& channel,
                   std::string commandLineText);
    ~TrayController() override;

    // The rest of the start, in order: the HTTP port, the hot key, the tray or a lock at once,
    // the discovery port, the first sample of the processors' load. Once.
    void Start(TrayServerStarts servers = {});

    const std::string& CommandLineText() const { return commandLineText_; }
    const CommandLineSwitches& Switches() const { return switches_; }
    const std::string& GotoUrl() const { return gotoUrl_; }
    const std::string& StartReason() const { return startReason_; }
    // Clock tick of the latest launch, 0 before the first. Any thread.
    std::int64_t LockStartTick() const { return lockStartTick_; }
    std::int64_t CreatedTick() const { return createdTick_; }
    // The locked flag: from the launch until the session ends. Any thread.
    bool LockScreenUp() const { return lockScreenUp_; }
    // The idle times as the idle watch reads them; 0 before the watch exists.
    std::uint32_t SystemIdleMs() { return idleWatch_ ? idleWatch_->SystemIdleMs() : 0; }
    std::uint32_t ApplicationIdleMs() { return idleWatch_ ? idleWatch_->ApplicationIdleMs() : 0; }
    bool CanCloseOstrel() const { return canCloseOstrel_; }
    bool BalloonShown() const { return balloons_ != nullptr && balloons_->Shown(); }
    // The icon is in the notification area.
    bool TrayShown() const;
    LockLauncher& Launcher() { return *launcher_; }
    TrayUsbKey& UsbKey() { return *usbKey_; }
    void SetDialogs(TrayDialogs dialogs) { dialogs_ = std::move(dialogs); }

    // The lock session's side.
    void SetLockScreenUp(bool up) { lockScreenUp_ = up; }
    void SetCanCloseOstrel(bool canClose) { canCloseOstrel_ = canClose; }
    // Saves the settings, closes and forgets the lock form, and returns to the tray.
    void CloseLockForm();

    // Posts the command word to the lock form while its session runs.
    void PostToLockForm(const std::string& word);
    // A balloon of the tray icon with the information icon.
    void ShowBalloonHint(const std::string& title, const std::string& text, int timeoutMs);

    // Registers the hot key of the settings, again when it is registered already.
    void RegisterHotKey();
    // "Ctrl + Alt + S": the hot key as the tray shows it.
    std::string HotKeyText() const;

    // InstanceMessageTarget
    bool LockFormExists() const override;
    void StartLockScreen() override;
    void SetCommandLineText(const std::string& text) override;
    void BringToFront() override;
    void TerminateRequested() override;

    // Ends the process; a running session ends first, in order.
    void Terminate();

    // A message from another instance of the agent.
    void HandleMessage(const InstanceMessage& message);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadCommandLine();
    void Halt();
    void StartInTrayOrLocked();
    TrayMenuItems MenuItems();

    void LaunchUnlessUp();
    // Brings the lock up; once its start-up is over, the lock form takes the focus and
    // `afterStartup` runs.
    void Launch(std::function<void()> afterStartup = {});
    void LaunchWhenIdle();
    void FocusLockForm();
    void SettleInTray();
    void TerminateLockSession();
    void HotKeyPressed();
    void PowerEvent(int event);
    void DisplayChanged();
    void SessionEnding();
    // Ends the process, not a locked session (recorded for the next start to lock again); false
    // when no session is locked.
    bool EndKeepingLock();
    void LaunchClick();
    void OptionsApplied();
    void TraceTopWindow(const std::string& prefix);
    TrayFolders Folders() const;

    AgentEnvironment& environment_;
    InstanceChannel& channel_;
    std::string commandLineText_;
    CommandLineSwitches switches_;
    std::string gotoUrl_;
    std::string startReason_ = kStartReasonDefault;
    std::int64_t createdTick_ = 0;
    std::atomic<std::int64_t> lockStartTick_ = 0;
    std::atomic<bool> lockScreenUp_ = false;
    bool canCloseOstrel_ = false;
    TrayDialogs dialogs_;

    std::unique_ptr<TrayConsole> console_;
    std::unique_ptr<WindowOrder> windowOrder_;
    std::unique_ptr<TrayIdleWatch> idleWatch_;
    std::unique_ptr<TrayUsbKey> usbKey_;
    std::unique_ptr<LockLauncher> launcher_;
    std::unique_ptr<TrayHotKey> hotKey_;
    std::unique_ptr<TrayMenu> menu_;
    std::unique_ptr<TrayBalloons> balloons_;
    std::unique_ptr<ComputerInfoEvents> computerEvents_;

    QTimer launchTimer_;
    QTimer returnTimer_;
    QTimer quitTimer_;
};

}  // namespace ostrel
