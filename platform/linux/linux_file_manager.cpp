/*
 * Asks the session file manager to show the file selected. If that call fails, it opens the file's
 * folder with xdg-open instead.
 */
#include "platform/linux/linux_file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace ostrel {

namespace {

// Limits how long the blocking D-Bus call can hold the caller.
constexpr int kShowItemsTimeoutMs = 2000;

}  // namespace

bool LinuxFileManager::ShowItem(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems");
    // ShowItems takes a list of file URIs and a startup id, here left empty.
    call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()} << QString();
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, kShowItemsTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    // Any error reply or timeout leads here, opening the folder that contains the file.
    return QProcess::startDetached("xdg-open", {file.absolutePath()});
}

}  // namespace ostrel
