/*
 * Holds the options dialog's fixed tables and answers lookups on them. The page table gives the
 * tree entries in order with their headings. The control table has one row per mapped control,
 * tying an object name, widget kind, caption or list items, range, step and optional desktop hint
 * to a settings field. The dialog reads both through spans, finds a row by object name and can
 * match the row's field to its key in the settings stores' table. The last helpers translate the
 * two update flags to and from one list index and decide the multi-user box after an unlock method
 * is picked.
 */
#include "core/workstation/admin/options_controls.h"

#include <algorithm>

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

using S = TOstrelSettings;
using K = OptionKind;

// Thirteen pages; the row order is the tree order, the first text the tree entry and the second
// the page heading.
constexpr OptionPage kPages[] = {
    {"General", "General Settings"},
    {"Security", "Security"},
    {"Accounts", "Accounts && Multi User Access"},
    {"Layouts", "Screen Layout"},
    {"Network", "Network"},
    {"Away Message", "Away Messages"},
    {"ScreenSavers", "ScreenSavers"},
    {"Logging", "Logging"},
    {"Notes", "Notes"},
    {"OstrelBar", "Ostrel Bar"},
    {"Remote Notify", "Remote Notification Options"},
    {"Advanced", "Advanced Settings"},
    {"Deployment", "Portability"},
};

// Twenty-six items, A to Z, one per line, so cboKey's index range 0..25 picks one letter: index 7
// is H.
constexpr const char* kLetters =
    "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM\nN\nO\nP\nQ\nR\nS\nT\nU\nV\nW\nX\nY\nZ";

