/*
 * Follows logind on the system bus. It turns PrepareForSleep signals into suspend and resume power
 * events, and tracks the LockedHint of this program's session. The constructor finds the session,
 * subscribes to its PropertiesChanged and reads the hint once. Later changes arrive either with
 * the new value or as an invalidation, which triggers a fresh blocking read. Without a bus or a
 * session, only the trace records why nothing is watched.
 */
#include "platform/linux/logind_watcher.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include "core/platform/sleep_events.h"

namespace ostrel {
namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");
constexpr int kCallTimeoutMs = 2000;

}  // namespace

LogindWatcher::LogindWatcher(const QDBusConnection& bus, Trace trace, QObject* parent)
    : QObject(parent), bus_(bus), trace_(std::move(trace)) {
    if (!bus_.isConnected()) {
        trace_("logind: no system bus");
        return;
    }
    if (!bus_.connect(kService, kManagerPath, kManagerInterface, QStringLiteral("PrepareForSleep"),
                      this, SLOT(PrepareForSleep(bool)))) {
        trace_("logind: cannot watch PrepareForSleep");
    }
    // The session path must be known before subscribing, because the property signals are filtered
    // on that object.
    sessionPath_ = FindSession();
    if (sessionPath_.isEmpty()) return;
    bus_.connect(kService, sessionPath_, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                 this, SLOT(SessionPropertiesChanged(QString, QVariantMap, QStringList)));
    // The first read comes after subscribing, so later changes still arrive through the signal.
    ReadLockedHint();
}

QString LogindWatcher::FindSession() {
    const QByteArray sessionId = qgetenv("XDG_SESSION_ID");
    QDBusMessage call;
    // Without XDG_SESSION_ID, the session is found by process id instead.
    if (sessionId.isEmpty()) {
        call = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface,
                                              QStringLiteral("GetSessionByPID"));
        call << static_cast<uint>(QCoreApplication::applicationPid());
    } else {
        call = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface,
                                              QStringLiteral("GetSession"));
        call << QString::fromLocal8Bit(sessionId);
    }
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    // An error, or a reply without arguments, gives an empty path, and the constructor then
    // watches no session.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        trace_("logind: no session: " + reply.errorMessage().toStdString());
        return {};
    }
    return qvariant_cast<QDBusObjectPath>(reply.arguments().first()).path();
}

void LogindWatcher::ReadLockedHint() {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, sessionPath_, kPropertiesInterface,
                                                       QStringLiteral("Get"));
    call << kSessionInterface << kLockedHint;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        trace_("logind: no LockedHint: " + reply.errorMessage().toStdString());
        return;
    }
    // Get wraps the value in a D-Bus variant, so it is unwrapped once more to reach the boolean.
    locked_ = qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toBool();
}

void LogindWatcher::PrepareForSleep(bool start) {
    // logind sends true before sleeping and false after waking.
    emit PowerEvent(start ? kPowerSuspend : kPowerResumeSuspend);
}

void LogindWatcher::SessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                             const QStringList& invalidated) {
    // Changes on other interfaces of the session object are ignored.
    if (interface != kSessionInterface) return;
    if (const auto hint = changed.constFind(kLockedHint); hint != changed.constEnd()) {
        locked_ = hint->toBool();
    } else if (invalidated.contains(kLockedHint)) {
        ReadLockedHint();
    }
}

}  // namespace ostrel
