#pragma once

#include <QDBusConnection>
#include <functional>
#include <string>

#include "core/workstation/remote/workstation_machine.h"
#include "platform/linux/logind_shutdown.h"
#include "platform/linux/x11_idle_source.h"

namespace ostrel {

// The computer for the remote commands: idle time from the X display over a connection of its
// own, update scripts through /bin/sh, shut-down through logind.
class LinuxWorkstationMachine : public WorkstationMachine {
public:
    using Trace = std::function<void(const std::string&)>;

    LinuxWorkstationMachine(const QDBusConnection& systemBus, Trace trace)
        : shutdown_(systemBus, std::move(trace)) {}

    std::uint32_t SystemIdleMs() const override { return idle_.SystemIdleMs(); }
    bool RunUpdateScript(const std::string& path, bool hidden) override;
    bool ShutdownComputer(const ShutdownRequest& request) override {
        return shutdown_.Request(request);
    }

private:
    X11IdleSource idle_;
    LogindShutdown shutdown_;
};

}  // namespace ostrel
