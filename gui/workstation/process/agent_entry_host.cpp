/*
 * Runs the agent's process. The preview calls go straight to the platform's preview.
 * CreateController builds the Qt application, the tray controller, the update checker, the remote
 * endpoint and the terminate-request receiver in an order in which each later piece can use the
 * earlier ones. RunMessageLoop needs the application that CreateController makes. The destructor
 * withdraws the channel first and then releases the objects that use the controller before the
 * controller itself.
 */
#include "gui/workstation/process/agent_entry_host.h"

#include "core/workstation/lock/lock_state_file.h"
#include "core/workstation/process/command_line.h"
#include "gui/workstation/logs/log_viewer.h"

namespace ostrel {

AgentEntryHost::AgentEntryHost(int& argc, char** argv, AgentEnvironment& environment,
                               InstanceChannel& channel, std::string commandLineText,
                               std::string listenAddress)
    : argc_(argc),
      argv_(argv),
      environment_(environment),
      channel_(channel),
      commandLineText_(std::move(commandLineText)),
      listenAddress_(std::move(listenAddress)) {}

AgentEntryHost::~AgentEntryHost() {
    // The channel's receiver goes before the application it runs in.
    channel_.Withdraw();
    // Released in reverse order of creation; application_ and coverRelease_ are left to member
    // destruction after this body, so the application outlives the controller.
    terminateRequests_.reset();
    remote_.reset();
    updates_.reset();
    controller_.reset();
}

bool AgentEntryHost::PreviewDrawing() {
    return environment_.Platform().Preview().Drawing();
}

bool AgentEntryHost::RunPreview(std::uint32_t windowId) {
    return environment_.Platform().Preview().Draw(windowId);
}

void AgentEntryHost::CreateController() {
    // A process that locks at once (also to restore a lock its predecessor died in) hides the
    // desktop before the toolkit starts.
    const CommandLineSwitches switches = ReadSwitches(commandLineText_);
    // A lock state file that can still be read means an earlier process ended while it was locked.
    const bool lostLock =
        LockStateFile(environment_.Files(), environment_.System().DataFolder()).Read().has_value();
    // Starting to the tray with no lock file gives no cover; starting to the tray after a lost
    // lock gives one; with halt there is never a cover.
    if ((!switches.runTray || lostLock) && !switches.halt) {
        earlyCover_ = environment_.Platform().CreateEarlyCover();
    }
    application_ = std::make_unique<QApplication>(argc_, argv_);
    if (earlyCover_ != nullptr) {
        // The cover is made before the application, but its release object, with its Qt timers, is
        // made only once the application exists.
        coverRelease_ = std::make_unique<EarlyCoverRelease>(
            std::move(earlyCover_),
            [this](const std::string& text) { environment_.Log().DebugLog(text); });
    }
    QApplication::setApplicationDisplayName(kApplicationTitle);
    controller_ = std::make_unique<TrayController>(environment_, channel_, commandLineText_);
    TrayDialogs dialogs;
    // These lambdas read controller_ only when called, which is after it has been set here.
    dialogs.options = [this] { return controller_->Launcher().RunOptions(controller_.get()); };
    dialogs.logViewer = [this] {
        OpenLogViewer(controller_->Launcher().LogViewing(), controller_.get());
    };
    updates_ = std::make_unique<UpdateChecker>(
        environment_.Settings(),
        UpdateDialogServices{environment_.Log(), environment_.UserDialogs(),
                             environment_.Platform().FileBrowser(),
                             environment_.System().DataFolder(),
                             [this] {
                                 return controller_->Launcher().Authorization().Authorize(
                                     AuthAction::kInstallNewVersion);
                             }},
        controller_.get());
    // Set only after updates_ exists, and the dialogs are handed over once all three are filled
    // in.
    dialogs.updateCheck = [this] { updates_->CheckOnce(); };
    controller_->SetDialogs(std::move(dialogs));
    remote_ = std::make_unique<RemoteEndpoint>(
        environment_, *controller_, controller_->Launcher().Authentication(), listenAddress_);
    controller_->Launcher().SetLocalUnlock([this](const std::string& formText) {
        // remote_ is reset before controller_ in the destructor, so a late call here finds null
        // and does nothing.
        if (remote_ != nullptr) remote_->AnswerLockPageForm(formText);
    });
    // The start callbacks use remote_ without a null check, so the endpoint must be made before
    // Start.
    controller_->Start({[this] { remote_->StartHttp(); }, [this] { remote_->StartUdp(); }});
    // Watched only once the launcher exists; until then only the time limit can release the cover.
    if (coverRelease_ != nullptr) coverRelease_->Watch(controller_->Launcher());
    // A connection still open at the end may be read after the controller is gone.
    channel_.StartReceiving([this](const InstanceMessage& message) {
        if (controller_ != nullptr) controller_->HandleMessage(message);
    });
    // Set up last, once the controller that TerminateRequested reaches exists.
    terminateRequests_ = environment_.Platform().CreateTerminateRequests();
    terminateRequests_->StartReceiving([this] {
        environment_.Log().DebugLog("received SIGTERM");
        controller_->TerminateRequested();
    });
}

int AgentEntryHost::RunMessageLoop() {
    return QApplication::exec();
}

}  // namespace ostrel
