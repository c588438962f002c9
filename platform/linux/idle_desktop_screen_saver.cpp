/*
 * Tracks whether the desktop's screen saver is active through org.freedesktop.ScreenSaver, keeping
 * the answer in active_, which is empty while it is unknown. The constructor subscribes to
 * ActiveChanged and to the service appearing and leaving. If the service is already there, it then
 * asks GetActive once, blocking for up to two seconds. A service that appears later is asked again
 * without blocking, and one that leaves clears the value.
 */
#include "platform/linux/idle_desktop_screen_saver.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace ostrel {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
constexpr int kCallTimeoutMs = 2000;

QDBusMessage GetActiveCall() {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetActive"));
}

}  // namespace

DesktopScreenSaver::DesktopScreenSaver(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    // Without a bus nothing is subscribed and active_ stays unknown.
    if (!bus_.isConnected()) return;
    bus_.connect(kService, kPath, kInterface, QStringLiteral("ActiveChanged"), this,
                 SLOT(ActiveChanged(bool)));
    auto* watcher = new QDBusServiceWatcher(
        kService, bus_,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
        this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &DesktopScreenSaver::ServiceRegistered);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &DesktopScreenSaver::ServiceUnregistered);
    if (!bus_.interface()->isServiceRegistered(kService)) return;
    const QDBusReply<bool> reply = bus_.call(GetActiveCall(), QDBus::Block, kCallTimeoutMs);
    // An invalid reply, such as a timeout, leaves active_ unknown.
    if (reply.isValid()) active_ = reply.value();
}

void DesktopScreenSaver::ActiveChanged(bool active) {
    active_ = active;
}

void DesktopScreenSaver::ServiceRegistered() {
    // The watcher is parented to this object, so it is deleted along with it if the reply never
    // arrives; otherwise it deletes itself after the reply is handled.
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(GetActiveCall(), kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<bool> reply = *done;
        if (reply.isValid()) active_ = reply.value();
        done->deleteLater();
    });
}

void DesktopScreenSaver::ServiceUnregistered() {
    // Unknown, not false: with the service gone there is no screen saver to ask.
    active_.reset();
}

}  // namespace ostrel
