/*
 * Merges two system-bus sources into one handler. logind's power events are passed on unchanged
 * through Report. From UPower's display-device property changes, only a rise of the warning level
 * into the low range is reported, as kPowerBatteryLow. Events that arrive before SetHandler are
 * dropped.
 */
#include "platform/linux/linux_power_events.h"

#include "core/platform/sleep_events.h"

namespace ostrel {

namespace {

const QString kUPower = QStringLiteral("org.freedesktop.UPower");
const QString kDisplayDevice = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString kWarningLevel = QStringLiteral("WarningLevel");
// UPower's warning levels from "low" on (low, critical, action).
constexpr unsigned kWarningLow = 3;

}  // namespace

LinuxPowerEvents::LinuxPowerEvents(const QDBusConnection& bus, Trace trace)
    : logind_(bus, std::move(trace)) {
    connect(&logind_, &LogindWatcher::PowerEvent, this, &LinuxPowerEvents::Report);
    // The slot is named by its signature string, so it must match BatteryPropertiesChanged's
    // declared arguments exactly or the connection fails.
    QDBusConnection(bus).connect(kUPower, kDisplayDevice,
                                 QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"), this,
                                 SLOT(BatteryPropertiesChanged(QString, QVariantMap, QStringList)));
}

void LinuxPowerEvents::Report(int event) {
    if (handler_) handler_(event);
}

void LinuxPowerEvents::BatteryPropertiesChanged(const QString& interface,
                                                const QVariantMap& changed, const QStringList&) {
    if (interface != kDeviceInterface) return;
    const auto level = changed.constFind(kWarningLevel);
    if (level == changed.constEnd()) return;
    // Reports only when the level crosses from below 3 to 3 or above. Going from critical to
    // action reports nothing; falling back below 3 and then turning low again reports once more.
    // The level starts at 0, so the first low reading is reported.
    const unsigned previous = batteryWarningLevel_;
    batteryWarningLevel_ = level->toUInt();
    if (batteryWarningLevel_ >= kWarningLow && previous < kWarningLow) Report(kPowerBatteryLow);
}

}  // namespace ostrel
