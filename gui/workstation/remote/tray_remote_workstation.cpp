/*
 * Implements RemoteWorkstation for calls arriving on the server's thread. Queries are answered
 * directly from the tray controller, the platform or the machine object. Every action that touches
 * the GUI or power is wrapped by OnGuiThread in a queued call on this object, which lives on the
 * GUI thread, so those actions return before they run. RunUpdateScript and ShutdownComputer
 * instead run on the calling thread and return the machine's result.
 */
#include "gui/workstation/remote/tray_remote_workstation.h"

#include "gui/workstation/tray/tray_controller.h"

namespace ostrel {

namespace {

constexpr int kMessageBalloonMs = 60000;

}  // namespace

TrayRemoteWorkstation::TrayRemoteWorkstation(AgentEnvironment& environment,
                                             TrayController& controller)
    : environment_(environment),
      controller_(controller),
      machine_(environment.Platform().CreateMachine(
          [&log = environment.Log()](const std::string& text) { log.DebugLog(text); })),
      power_(environment.Platform().CreatePower(
          [&log = environment.Log()](const std::string& text) { log.DebugLog(text); })) {}

bool TrayRemoteWorkstation::LockScreenUp() const {
    return controller_.LockScreenUp();
}

bool TrayRemoteWorkstation::LockCoverStands() const {
    return environment_.Platform().LockCoverStands();
}

std::int64_t TrayRemoteWorkstation::LockStartTick() const {
    return controller_.LockStartTick();
}

std::uint32_t TrayRemoteWorkstation::SystemIdleMs() const {
    return machine_->SystemIdleMs();
}

void TrayRemoteWorkstation::StartLock() {
    OnGuiThread([this] { controller_.StartLockScreen(); });
}

void TrayRemoteWorkstation::PostLockCommand(const std::string& word) {
    // The word is copied into the lambda, since the caller's string may be gone by the time the
    // queued call runs.
    OnGuiThread([this, word] { controller_.PostToLockForm(word); });
}

void TrayRemoteWorkstation::ShowBalloon(const std::string& title, const std::string& text) {
    // Title and text are copied for the same reason; the balloon stays up for sixty seconds.
    OnGuiThread(
        [this, title, text] { controller_.ShowBalloonHint(title, text, kMessageBalloonMs); });
}

void TrayRemoteWorkstation::ShowWarning(const std::string& text) {
    OnGuiThread([this, text] {
        environment_.UserDialogs().ShowMessageBox(
            {text, "Ostrel", MessageIcon::kWarning, MessageButtons::kOk, true});
    });
}

void TrayRemoteWorkstation::Terminate() {
    OnGuiThread([this] { controller_.Terminate(); });
}

void TrayRemoteWorkstation::StandBy() {
    // Suspending is queued to the GUI thread like the tray actions, so StandBy returns before the
    // machine sleeps.
    OnGuiThread([this] { power_->Suspend(); });
}

void TrayRemoteWorkstation::Hibernate() {
    OnGuiThread([this] { power_->Hibernate(); });
}

bool TrayRemoteWorkstation::RunUpdateScript(const std::string& path, bool hidden) {
    return machine_->RunUpdateScript(path, hidden);
}

bool TrayRemoteWorkstation::ShutdownComputer(const ShutdownRequest& request) {
    return machine_->ShutdownComputer(request);
}

}  // namespace ostrel
