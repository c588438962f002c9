/*
 * Takes a blocking logind inhibitor lock while the workstation is locked, and asks logind to lock
 * the calling process's session. Both calls wait up to three seconds. They return the failure as
 * text, or nullopt on success. The inhibitor lasts as long as its file descriptor is held in
 * inhibitor_.
 */
#include "platform/linux/logind_session.h"

#include <QDBusMessage>

#include "platform/linux/dbus_failure.h"

namespace ostrel {

namespace {

constexpr int kCallTimeoutMs = 3000;
const QString kService = QStringLiteral("org.freedesktop.login1");
// What the lock keeps from the user: shutting down or rebooting, and the keys that would.
const QString kInhibited = QStringLiteral(
    "shutdown:handle-power-key:handle-suspend-key:handle-hibernate-key:handle-lid-switch");

std::optional<std::string> ErrorOf(const QDBusMessage& reply) {
    return DbusFailure(reply, "logind");
}

}  // namespace

std::optional<std::string> LogindSession::Inhibit() {
    if (!bus_.isConnected()) return "no system bus";
    QDBusMessage call = QDBusMessage::createMethodCall(kService, "/org/freedesktop/login1",
                                                       "org.freedesktop.login1.Manager", "Inhibit");
    // These are the what, who, why and mode arguments of Inhibit. "block" makes the listed
    // operations refuse rather than wait.
    call << kInhibited << QStringLiteral("Ostrel 3.0")
         << QStringLiteral("The workstation is locked") << QStringLiteral("block");
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (auto error = ErrorOf(reply)) return error;
    const QVariantList values = reply.arguments();
    if (values.isEmpty()) return "no inhibitor handed out";
    // The returned descriptor is the lock itself, and keeping it in inhibitor_ keeps the lock in
    // force.
    inhibitor_ = values.front().value<QDBusUnixFileDescriptor>();
    if (!inhibitor_.isValid()) return "no inhibitor handed out";
    return std::nullopt;
}

std::optional<std::string> LogindSession::LockSession() {
    if (!bus_.isConnected()) return "no system bus";
    // "auto" names the session of the calling process.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kService, "/org/freedesktop/login1/session/auto", "org.freedesktop.login1.Session", "Lock");
    return ErrorOf(bus_.call(call, QDBus::Block, kCallTimeoutMs));
}

}  // namespace ostrel
