#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "core/common/event_log.h"
#include "core/workstation/lock/lock_desktop.h"
#include "platform/linux/desktop_panels.h"
#include "platform/linux/ewmh_windows.h"
#include "platform/linux/logind_session.h"
#include "platform/linux/media_autorun_setting.h"
#include "platform/linux/network_manager_switch.h"
#include "platform/linux/window_restacker.h"
#include "platform/linux/x11_cover_guard.h"
#include "platform/linux/x11_input_grab.h"
#include "platform/linux/x11_synthetic_input.h"

namespace ostrel {

// The lock's desktop-wide measures on a Linux desktop. The keyboard and pointer are held by X
// grabs taken before the cover is mapped, retried until held and renewed every second, so the
// lock never stands without them unnoticed; the cover is put back when another program takes it
// away, and windows that come up above the lock are pushed below it. Other
// windows are found through the window manager (EWMH), the network is switched through
// NetworkManager, shut-down is held back by a logind inhibitor and the media auto-open setting
// is the desktop's own. A measure the desktop cannot take is traced and left.
class LinuxLockdown : public QObject, public LockDesktop {
    Q_OBJECT
public:
    // `coverStands` is the process's flag for the status report.
    LinuxLockdown(EventLog& log, FileSystem& files, std::atomic<bool>& coverStands);
    ~LinuxLockdown() override;

    void SetHandlers(LockWindowHandlers handlers) override { handlers_ = std::move(handlers); }
    void HoldInput() override;
    void GuardCover(const std::vector<CoverWindow>& windows) override;
    bool InputHeld() const override { return hold_.Held(); }
    void AdmitGuestWindow() override;
    bool GuestAdmitted() const override { return guest_.admitted; }
    bool KeepGuestAbove() override;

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
    void Restack();
    void GuestMapped(xcb_window_t topLevel);
    // Ends the guest's stay once it has closed, or when none came up in time.
    void CheckGuest();
    void EndGuest();
    static void ReportLostDisplay();
    void AutoMinimize();
    // Asks every task-manager window to close; one that was asked before and is still there
    // has its process ended. The windows found.
    std::vector<xcb_window_t> CloseTaskManagerWindows();

    EventLog& log_;
    FileSystem& files_;
    std::atomic<bool>& coverStands_;
    LockWindowHandlers handlers_;
    X11InputGrab grab_;
    InputHold hold_;
    QTimer grabTimer_;
    QTimer taskManagerTimer_;
    QTimer autoMinimizeTimer_;
    EwmhWindows windows_;
    DesktopPanels panels_;
    NetworkManagerSwitch network_;
    LogindSession logind_;
    MediaAutorunSetting autorun_;
    WindowRestacker restacker_;
    X11CoverGuard coverGuard_;
    X11SyntheticInputFilter syntheticInput_;
    // Task-manager windows asked to close at the last scan, with their processes.
    using OwnedWindow = std::pair<xcb_window_t, pid_t>;
    std::set<OwnedWindow> askedToClose_;
    bool holding_ = false;
    xcb_window_t formWindow_ = XCB_NONE;
    struct Guest {
        bool admitted = false;
        xcb_window_t topLevel = XCB_NONE;  // XCB_NONE while awaited
        xcb_window_t client = XCB_NONE;
    } guest_;
    QTimer guestTimer_;
    QElapsedTimer guestWait_;
};

}  // namespace ostrel
