#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/console/manager_command_line.h"
#include "gui/console/manager_cli.h"
#include "platform/linux/descriptor_limit.h"
#include "platform/linux/linux_file_system.h"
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
    if (parsed.invocation.command.empty()) {
        QTextStream(stderr) << "Ostrel Manager: the window is not built yet; use a command "
                               "(ostrelmanager --help)."
                            << Qt::endl;
        return ostrel::kExitUsage;
    }
    // Qt's own event dispatcher rather than GLib's: with thousands of sockets in flight GLib's
    // costs the scan of a /16 twice the processor time (bench/range_scan.sh).
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Ostrel Manager");
    ostrel::LinuxFileSystem files;
    const ostrel::LinuxSystemInfo system;
    const char* environmentPassword = std::getenv("OSTREL_PASSWORD");
    ostrel::TerminalPasswordPrompt prompt;
    ostrel::LinuxTerminateRequests interrupts(SIGINT);
    ostrel::LinuxWakeNetwork wake;
    return ostrel::RunManagerCommand(
        parsed.invocation,
        {files, system, prompt,
         environmentPassword != nullptr ? std::optional<std::string>(environmentPassword)
                                        : std::nullopt,
         ostrel::RaiseDescriptorLimit(), ostrel::StandardErrorIsTerminal(), &interrupts, &wake});
}
