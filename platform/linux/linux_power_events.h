#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <string>

#include "core/platform/power_events.h"
#include "platform/linux/logind_watcher.h"

namespace ostrel {

// Suspend and resume from logind, and a battery that turns low from UPower's display device,
// on the system bus.
class LinuxPowerEvents : public QObject, public PowerEvents {
    Q_OBJECT

public:
    using Trace = std::function<void(const std::string&)>;

    LinuxPowerEvents(const QDBusConnection& bus, Trace trace);

    void SetHandler(std::function<void(int event)> handler) override {
        handler_ = std::move(handler);
    }

private slots:
    void BatteryPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

private:
    void Report(int event);

    LogindWatcher logind_;
    std::function<void(int event)> handler_;
    unsigned batteryWarningLevel_ = 0;
};

}  // namespace ostrel
