/*
 * Shows one desktop notification at a time over the session bus and remembers the id the service
 * returns, so that Withdraw can close it later. Show first checks that the service is registered,
 * then calls Notify synchronously with a one-second limit. Withdraw sends CloseNotification
 * without waiting for a reply and forgets the id.
 */
#include "platform/linux/dbus_notifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace ostrel {

namespace {

const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kNotifyTimeoutMs = 1000;

bool NotificationsOnBus() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() != nullptr &&
           bus.interface()->isServiceRegistered(kNotifyService).value();
}

}  // namespace

bool DbusNotifications::Show(const std::string& title, const std::string& text, bool information,
                             int timeoutMs) {
    if (!NotificationsOnBus()) return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyService, "Notify");
    // Notify's arguments in order: application name, id to replace (0 asks for a new
    // notification), icon name, summary, body, no actions, no hints, expiry in milliseconds.
    call << QString::fromStdString(appName_) << 0u
         << QString(information ? "dialog-information" : "") << QString::fromStdString(title)
         << QString::fromStdString(text) << QStringList() << QVariantMap() << timeoutMs;
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, kNotifyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    // A later Show overwrites the id, so only the newest notification can be withdrawn.
    notificationId_ = reply.arguments().first().toUInt();
    return true;
}

void DbusNotifications::Withdraw() {
    // Zero means nothing is shown, or it was already withdrawn.
    if (notificationId_ == 0) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyService,
                                                       "CloseNotification");
    call << notificationId_;
    QDBusConnection::sessionBus().send(call);
    notificationId_ = 0;
}

}  // namespace ostrel
