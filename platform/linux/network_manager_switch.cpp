#include "platform/linux/network_manager_switch.h"

#include <QDBusMessage>

#include "platform/linux/dbus_failure.h"

namespace ostrel {

namespace {

constexpr int kCallTimeoutMs = 3000;
constexpr const char* kAlreadyThere = "org.freedesktop.NetworkManager.AlreadyEnabledOrDisabled";

}  // namespace

std::optional<std::string> NetworkManagerSwitch::Enable(bool on) {
    if (!bus_.isConnected()) return "no system bus";
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.NetworkManager",
                                                       "/org/freedesktop/NetworkManager",
                                                       "org.freedesktop.NetworkManager", "Enable");
    call << on;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == kAlreadyThere) {
        // Networking on is what a resume asks for; switched off by someone else, it is not the
        // lock's to switch back on.
        if (on) return std::nullopt;
        return "networking was already off";
    }
    return DbusFailure(reply, "NetworkManager");
}

}  // namespace ostrel
