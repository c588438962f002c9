/*
 * Turns a D-Bus error reply into one log sentence by grouping standard bus error names: the
 * service is missing, it gave no answer in time, or the bus is gone. Any other error quotes the
 * service's own message.
 */
#include "platform/linux/dbus_failure.h"

namespace ostrel {

std::optional<std::string> DbusFailure(const QDBusMessage& reply, const std::string& service) {
    if (reply.type() != QDBusMessage::ErrorMessage) return std::nullopt;
    const QString name = reply.errorName();
    if (name == "org.freedesktop.DBus.Error.ServiceUnknown" ||
        name == "org.freedesktop.DBus.Error.NameHasNoOwner") {
        return service + " is not running";
    }
    if (name == "org.freedesktop.DBus.Error.NoReply" ||
        name == "org.freedesktop.DBus.Error.Timeout" ||
        name == "org.freedesktop.DBus.Error.TimedOut") {
        return service + " did not answer";
    }
    // Losing the bus is not the service's doing, so this text leaves the service name out.
    if (name == "org.freedesktop.DBus.Error.Disconnected") return std::string("no system bus");
    return service + " refused: " + reply.errorMessage().toStdString();
}

}  // namespace ostrel
