/*
 * Carries out the workstation lock's measures on an X11 desktop: grabbing the keyboard and
 * pointer, guarding how the cover windows are stacked, closing task manager windows, hiding
 * panels, switching the autorun settings, taking a logind inhibitor and toggling NetworkManager.
 * HoldInput or HookSystemKeys starts the grab, which a timer renews, and UnhookSystemKeys undoes
 * it all; GuardCover names the form window that takes the keys. A guest window may be admitted
 * above the lock; while it is, the grab is released and a timer waits for the window to appear and
 * later to vanish. Reporting a lost display relies on a file-scope pointer to the holding instance
 * and on a handler registered with atexit.
 */
#include "platform/linux/linux_lockdown.h"

#include <signal.h>
#include <unistd.h>

#include <QDBusConnection>

#include "core/workstation/lock/auto_minimize.h"
#include "core/workstation/lock/task_manager_windows.h"
#include "platform/linux/x11_connection.h"

namespace ostrel {

namespace {

// A grab another program lets go of is taken within this.
constexpr int kGrabRetryMs = 100;
constexpr int kGrabRenewMs = 1000;
constexpr int kAutoMinimizeMs = 1000;
// A guest window must come up within this, and is looked at this often.
constexpr int kGuestWaitMs = 15000;
constexpr int kGuestCheckMs = 250;

MeasureOutcome OutcomeOf(const std::optional<std::string>& failure) {
    return failure ? MeasureOutcome::NotDone(*failure) : MeasureOutcome::Done();
}

// The policies the lock switches, and whether this desktop has a counterpart.
struct Policy {
    const char* name;
    bool system;  // under the System key (traced as a ChangeSysPolicy)
    // A description of what stands in for the policy on this desktop, or null when nothing does.
    const char* linuxCounterpart;
};
constexpr Policy kPolicies[] = {
    {"DisableTaskMgr", true, "task managers are closed while locked"},
    {"DisableLockWorkstation", true, nullptr},
    {"DisableChangePassword", true, nullptr},
    {"NoLogoff", false, nullptr},
    {"NoClose", false, "logind inhibitor"},
};

// The session holding the input, for the exit the toolkit takes when the display connection
// breaks.
LinuxLockdown* holdingLockdown = nullptr;

}  // namespace

void LinuxLockdown::ReportLostDisplay() {
    xcb_connection_t* connection = QtX11Connection();
    // Runs at process exit and writes only when a lock is holding input and the X connection
    // carries an error, so an ordinary exit leaves no line.
    if (holdingLockdown == nullptr || connection == nullptr ||
        xcb_connection_has_error(connection) == 0) {
        return;
    }
    holdingLockdown->log_.WriteLog(
        "Display connection lost while locked; the lock resumes at the next start");
}

LinuxLockdown::LinuxLockdown(EventLog& log, FileSystem& files, std::atomic<bool>& coverStands)
    : log_(log),
      files_(files),
      coverStands_(coverStands),
      windows_(QtX11Connection()),
      panels_(windows_, files),
      network_(QDBusConnection::systemBus()),
      logind_(QDBusConnection::systemBus()),
      restacker_([this] { Restack(); }, [this](const std::string& text) { log_.DebugLog(text); },
                 [this](xcb_window_t window) { GuestMapped(window); }),
      coverGuard_({[this] { Restack(); },
                   [this](std::uint64_t id) {
                       if (handlers_.recreate) handlers_.recreate(id);
                   },
                   [this](const std::string& text) { log_.WriteLog(text); },
                   [this](bool standing) { coverStands_ = standing; }}),
      syntheticInput_(
          [this] { log_.WriteLog("Keys or clicks sent by another program ignored while locked"); },
          [this](const void* message) { return grab_.IsOwnForward(message); }) {
    // The grab timer gets its interval from each RenewGrab: kGrabRetryMs until the hold is
    // complete, then kGrabRenewMs.
    connect(&grabTimer_, &QTimer::timeout, this, &LinuxLockdown::RenewGrab);
    guestTimer_.setInterval(kGuestCheckMs);
    connect(&guestTimer_, &QTimer::timeout, this, &LinuxLockdown::CheckGuest);
    autoMinimizeTimer_.setInterval(kAutoMinimizeMs);
    connect(&autoMinimizeTimer_, &QTimer::timeout, this, &LinuxLockdown::AutoMinimize);
    connect(&taskManagerTimer_, &QTimer::timeout, this, [this] {
        for (xcb_window_t window : CloseTaskManagerWindows()) {
            log_.DebugLog("(TMTimer) Closed taskmanger handle: " + std::to_string(window));
        }
    });
}

LinuxLockdown::~LinuxLockdown() {
    if (holdingLockdown == this) holdingLockdown = nullptr;
    // Leaves the shared flag saying the cover stands, as UnhookSystemKeys does.
    coverStands_ = true;
}

void LinuxLockdown::Restack() {
    if (handlers_.restack) handlers_.restack();
    coverGuard_.StackBackdrop();
}

void LinuxLockdown::AdmitGuestWindow() {
    if (!holding_) return;
    // The guest starts as admitted with no top-level window; GuestMapped fills that in when the
    // restacker reports a newly mapped window.
    guest_ = {true};
    guestWait_.start();
    guestTimer_.start();
    // The guest takes the keys; the lock's keyboard and pointer are its again when it closes.
    grabTimer_.stop();
    grab_.Release();
    log_.DebugLog("Guest window awaited above the lock");
}

void LinuxLockdown::GuestMapped(xcb_window_t topLevel) {
    // Only the first window mapped after an admission becomes the guest. Later windows, and any
    // window mapped outside an admission, are ignored.
    if (!guest_.admitted || guest_.topLevel != XCB_NONE) return;
    guest_.topLevel = topLevel;
    guest_.client = windows_.ClientOf(topLevel);
    windows_.KeepAbove(guest_.client);
    // The cover guard lets this one top-level window stay above the cover without restacking over
    // it.
    coverGuard_.AllowAbove(topLevel);
    windows_.Activate(guest_.client);
    log_.WriteLog("Window above the lock while it is open: " + windows_.Title(guest_.client));
}

bool LinuxLockdown::KeepGuestAbove() {
    if (guest_.topLevel == XCB_NONE || formWindow_ == XCB_NONE) return false;
    // The window manager keeps the guest above its other windows; the form, kept out of the
    // window manager's hands, goes right below it.
    windows_.StackBelow(formWindow_, guest_.topLevel);
    return true;
}

void LinuxLockdown::CheckGuest() {
    const bool awaited = guest_.topLevel == XCB_NONE;
    // While the guest is awaited, this waits until kGuestWaitMs have passed since admission; once
    // the window is found, the guest stays while its top-level window is viewable. For example,
    // with checks every 250 ms and a window that never maps, about 60 checks pass before EndGuest.
    if (awaited ? guestWait_.elapsed() < kGuestWaitMs : windows_.Viewable(guest_.topLevel)) return;
    if (awaited) log_.DebugLog("No guest window came up");
    EndGuest();
}

void LinuxLockdown::EndGuest() {
    const bool wasAdmitted = guest_.admitted;
    // The guest is reset before the early return, so a call with no guest still clears the cover's
    // exception. The grab and restacking resume only when a guest had been admitted and input is
    // still held.
    guest_ = {};
    guestTimer_.stop();
    coverGuard_.AllowAbove(XCB_NONE);
    if (!wasAdmitted || !holding_) return;
    RenewGrab();
    grabTimer_.start();
    Restack();
}

void LinuxLockdown::MinimizeAll() {
    log_.DebugLog("MinimizeAll: showing the desktop");
    windows_.ShowDesktop();
}

MeasureOutcome LinuxLockdown::HideTaskBar() {
    if (!windows_.HasDisplay()) return MeasureOutcome::NotDone("no X display");
    // Panels are found in the window manager's list; without one none can be found.
    if (!windows_.HasClientList()) {
        return MeasureOutcome::NotDone("no window manager lists the desktop's windows");
    }
    // The hidden panels are recorded at RecordPath. A failed write is only logged, and the measure
    // still counts as done.
    const DesktopPanels::Hidden hidden = panels_.Hide();
    log_.DebugLog("HideTaskBar: " + std::to_string(hidden.count) + " panels hidden");
    if (!hidden.kept) {
        log_.DebugLog("HideTaskBar: the hidden panels could not be kept in " +
                      panels_.RecordPath());
    }
    return MeasureOutcome::Done();
}

MeasureOutcome LinuxLockdown::ShowTaskBar() {
    // Kept for a session that can reach the display.
    return panels_.ShowAgain() ? MeasureOutcome::Done() : MeasureOutcome::NotDone("no X display");
}

int LinuxLockdown::GetGlobalAutoRunSetting() {
    const std::optional<bool> open = autorun_.AutomountOpen();
    if (!open) {
        log_.DebugLog("AutoRun: the desktop keeps no media auto-open setting");
        // kGlobalAutoRunAbsent reports a setting the desktop does not keep, kept apart from any
        // value mapped from the desktop.
        return kGlobalAutoRunAbsent;
    }
    return GlobalAutoRunFromAutomountOpen(*open);
}

MeasureOutcome LinuxLockdown::SetGlobalAutoRunSetting(int value) {
    return OutcomeOf(autorun_.SetAutomountOpen(AutomountOpenFromGlobalAutoRun(value)));
}

int LinuxLockdown::GetDisableAutoPlaySetting() {
    const std::optional<bool> never = autorun_.AutorunNever();
    // Absent when the desktop keeps no such setting; otherwise 1 for never autorun and 0 for the
    // opposite. Any nonzero value set counts as never.
    if (!never) return kDisableAutoPlayAbsent;
    return *never ? 1 : 0;
}

MeasureOutcome LinuxLockdown::SetDisableAutoPlaySetting(int value) {
    return OutcomeOf(autorun_.SetAutorunNever(value != 0));
}

MeasureOutcome LinuxLockdown::SetSessionPolicies(bool functionsOn) {
    log_.DebugLog(std::string("changeNTlock: Locked = ") + (functionsOn ? "true" : "false"));
    // The policies are only traced here; the loop changes nothing, and the real counterparts are
    // applied below.
    for (const Policy& policy : kPolicies) {
        if (policy.system) {
            log_.DebugLog(std::string("ChangeSysPolicy(") + policy.name +
                          ") -> turnOn=" + (functionsOn ? "-1" : "0"));
        }
        log_.DebugLog(std::string(policy.name) + ": " +
                      (policy.linuxCounterpart != nullptr ? policy.linuxCounterpart
                                                          : "no counterpart on this desktop"));
    }
    // Turning functions back on stops the task manager closer and forgets the windows already
    // asked to close, so a later lock starts with fresh requests.
    if (functionsOn) {
        taskManagerTimer_.stop();
        askedToClose_.clear();
        logind_.ReleaseInhibitor();
        return MeasureOutcome::Done();
    }
    return OutcomeOf(logind_.Inhibit());
}

std::vector<xcb_window_t> LinuxLockdown::CloseTaskManagerWindows() {
    std::vector<xcb_window_t> found;
    // Rebuilt on every scan, so a pair whose window is gone is forgotten, and a window still open
    // is killed only on the scan after it was first asked to close.
    std::set<OwnedWindow> stillAsked;
    for (xcb_window_t window : windows_.ClientWindows()) {
        if (!IsTaskManagerWindow(windows_.Title(window), windows_.ClassName(window))) continue;
        found.push_back(window);
        // The X server hands a closed window's id to the next program: the pair tells them apart.
        const std::optional<pid_t> pid = windows_.Pid(window);
        // A window with no known pid is keyed with 0; asked twice, it is never killed, because the
        // kill below needs a pid.
        const OwnedWindow owned{window, pid.value_or(0)};
        stillAsked.insert(owned);
        if (!askedToClose_.contains(owned)) {
            windows_.Close(window);
            continue;
        }
        // Asked at the last scan and still there: its program goes.
        if (pid && *pid != getpid()) {
            log_.DebugLog("Task manager " + std::to_string(window) + " did not close: process " +
                          std::to_string(*pid) + " ended");
            kill(*pid, SIGTERM);
        }
    }
    askedToClose_ = std::move(stillAsked);
    return found;
}

void LinuxLockdown::CloseTaskManagers() {
    const std::vector<xcb_window_t> found = CloseTaskManagerWindows();
    // Logs only the first window found, or 0 when none was found.
    log_.DebugLog("taskmanger handle: " + std::to_string(found.empty() ? 0 : found.front()));
}

void LinuxLockdown::SetTaskManagerCloser(bool on, int intervalMs) {
    // A zero or negative interval counts as off.
    if (!on || intervalMs <= 0) {
        taskManagerTimer_.stop();
        return;
    }
    taskManagerTimer_.start(intervalMs);
}

void LinuxLockdown::SetAutoMinimize(bool on) {
    if (on) {
        autoMinimizeTimer_.start();
    } else {
        autoMinimizeTimer_.stop();
    }
}

void LinuxLockdown::AutoMinimize() {
    // Nothing while the lock (or one of its dialogs) has the keyboard.
    if (IsOwnX11Window(windows_.InputFocus())) return;
    const xcb_window_t foreground = windows_.ActiveWindow();
    if (foreground == XCB_NONE) return;
    const std::string title = AutoMinimizeTitle(windows_.Title(foreground));
    // Only titles that AutoMinimizeHides selects are lowered. Restack follows so the cover and
    // backdrop are stacked again after the window drops.
    if (!AutoMinimizeHides(title)) return;
    log_.WriteLog("The AutoMinimize feature hid this window: " + title);
    log_.DebugLog("The AutoMinimize feature hid this window: " + title);
    windows_.Lower(foreground);
    Restack();
    log_.DebugLog("AutoMinimize: \"" + title + "\"", "\r");
    const xcb_window_t now = windows_.ActiveWindow();
    log_.DebugLog("TopWin HideWindows2: " +
                  (now == XCB_NONE ? std::string() : windows_.Title(now)));
}

void LinuxLockdown::HoldInput() {
    if (holding_) return;
    holding_ = true;
    // The toolkit ends the process with an error when the display goes; the record of the
    // locked session stays, so the supervisor's next start locks again.
    static const bool reportsLostDisplay = std::atexit(&LinuxLockdown::ReportLostDisplay) == 0;
    if (reportsLostDisplay) holdingLockdown = this;
    syntheticInput_.Start();
    RenewGrab();
    grabTimer_.start();
}

void LinuxLockdown::GuardCover(const std::vector<CoverWindow>& windows) {
    if (!holding_) return;
    // The first cover window is the form: it takes the keys and sits just below a guest. An empty
    // list clears it.
    formWindow_ = windows.empty() ? XCB_NONE : static_cast<xcb_window_t>(windows.front().id);
    grab_.SetKeyWindow(formWindow_);
    coverGuard_.Guard(windows);
}

void LinuxLockdown::HookSystemKeys() {
    HoldInput();
    restacker_.Start();
}

void LinuxLockdown::UnhookSystemKeys() {
    // holding_ is cleared before EndGuest, so ending a guest here does not grab input again.
    holding_ = false;
    EndGuest();
    if (holdingLockdown == this) holdingLockdown = nullptr;
    autoMinimizeTimer_.stop();
    restacker_.Stop();
    syntheticInput_.Stop();
    coverGuard_.Guard({});
    coverStands_ = true;
    grabTimer_.stop();
    grab_.SetKeyWindow(XCB_NONE);
    grab_.Release();
}

void LinuxLockdown::RenewGrab() {
    const X11InputGrab::Results results = grab_.Grab();
    const InputHold::Change change = hold_.Update(results.keyboard, results.pointer);
    if (change.logLine) log_.WriteLog(*change.logLine);
    if (change.keyboardHeld && handlers_.keyboardHeld) handlers_.keyboardHeld(*change.keyboardHeld);
    // The grab is retried every 100 ms until InputHold reports it held, and renewed every second
    // after that.
    grabTimer_.setInterval(hold_.Held() ? kGrabRenewMs : kGrabRetryMs);
}

MeasureOutcome LinuxLockdown::SetNetworkAccess(bool resume) {
    log_.DebugLog(std::string("DOS cmd : NetworkManager Enable(") + (resume ? "true" : "false") +
                  ")");
    return OutcomeOf(network_.Enable(resume));
}

MeasureOutcome LinuxLockdown::LockWorkStation() {
    log_.DebugLog("LockWorkStation");
    return OutcomeOf(logind_.LockSession());
}

void LinuxLockdown::DeleteFile(const std::string& path) {
    files_.DeleteFile(path);
}

}  // namespace ostrel
