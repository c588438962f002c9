#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "core/common/event_log.h"
#include "core/workstation/lock/lock_desktop.h"
#include "platform/linux/ewmh_windows.h"
#include "platform/linux/logind_session.h"
#include "platform/linux/media_autorun_setting.h"
#include "platform/linux/network_manager_switch.h"
#include "platform/linux/window_restacker.h"
#include "platform/linux/x11_input_grab.h"

namespace ostrel {

// The lock's desktop-wide measures on a Linux desktop. The keyboard and pointer are held by X
// grabs on the lock window, retried until held and renewed every second, so the lock never
// stands without them unnoticed; windows that come up above the lock are pushed below it. Other
// windows are found through the window manager (EWMH), the network is switched through
// NetworkManager, shut-down is held back by a logind inhibitor and the media auto-open setting
// is the desktop's own. A measure the desktop cannot take is traced and left.
class LinuxLockdown : public QObject, public LockDesktop {
    Q_OBJECT
public:
    LinuxLockdown(EventLog& log, FileSystem& files);

    void SetLockWindow(std::uint64_t windowId) override { window_ = windowId; }
    void SetRestack(std::function<void()> restack) override { restack_ = std::move(restack); }
    bool InputHeld() const override { return grab_.Held(); }

    void MinimizeAll() override;
    MeasureOutcome HideTaskBar() override;
    MeasureOutcome ShowTaskBar() override;
    int GetGlobalAutoRunSetting() override;
    MeasureOutcome SetGlobalAutoRunSetting(int value) override;
    int GetDisableAutoPlaySetting() override;
    MeasureOutcome SetDisableAutoPlaySetting(int value) override;
    MeasureOutcome SetSessionPolicies(bool functionsOn) override;
    void CloseTaskManagers() override;
    void SetTaskManagerCloser(bool on, int intervalMs) override;
    void SetAutoMinimize(bool on) override;
    void HookSystemKeys() override;
    void UnhookSystemKeys() override;
    MeasureOutcome SetNetworkAccess(bool resume) override;
    MeasureOutcome LockWorkStation() override;
    void DeleteFile(const std::string& path) override;

private:
    void RenewGrab();
    void AutoMinimize();
    // Asks every task-manager window to close; one that was asked before and is still there
    // has its process ended. The windows found.
    std::vector<xcb_window_t> CloseTaskManagerWindows();
    // Panels hidden by this session or by one that ended without showing them again.
    std::string HiddenPanelsPath() const;
    std::set<xcb_window_t> HiddenPanels() const;

    EventLog& log_;
    FileSystem& files_;
    std::uint64_t window_ = 0;
    std::function<void()> restack_;
    X11InputGrab grab_;
    QTimer grabTimer_;
    QTimer taskManagerTimer_;
    QTimer autoMinimizeTimer_;
    EwmhWindows windows_;
    NetworkManagerSwitch network_;
    LogindSession logind_;
    MediaAutorunSetting autorun_;
    WindowRestacker restacker_;
    // Task-manager windows asked to close at the last scan, with their processes.
    using OwnedWindow = std::pair<xcb_window_t, pid_t>;
    std::set<OwnedWindow> askedToClose_;
    bool hooked_ = false;
    bool reportedLoss_ = false;
};

}  // namespace ostrel