// Rows left short take OptionControl's defaults: minimum and maximum 0, step 1, an empty hint, so
// most check boxes carry the range 0..0. Rows are grouped by page in tree order, and the Layouts,
// Remote Notify and Deployment pages have no rows here. A list's maximum matches its item count
// less one: four startup modes give 0..3.
const OptionControl kControls[] = {
    // General
    {"General", "cboStartupMode", K::kList,
     "Do Not Run Ostrel on Windows Startup\nRun on Windows Startup (Normal)\n"
     "Run on Windows Startup (Before Explorer)\nReserved",
     &S::StartupMode, 0, 3, 1,
     "Written as the desktop's autostart entries: Normal starts Ostrel at every log-in; Before "
     "Explorer starts it locked at the next log-in and the start helper at every log-in."},
    {"General", "edtUpdateServer", K::kText, "", &S::UpdateServer, 0, 0, 1,
     "The update check's server, \"http://host[:port]\"; empty: the check never calls out."},
    {"General", "chkIdleLock", K::kCheck, "Enable automatic lockdown after", &S::idleLock},
    {"General", "spinLockTime", K::kNumber, "", &S::lockTime, 10, 86400, 60},
    {"General", "chkCtrl", K::kCheck, "C&trl", &S::hkCtrl},
    {"General", "chkAlt", K::kCheck, "&Alt", &S::hkAlt},
    {"General", "chkShift", K::kCheck, "Shi&ft", &S::hkShift},
    {"General", "chkWindows", K::kCheck, "&Windows", &S::hkWin, 0, 0, 1,
     "The Super key (the key with the Windows logo)."},
    {"General", "cboKey", K::kList, kLetters, &S::hkHotKeyIndex, 0, 25, 1,
     "The hot key is grabbed on the X display with and without NumLock and CapsLock; a "
     "combination another program holds stays unregistered."},
    {"General", "hkHotkey", K::kHidden, "", &S::sHotKey},
    {"General", "chkHideStartupConsole", K::kCheck, "Do not show startup status console",
     &S::HideStartupConsole},
    // Security
    {"Security", "cboUnlockMechanism", K::kList,
     "Password\nUsername & Password\nKeypad\nUSB Drive / KeyFile", &S::unlockMode, 0, 3},
    {"Security", "chkPreventAutoPlay", K::kCheck, "Prevent CD/USB Auto Play", &S::PreventAutoPlay,
     0, 0, 1,
     "While locked, the desktop's media handling neither opens nor runs inserted media "
     "(GNOME: automount-open and autorun-never)."},
    {"Security", "chkAutoHide", K::kCheck, "Hide non-Ostrel and Popup windows", &S::autoHide, 0, 0,
     1, "While locked, the active window is lowered below the lock once a second."},
    {"Security", "chkStopTaskMgr", K::kCheck, "Stop Task Manager", &S::StopTaskMgr, 0, 0, 1,
     "While locked, system monitors (GNOME System Monitor, KSysGuard, xfce4-taskmanager and the "
     "like) are closed."},
    {"Security", "spinTaskMgrScanTime", K::kNumber, "", &S::TaskMgrScanTime, 0, 3000, 100},
    {"Security", "chkRequirePasswordToExit", K::kCheck, "Require Password to Exit Ostrel",
     &S::RequirePasswordToExit},
    {"Security", "chkUseWinLockStartup", K::kCheck, "Use Windows Lock on Startup",
     &S::UseWinLockStartup, 0, 0, 1, "Asks the desktop session to lock itself (logind) as well."},
    {"Security", "chkOnlyAdminCanUnlockMaster", K::kCheck, "Only Admin can unlock Master IP",
     &S::OnlyAdminCanUnlockMaster},
    // Accounts
    {"Accounts", "chkMultiUser", K::kCheck,
     "Enable &Multi-User mode (require both username and password)", &S::multiUser},
    {"Accounts", "chkUserChangeLayout", K::kCheck, "Change &Layout", &S::UserChangeLayout},
    {"Accounts", "chkUserStandby", K::kCheck, "&Standby/Hibernate", &S::UserStandby},
    {"Accounts", "chkUserViewMessages", K::kCheck, "&View Messages", &S::UserViewMessages},
    {"Accounts", "chkUserViewLogs", K::kCheck, "View &Logs", &S::UserViewLogs},
    {"Accounts", "chkUserChangeSS", K::kCheck, "Change &Screensavers", &S::UserChangeSS},
    {"Accounts", "chkUserChangePassword", K::kCheck, "Change &Password", &S::UserChangePassword},
    {"Accounts", "chkUserSuspendNetwork", K::kCheck, "Suspend Network", &S::UserSuspendNetwork},
    {"Accounts", "chkUserChangeConsole", K::kCheck, "Change MiniBrowser/Console",
     &S::UserChangeConsole},
    {"Accounts", "chkUserAccessHelp", K::kCheck, "Access Help File", &S::UserAccessHelp},
    {"Accounts", "chkUserExitOstrel", K::kCheck, "Exit Ostrel", &S::UserExitOstrel},
    // Network
    {"Network", "chkSuspendNetwork", K::kCheck, "Suspend Network/Internet Access while locked",
     &S::suspendNetwork, 0, 0, 1, "Networking is switched off through NetworkManager."},
    {"Network", "chkAllowRemoteHTTPunlocking", K::kCheck,
     "Accept HTTP commands (lock/unlock) from remote Addresses", &S::allowRemoteUnlocking},
    {"Network", "memAllowedRemoteIPs", K::kLines, "", &S::AllowedRemoteIPs},
    {"Network", "chkReportSecurityEvents", K::kCheck, "Report Security Events",
     &S::reportSecurityEvents},
    {"Network", "chkReportPowerEvents", K::kCheck, "Report Power Events", &S::reportPowerEvents},
    // Away Message
    {"Away Message", "memDefaultAwayMessage", K::kLines, "", &S::DefaultAwayMessage},
    {"Away Message", "chkPromptAwayMsg", K::kCheck,
     "&Prompt me for an Away Message on Ostrel Start", &S::PromptForAwayMsg},
    {"Away Message", "spnSecsBeforeDefaultMsg", K::kNumber, "", &S::secsBeforeDefaultMsg, 1, 999},
    // ScreenSavers
    {"ScreenSavers", "chkRunSaverOnIdle", K::kCheck, "Ru&n Default Screen Saver within Ostrel",
     &S::runSaverOnIdle},
    {"ScreenSavers", "spinSaverIdle", K::kNumber, "", &S::idleDelay, 0, 99999},
    {"ScreenSavers", "chkRunSaverOnStartup", K::kCheck,
     "Run Default ScreenSaver &Immediately on Ostrel Startup", &S::loadSaverOnStartup},
    // Logging
    {"Logging", "chkLogBadPassword", K::kCheck, "Bad Password Attempts", &S::LogBadPasswords},
    {"Logging", "chkLogCDinsertion", K::kCheck, "CD or USB insertion", &S::LogCDinsertion, 0, 0, 1,
     "Logs the removal of a removable drive."},
    {"Logging", "chkLogOstrelStart", K::kCheck, "Ostrel Start", &S::LogOstrelStart},
    {"Logging", "chkLogOstrelExit", K::kCheck, "Ostrel Exit", &S::LogOstrelExit},
    {"Logging", "chkLogUnlockUsername", K::kCheck, "Record Username of who unlocked Ostrel",
     &S::LogUserWhoUnlocked},
    {"Logging", "chkLogLockUnlock", K::kCheck, "Log Ostrel Lock/Unlock", &S::LogLockUnlock},
    // Notes
    {"Notes", "chkAllowNotes", K::kCheck, "Let Visitors Leave me a Note", &S::allowNotes},
    {"Notes", "chkAskName", K::kCheck, "Name", &S::askName},
    {"Notes", "chkAskSubject", K::kCheck, "Subject", &S::askSubject},
    {"Notes", "chkAskEmail", K::kCheck, "Email Address", &S::askEmail},
    {"Notes", "chkReqName", K::kCheck, "Name", &S::reqName},
    {"Notes", "chkReqSubject", K::kCheck, "Subject", &S::reqSubject},
    {"Notes", "chkReqEmail", K::kCheck, "Email Address", &S::reqEmail},
    {"Notes", "chkEmailNotes", K::kCheck, "Send a copy of all messages to my email",
     &S::emailNotes},
    {"Notes", "edNotesEmail", K::kText, "", &S::emailNotesAddress},
    // OstrelBar
    {"OstrelBar", "chkHideOstrelBar", K::kCheck, "Minimize the OstrelBar on startup",
     &S::HideOstrelBar},
    {"OstrelBar", "chkHideOnMinimize", K::kCheck, "Always hide instead of minimizing",
     &S::HideOstrelBarOnMinimize},
    {"OstrelBar", "chkDefaultToConsole", K::kCheck,
     "Show status console instead of Minibrowser by default", &S::DefaultToConsole},
    {"OstrelBar", "chkShowSysInfoPanel", K::kCheck, "Show System Info Panel", &S::ShowSysInfoPanel},
    // Advanced
    {"Advanced", "chkHideBrowserScrollbars", K::kCheck, "Hide Scrollbars in HTML mode",
     &S::noBrowserScrollBars},
    {"Advanced", "chkHideBrowserBorder", K::kCheck, "Hide Border in HTML mode",
     &S::noBrowserBorder},
    {"Advanced", "chkHideBrowserSelection", K::kCheck,
     "Prevent User from selecting items in HTML mode", &S::noBrowserSelect},
    {"Advanced", "chkAlwaysUseCodeEditor", K::kCheck,
     "Always use Code Editor when modifying layouts", &S::AlwaysUseCodeEditor},
    {"Advanced", "chkMinimizeWindowsBeforeLock", K::kCheck, "Minimize All Windows before Locking",
     &S::MinimizeWindowsBeforeLock, 0, 0, 1, "Shows the desktop (every window minimised)."},
    {"Advanced", "chkMuteNavigationSounds", K::kCheck, "Mute Navigation Sounds",
     &S::disableNavSounds, 0, 0, 1, "No effect on this desktop: pages make no navigation clicks."},
    {"Advanced", "chkUSBprompt", K::kCheck, "Prompt to make Ostrel disc on USB insertion",
     &S::USBprompt, 0, 0, 1,
     "Asked while the lock screen is up; preparing the drive takes an administrator."},
    {"Advanced", "edtLatitude", K::kText, "", &S::Latitude},
    {"Advanced", "edtLongitude", K::kText, "", &S::Longitude},
    {"Advanced", "edtCity", K::kText, "", &S::City},
    {"Advanced", "edtState", K::kText, "", &S::State},
    {"Advanced", "edtWeatherSearch", K::kText, "", &S::WeatherSearch},
};

}  // namespace

