#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "core/common/authorization.h"
#include "core/common/lock_form_state.h"
#include "core/common/security_event_reporter.h"
#include "gui/common/qt_unlock_prompt.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/lock/lock_form.h"
#include "gui/workstation/logs/log_viewer.h"

namespace ostrel {

class TrayController;

// Brings the lock form up for the tray controller, and is the tray controller's side of a lock
// session: it hands the session's calls to the controller and tells the permission checks what
// state the form is in.
class LockLauncher : public QObject, public TrayLink, public LockFormState {
    Q_OBJECT
public:
    LockLauncher(AgentEnvironment& environment, TrayController& controller);
    ~LockLauncher() override;

    // Creates the lock form and runs its start-up, unless one exists. `started` runs once start-up
    // is over (at once when a form exists): the lock ready, or the session ended before it was.
    void Launch(std::function<void()> started = {});
    // Hides the lock form and forgets it; it is deleted once no code of it can be running.
    void CloseLockForm();
    LockForm* Form() const { return form_; }
    Authorizer& Authorization() { return authorizer_; }
    // Fills the options dialog from the settings and shows it modally over the parent; true on
    // OK, once the settings are saved.
    bool RunOptions(QWidget* parent);
    // What the log viewer works with, for the tray and the lock form alike.
    LogViewerServices LogViewing();
    const Authenticator& Authentication() const { return authenticator_; }
    // Where lock pages' forms for this computer's unlock path are answered from now on.
    void SetLocalUnlock(std::function<void(const std::string& formText)> answer) {
        localUnlock_ = std::move(answer);
    }

    // TrayLink
    void ActivateUdpClient() override {}
    void RegisterHotKey() override;
    void SetLockScreenUp(bool up) override;
    void SetCanCloseOstrel(bool canClose) override;
    void CloseMainForm() override;
    void HideControllerForm() override;
    bool WriteStartupData() override;
    void StartRestartProgram() override;
    void TerminateProcess() override;
    std::optional<LockedSessionRecord> LostSession() override { return stateFile_.Read(); }
    void RecordLockedSession(const LockedSessionRecord& record) override;
    void ClearLockedSession() override;

    // LockFormState
    LockFormStatus Status() const override;
    void ReleaseMenuButton() override;
    void ConsoleAppend(const std::string& text) override;

signals:
    // The lock session is over and its form hidden.
    void lockFormClosed();

private:
    static constexpr int kClosedCheckMs = 100;

    void DeleteClosedForms();

    AgentEnvironment& environment_;
    TrayController& controller_;
    // The lock forms' stand-by, hibernation and monitor off.
    std::unique_ptr<PowerControl> power_;
    SecurityEventReporter reporter_;
    Authenticator authenticator_;
    GuessBackoff guesses_;
    UnlockChecks checks_;
    QtUnlockPrompt prompt_;
    Authorizer authorizer_;
    LockStateFile stateFile_;
    QPointer<LockForm> form_;
    std::vector<QPointer<LockForm>> closed_;
    QTimer closedTimer_;
    std::function<void(const std::string& formText)> localUnlock_;
};

}  // namespace ostrel
