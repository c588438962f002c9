/*
 * Builds the Linux implementations of the agent's platform services, each call returning a new
 * object owned by the caller. Services that use D-Bus take the system bus; idle sources also take
 * the session bus. The power control, hot keys and window order rely on the toolkit's X11
 * connection or on X11 directly. The window order shares the platform's file system, and the
 * lockdown shares the coverStands_ flag that LockCoverStands reports.
 */
#include "platform/linux/linux_agent_platform.h"

#include <QDBusConnection>

#include "platform/linux/dbus_notifications.h"
#include "platform/linux/linux_idle_sources.h"
#include "platform/linux/linux_lockdown.h"
#include "platform/linux/linux_power_events.h"
#include "platform/linux/linux_removable_drives.h"
#include "platform/linux/linux_terminate_requests.h"
#include "platform/linux/linux_workstation_machine.h"
#include "platform/linux/logind_power.h"
#include "platform/linux/x11_connection.h"
#include "platform/linux/x11_early_cover.h"
#include "platform/linux/x11_hot_keys.h"
#include "platform/linux/x11_window_order.h"

namespace ostrel {

std::unique_ptr<EarlyCover> LinuxAgentPlatform::CreateEarlyCover() {
    return std::make_unique<X11EarlyCover>();
}

std::unique_ptr<TerminateRequests> LinuxAgentPlatform::CreateTerminateRequests() {
    return std::make_unique<LinuxTerminateRequests>();
}

// Power control needs both logind on the system bus and the toolkit's X connection.
std::unique_ptr<PowerControl> LinuxAgentPlatform::CreatePower(Trace trace) {
    return std::make_unique<LogindPower>(QDBusConnection::systemBus(), QtX11Connection(),
                                         std::move(trace));
}

std::unique_ptr<HotKeys> LinuxAgentPlatform::CreateHotKeys(Trace trace) {
    return std::make_unique<X11HotKeys>(std::move(trace));
}

std::unique_ptr<PowerEvents> LinuxAgentPlatform::CreatePowerEvents(Trace trace) {
    return std::make_unique<LinuxPowerEvents>(QDBusConnection::systemBus(), std::move(trace));
}

std::unique_ptr<RemovableDrives> LinuxAgentPlatform::CreateRemovableDrives(Trace trace) {
    return std::make_unique<LinuxRemovableDrives>(QDBusConnection::systemBus(), std::move(trace));
}

// Idle is read from sources on both the system bus and the session bus.
std::unique_ptr<DesktopIdleSources> LinuxAgentPlatform::CreateIdleSources(Trace trace) {
    return std::make_unique<LinuxIdleSources>(QDBusConnection::systemBus(),
                                              QDBusConnection::sessionBus(), std::move(trace));
}

std::unique_ptr<WorkstationMachine> LinuxAgentPlatform::CreateMachine(Trace trace) {
    return std::make_unique<LinuxWorkstationMachine>(QDBusConnection::systemBus(),
                                                     std::move(trace));
}

std::unique_ptr<WindowOrder> LinuxAgentPlatform::CreateWindowOrder() {
    // Given the platform's own file system, whose data folder is kept private.
    return std::make_unique<X11WindowOrder>(QtX11Connection(), files_);
}

std::unique_ptr<DesktopNotifications> LinuxAgentPlatform::CreateNotifications(
    const std::string& appName) {
    return std::make_unique<DbusNotifications>(appName);
}

std::unique_ptr<LockDesktop> LinuxAgentPlatform::CreateLockDesktop(EventLog& log,
                                                                   FileSystem& files) {
    // The flag handed to the lockdown is the one LockCoverStands reads, so both sides see the same
    // cover state.
    return std::make_unique<LinuxLockdown>(log, files, coverStands_);
}

}  // namespace ostrel