// Both spans view arrays with static storage, so they stay valid for the program's whole run.
std::span<const OptionPage> OptionPages() {
    return kPages;
}

std::span<const OptionControl> OptionControls() {
    return kControls;
}

// Linear scan comparing the name's text, since each const char* name is viewed as a string; the
// first equal row wins, and the pointer points into the static table.
const OptionControl* FindOptionControl(std::string_view name) {
    const auto found = std::find_if(std::begin(kControls), std::end(kControls),
                                    [name](const OptionControl& c) { return c.name == name; });
    return found == std::end(kControls) ? nullptr : &*found;
}

// Linear scan of the stores' table; the first key whose field compares equal is returned.
const SettingKey* FindSettingKey(const SettingField& field) {
    for (const SettingKey& key : SettingKeys()) {
        if (key.field == field) return &key;
    }
    return nullptr;
}

// The caption split at each "\n", so item i is the text of list index i: kLetters yields the 26
// items A to Z.
std::vector<std::string> OptionItems(const OptionControl& control) {
    return SplitText(control.caption, "\n");
}

// 0 is Disabled, 1 releases only, 2 releases and betas; betas count only while checking is on, so
// (false, true) gives 0.
int UpdateChoiceOf(bool checkForUpdates, bool wantsBetas) {
    if (!checkForUpdates) return 0;
    return wantsBetas ? 2 : 1;
}

// Thresholds, not equality: index 2 sets both flags, 1 only CheckForUpdates, and 0 or a negative
// index clears both. Picking 0 clears WantsBetas too, so a round trip from (false, true) ends at
// (false, false).
void ApplyUpdateChoice(int index, TOstrelSettings& settings) {
    settings.CheckForUpdates = index >= 1;
    settings.WantsBetas = index >= 2;
}

// Password alone turns multi-user off and username with password turns it on; any other index,
// such as Keypad (2) or USB Drive (3) in the unlock list, keeps the box as it was.
bool MultiUserAfterUnlockMethod(int method, bool multiUser) {
    if (method == kUnlockPassword) return false;
    if (method == kUnlockUserPassword) return true;
    return multiUser;
}

}  // namespace ostrel
