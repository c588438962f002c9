/*
 * Builds the two sets of default settings. SharedDefaults fills the values both stores start from,
 * and RegistryDefaults and IniDefaults each copy it and then set the fields where the stores
 * differ. These are the layout file (under programFolder for the registry store, relative for the
 * file store), the idle delay, autoHide, the system info panel and loading the saver at startup.
 */
#include "core/common/ostrel_settings.h"

namespace ostrel {

namespace {

// The defaults both stores share; keys the file store does not read are set by RegistryDefaults.
TOstrelSettings SharedDefaults(const SettingsContext& context) {
    TOstrelSettings s;
    s.LayoutMode = 1;
    s.StartupMode = 1;
    s.sHotKey = "Ctrl+Alt+S";
    s.sHKid = 83;
    s.sHKmod = 0xC000;
    s.sHKvirt = 83;
    s.hkCtrl = true;
    s.hkAlt = true;
    s.hkHotKeyIndex = 18;

    s.idleLock = true;
    s.reportSecurityEvents = true;
    s.reportPowerEvents = true;
    s.lockTime = 300;
    s.lockCDdrive = true;
    s.UserAccessHelp = true;
    s.PreventAutoPlay = true;
    // Two patterns joined by CR LF, the form AllowedRemoteIPs holds.
    s.AllowedRemoteIPs = "192.168.1.*\r\n192.168.0.22*";
    s.StopTaskMgr = true;
    s.TaskMgrScanTime = 750;
    // Defaults to this computer's address as the context gives it.
    s.MasterIP = context.computerAddress;

    s.defaultSaver = DefaultScreenSaver(context);
    s.startupSaverDelay = 30;
    s.runSaverOnIdle = true;

    s.DoLog = true;
    s.LogOstrelStart = true;
    s.LogBadPasswords = true;
    s.LogCDinsertion = true;
    s.LogLockUnlock = true;
    s.LogOstrelExit = true;
    s.LogUserWhoUnlocked = true;

    s.allowNotes = true;
    s.takeName = true;
    s.takeSubject = true;
    s.askName = true;
    s.DefaultAwayMessage = kDefaultAwayMessage;
    s.secsBeforeDefaultMsg = 10;
    // Name=text entries, each ending with CR LF.
    s.awayMessages = kDefaultAwayPresets;

    s.noBrowserScrollBars = true;
    s.noBrowserBorder = true;
    s.noBrowserSelect = true;

    s.color = "$00303030";
    s.statusFont = ",Tahoma,8,,clLime,1,";
    return s;
}

}  // namespace

std::string DefaultScreenSaver(const SettingsContext& context) {
    // Deco, from Debian's xscreensaver-data: every install that has the hacks has it, and it
    // costs the processor next to nothing.
    return context.systemFolder + "/deco";
}

TOstrelSettings RegistryDefaults(const SettingsContext& context) {
    TOstrelSettings s = SharedDefaults(context);
    // programFolder ends with "/", so the join needs no separator.
    s.LayoutFile = context.programFolder + kDefaultLayoutFile;
    s.ShowSysInfoPanel = true;
    s.autoHide = true;
    s.idleDelay = 180;
    return s;
}

TOstrelSettings IniDefaults(const SettingsContext& context) {
    TOstrelSettings s = SharedDefaults(context);
    s.LayoutFile = kDefaultLayoutFile;
    s.autoHide = false;
    // The registry set leaves loadSaverOnStartup false and turns ShowSysInfoPanel on, while this
    // set does the opposite.
    s.loadSaverOnStartup = true;
    s.idleDelay = 120;
    return s;
}

}  // namespace ostrel
