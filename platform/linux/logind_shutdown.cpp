/*
 * Drives logind's Manager and Session interfaces with blocking calls of up to five seconds to log
 * off, power off or reboot. For log-off, Request looks up this process's session and terminates
 * it. For power-off or reboot, it may first set a wall message and then either schedules the
 * action at a wall-clock time or runs it at once. Call traces each error reply together with the
 * method name.
 */
#include "platform/linux/logind_shutdown.h"

#include <unistd.h>

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <chrono>

namespace ostrel {

namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kSession = "org.freedesktop.login1.Session";
constexpr int kCallTimeoutMs = 5000;

}  // namespace

LogindShutdown::LogindShutdown(const QDBusConnection& bus, Trace trace)
    : bus_(bus), trace_(std::move(trace)) {}

bool LogindShutdown::Call(const QString& path, const QString& interface, const QString& method,
                          const QVariantList& arguments, QVariant* result) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus_.call(message, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        trace_("logind " + method.toStdString() + ": " + reply.errorMessage().toStdString());
        return false;
    }
    // Only the first reply argument is kept. Callers that pass no result learn only whether the
    // call succeeded.
    if (result != nullptr && !reply.arguments().isEmpty()) *result = reply.arguments().first();
    return true;
}

bool LogindShutdown::Request(const ShutdownRequest& request) {
    if (!bus_.isConnected()) {
        trace_("logind shutdown: no system bus");
        return false;
    }
    if (request.action == ShutdownAction::kLogOff) {
        QVariant session;
        if (!Call(kManagerPath, kManager, "GetSessionByPID",
                  {QVariant::fromValue(static_cast<uint>(::getpid()))}, &session)) {
            return false;
        }
        return Call(session.value<QDBusObjectPath>().path(), kSession, "Terminate", {});
    }
    const bool reboot = request.action == ShutdownAction::kReboot;
    if (!request.comment.empty()) {
        // A failed wall message is traced but does not stop the shutdown.
        Call(kManagerPath, kManager, "SetWallMessage",
             {QString::fromStdString(request.comment), true});
    }
    if (request.delaySeconds > 0) {
        const auto when =
            std::chrono::system_clock::now() + std::chrono::seconds(request.delaySeconds);
        // ScheduleShutdown takes microseconds since the epoch, so a 60-second delay becomes now +
        // 60 s, expressed in microseconds.
        const auto usec =
            std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count();
        return Call(kManagerPath, kManager, "ScheduleShutdown",
                    {QString(reboot ? "reboot" : "poweroff"),
                     QVariant::fromValue(static_cast<qulonglong>(usec))});
    }
    // false is logind's interactive flag, so polkit is not asked.
    return Call(kManagerPath, kManager, reboot ? "Reboot" : "PowerOff", {false});
}

}  // namespace ostrel
