/*
 * Answers the idle and presence questions by passing each one to its own source: the X display for
 * system idle time and the server's saver, the input filter for application idle time, logind for
 * the lock state and power events, and the session bus for the desktop's saver.
 */
#include "platform/linux/linux_idle_sources.h"

#include "platform/linux/idle_input_filter.h"

namespace ostrel {

LinuxIdleSources::LinuxIdleSources(const QDBusConnection& systemBus,
                                   const QDBusConnection& sessionBus, Trace trace)
    : logind_(systemBus, trace), desktopSaver_(sessionBus) {
    IdleInputFilter::Install();
    if (!display_.Available()) trace("IdleDetect: no X idle time, system idle time reads 0");
    connect(&logind_, &LogindWatcher::PowerEvent, this, [this](int event) {
        if (handler_) handler_(event);
    });
}

std::uint32_t LinuxIdleSources::SystemIdleMs() const {
    return display_.SystemIdleMs();
}

std::uint32_t LinuxIdleSources::ApplicationIdleMs() const {
    return IdleInputFilter::ApplicationIdleMs();
}

bool LinuxIdleSources::SessionLocked() const {
    return logind_.SessionLocked();
}

bool LinuxIdleSources::ScreenSaverRunning() const {
    const std::optional<bool> desktop = desktopSaver_.Active();
    // The desktop's own answer wins; the X server's saver state decides only when the desktop
    // gives none.
    return desktop ? *desktop : display_.ScreenSaverOn();
}

std::optional<std::uint32_t> LinuxIdleSources::ScreenSaverTimeoutMs() const {
    return display_.ScreenSaverTimeoutMs();
}

}  // namespace ostrel
