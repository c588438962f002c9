/*
 * Dispatches a message from the instance queue to the tray controller and logs each recognised
 * one. The activation message is ignored while a lock form exists, but the activate request starts
 * the lock screen regardless.
 */
#include "core/workstation/process/instance_message_hook.h"

#include "core/workstation/process/instance_messages.h"

namespace ostrel {

void HandleInstanceMessage(const InstanceMessage& message, InstanceMessageTarget& target,
                           EventLog& log) {
    if (message == kActivationMessage) {
        log.DebugLog("received 1147 (activate)");
        if (target.LockFormExists()) return;
        target.BringToFront();
        target.StartLockScreen();
    } else if (message == kTraceOnlyRequest) {
        log.DebugLog("received 6999,50");
    } else if (message == kActivateRequest) {
        log.DebugLog("Activate Ostrel MSG received 6998,51");
        target.StartLockScreen();
    } else if (message == kScreenSaverLaunchRequest) {
        log.DebugLog("OstrelLaunch /s message received 6998,52");
        // The command-line text is replaced, not added to, before the start. An existing lock form
        // only draws a warning here and does not stop the start.
        target.SetCommandLineText("-noprompt");
        if (target.LockFormExists()) log.DebugLog("warning: frmMain is not nil!");
        target.StartLockScreen();
    } else if (message == kTerminateRequest) {
        log.DebugLog("received 6999, 53 (terminate)");
        target.TerminateRequested();
    }
}

}  // namespace ostrel
