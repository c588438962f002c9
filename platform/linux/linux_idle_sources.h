#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <string>

#include "core/platform/idle_sources.h"
#include "platform/linux/idle_desktop_screen_saver.h"
#include "platform/linux/logind_watcher.h"
#include "platform/linux/x11_idle_source.h"

namespace ostrel {

// The Linux session's presence: system idle time and the server's screen saver from the X
// display of $DISPLAY, application idle time from this program's own input, session lock and
// suspend/resume from logind, the desktop's screen saver where the session bus offers it.
class LinuxIdleSources : public QObject, public DesktopIdleSources {
    Q_OBJECT

public:
    using Trace = std::function<void(const std::string&)>;

    LinuxIdleSources(const QDBusConnection& systemBus, const QDBusConnection& sessionBus,
                     Trace trace);

    std::uint32_t SystemIdleMs() const override;
    std::uint32_t ApplicationIdleMs() const override;
    bool SessionLocked() const override;
    bool ScreenSaverRunning() const override;
    std::optional<std::uint32_t> ScreenSaverTimeoutMs() const override;
    void SetHandler(std::function<void(int event)> handler) override {
        handler_ = std::move(handler);
    }

private:
    X11IdleSource display_;
    LogindWatcher logind_;
    DesktopScreenSaver desktopSaver_;
    std::function<void(int event)> handler_;
};

}  // namespace ostrel
