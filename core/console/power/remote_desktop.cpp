/*
 * Builds the remote-desktop client command for one address and the text the console log shows for
 * it. RemoteDesktopCommandFor picks a client through the ProgramFinder; RemoteDesktopCommandLine
 * only formats a command that has already been chosen.
 */
#include "core/console/power/remote_desktop.h"

namespace ostrel {

namespace {

constexpr std::string_view kRdpPort = ":3389";

}  // namespace

std::optional<RemoteDesktopCommand> RemoteDesktopCommandFor(std::string_view address,
                                                            RemoteDesktopKind kind,
                                                            const ProgramFinder& programs) {
    const std::string target = std::string(address) + std::string(kRdpPort);
    if (std::string xfreerdp = programs.FindProgram("xfreerdp"); !xfreerdp.empty()) {
        return RemoteDesktopCommand{
            std::move(xfreerdp),
            {"/v:" + target, kind == RemoteDesktopKind::kConsole ? "/admin" : "/f"}};
    }
    // Reached only when xfreerdp is not found; remmina gets no desktop or console switch, so both
    // kinds open the same session.
    if (std::string remmina = programs.FindProgram("remmina"); !remmina.empty()) {
        return RemoteDesktopCommand{std::move(remmina), {"-c", "rdp://" + target}};
    }
    return std::nullopt;
}

std::string RemoteDesktopCommandLine(const RemoteDesktopCommand& command) {
    std::string line = command.program;
    // Arguments are joined with single blanks and no quoting, so an argument holding a blank reads
    // as two words in the log.
    for (const std::string& argument : command.arguments) line += " " + argument;
    return line;
}

}  // namespace ostrel
