/*
 * Opens a path or address with the desktop's default handler, and starts a shell script without
 * waiting for it.
 */
#include "gui/workstation/tray/shell_open.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace ostrel {

bool ShellOpen(const std::string& target) {
    const QString text = QString::fromStdString(target);
    // Text with a scheme separator or a mailto: prefix is treated as an address; anything else,
    // such as "/opt/x/readme.txt", is opened as a local file.
    const bool address = text.contains("://") || text.startsWith("mailto:");
    return QDesktopServices::openUrl(address ? QUrl(text) : QUrl::fromLocalFile(text));
}

bool RunScript(const std::string& script, const std::string& workingFolder) {
    // The script path is the shell's argument. The result is true only if the process started; it
    // is not waited on.
    return QProcess::startDetached("/bin/sh", {QString::fromStdString(script)},
                                   QString::fromStdString(workingFolder));
}

}  // namespace ostrel
