// The lock form's answers to the command words (from the menu, the keys, the tray and the
// remote-control endpoint) and to its keyboard shortcuts.
#include "core/common/auth_actions.h"
#include "core/platform/dialogs.h"
#include "gui/workstation/lock/lock_form.h"

namespace ostrel {

void LockForm::LeaveMessage() {
    messages_->Leave();
}

void LockForm::RemoteMessage() {
    messages_->TakeRemote();
}

void LockForm::Options() {
    actions_->Options();
}

void LockForm::ReadMessages() {
    messages_->Read();
}

void LockForm::ChangeAwayMessage() {
    messages_->ChangeAwayMessage([this] {
        services_.log.DebugLog("Refresh Layout");
        actions_->Refresh();
    });
}

void LockForm::Logs() {
    if (session_->Locked() &&
        !services_.authorizer.AuthorizeOrReport(AuthAction::kViewLogs, kTrayLogsRefused)) {
        FocusBox();
        return;
    }
    if (!services_.openLogViewer) {
        services_.log.DebugLog("no log viewer");
        return;
    }
    services_.openLogViewer(this);
}

void LockForm::RunShortcut(LockShortcut shortcut) {
    switch (shortcut) {
        case LockShortcut::kHelp:
            actions_->ShowHelp();
            break;
        case LockShortcut::kOptions:
            actions_->Options();
            break;
        case LockShortcut::kDeployOptions:
            actions_->DeployOptions();
            break;
        case LockShortcut::kRefresh:
            actions_->Refresh();
            break;
        case LockShortcut::kModifyLayout:
            actions_->EditLayoutCode();
            break;
        case LockShortcut::kLayoutTitle:
            actions_->LayoutTitleLine();
            break;
        case LockShortcut::kChangeMap:
            weatherMap_->Start();
            break;
        case LockShortcut::kMonitorOff:
            actions_->MonitorOff();
            break;
        case LockShortcut::kStandby:
            actions_->Sleep(AuthAction::kStandby);
            break;
        case LockShortcut::kGoToUrl:
            actions_->GoToUrl();
            break;
        case LockShortcut::kChangeAwayMessage:
            ChangeAwayMessage();
            break;
        case LockShortcut::kShowUrl:
            actions_->ShowUrl();
            break;
        case LockShortcut::kNone:
            break;
    }
}

void LockForm::Focus() {
    services_.log.ConsoleLog("setfocus");
    BringToForeground();
    FocusBox();
}

void LockForm::Shutdown() {
    session_->Shutdown();
}

void LockForm::Terminate() {
    session_->SetTerminateAfterShutdown();
    session_->Shutdown();
}

void LockForm::BadPassword() {
    // Reported before the box, which waits for someone at the screen.
    services_.reporter.Report("Incorrect username/password entered for user: " +
                              services_.lastRemoteUser.Get());
    if (badPasswordBoxShown_) return;  // one box however many refusals arrive while it is up
    badPasswordBoxShown_ = true;
    services_.dialogs.ShowMessageBox({"Incorrect username/password. ", "Ostrel",
                                      MessageIcon::kError, MessageButtons::kOk, true});
    badPasswordBoxShown_ = false;
    // The page's form led the browser to the refusal: the lock page comes back.
    if (htmlPage_->Showing()) actions_->Refresh();
}

}  // namespace ostrel
