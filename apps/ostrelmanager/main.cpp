#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/common/program_version.h"
#include "core/console/manager_command_line.h"
#include "gui/console/manager_cli.h"
#include "gui/console/window/manager_start.h"
#include "platform/linux/descriptor_limit.h"
#include "platform/linux/linux_file_system.h"
#include "platform/linux/linux_process_launcher.h"
#include "platform/linux/linux_program_finder.h"
#include "platform/linux/linux_system_info.h"
#include "platform/linux/linux_terminate_requests.h"
#include "platform/linux/linux_wake_network.h"
#include "platform/linux/terminal_output.h"
#include "platform/linux/terminal_password.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ostrel::ParsedInvocation parsed = ostrel::ParseManagerArguments(arguments);
    if (!parsed.error.empty()) {
        QTextStream(stderr) << "ostrelmanager: " << QString::fromStdString(parsed.error)
                            << "\nTry ostrelmanager --help." << Qt::endl;
        return ostrel::kExitUsage;
    }
    if (parsed.invocation.help) {
        QTextStream(stdout) << QString::fromStdString(ostrel::ManagerHelpText());
        return ostrel::kExitDone;
    }
    if (parsed.invocation.version) {
        QTextStream(stdout) << QString::fromStdString(ostrel::VersionText("ostrelmanager"));
        return ostrel::kExitDone;
    }
    // Qt's own event dispatcher rather than GLib's: with thousands of sockets in flight GLib's
    // costs the scan of a /16 twice the processor time (bench/range_scan.sh).
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    ostrel::LinuxFileSystem files;
    const ostrel::LinuxSystemInfo system;
    ostrel::LinuxWakeNetwork wake;
    if (parsed.invocation.command.empty()) {
        QApplication app(argc, argv);
        QApplication::setApplicationName("Ostrel Manager");
        const ostrel::LinuxProgramFinder programs;
        ostrel::LinuxProcessLauncher launcher;
        return ostrel::RunManagerWindow(files, system, {wake, programs, launcher},
                                        ostrel::RaiseDescriptorLimit());
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Ostrel Manager");
    const char* environmentPassword = std::getenv("OSTREL_PASSWORD");
    ostrel::TerminalPasswordPrompt prompt;
    ostrel::LinuxTerminateRequests interrupts(SIGINT);
    ostrel::LinuxTerminateRequests terminations(SIGTERM);
    return ostrel::RunManagerCommand(
        parsed.invocation,
        {files, system, prompt,
         environmentPassword != nullptr ? std::optional<std::string>(environmentPassword)
                                        : std::nullopt,
         ostrel::RaiseDescriptorLimit(), ostrel::StandardErrorIsTerminal(), &interrupts, &wake,
         &terminations});
}
