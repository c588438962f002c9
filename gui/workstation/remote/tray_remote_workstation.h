#pragma once

#include <QObject>
#include <memory>

#include "core/platform/power_control.h"
#include "core/workstation/remote/remote_workstation.h"
#include "gui/workstation/agent_environment.h"

namespace ostrel {

class TrayController;

// The running agent as the remote commands see it. Created on the GUI thread; its calls come
// from the server's thread and hand GUI work to the tray controller with queued invocations.
class TrayRemoteWorkstation : public QObject, public RemoteWorkstation {
    Q_OBJECT
public:
    TrayRemoteWorkstation(AgentEnvironment& environment, TrayController& controller);

    bool LockScreenUp() const override;
    bool LockCoverStands() const override;
    std::int64_t LockStartTick() const override;
    std::uint32_t SystemIdleMs() const override;
    void StartLock() override;
    void PostLockCommand(const std::string& word) override;
    void ShowBalloon(const std::string& title, const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    void Terminate() override;
    void StandBy() override;
    void Hibernate() override;
    bool RunUpdateScript(const std::string& path, bool hidden) override;
    bool ShutdownComputer(const ShutdownRequest& request) override;

private:
    template <typename Action>
    void OnGuiThread(Action action) {
        QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    }

    AgentEnvironment& environment_;
    TrayController& controller_;
    std::unique_ptr<WorkstationMachine> machine_;
    std::unique_ptr<PowerControl> power_;
};

}  // namespace ostrel
