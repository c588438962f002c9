/*
 * Checks that the program is an executable file before starting it detached, and maps each outcome
 * to a launch code. StartChild leaves the work to LinuxChildProcess, which returns a process the
 * caller keeps hold of.
 */
#include "platform/linux/linux_process_launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "platform/linux/linux_child_process.h"

namespace ostrel {

int LinuxProcessLauncher::Start(const std::string& program,
                                const std::vector<std::string>& arguments) {
    const QString path = QString::fromStdString(program);
    const QFileInfo info(path);
    // A missing path or a folder both count as file not found.
    if (!info.isFile()) return kLaunchFileNotFound;
    if (!info.isExecutable()) return kLaunchAccessDenied;
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    // Any failure of startDetached is reported as kLaunchBadFormat, whatever its cause.
    return QProcess::startDetached(info.absoluteFilePath(), list) ? kLaunchStarted
                                                                  : kLaunchBadFormat;
}

std::unique_ptr<ChildProcess> LinuxProcessLauncher::StartChild(
    const std::string& program, const std::vector<std::string>& arguments) {
    return LinuxChildProcess::Start(program, arguments);
}

}  // namespace ostrel
