#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/program_finder.h"

namespace ostrel {

// "Remote Desktop" opens a full-screen session; "Remote Console" the machine's console session.
enum class RemoteDesktopKind { kDesktop, kConsole };

struct RemoteDesktopCommand {
    std::string program;  // full path
    std::vector<std::string> arguments;
};

// The client to start for the address: xfreerdp with "/v:address:3389" and "/f" (the console
// session: "/admin"), else remmina with "rdp://address:3389"; nothing when neither is installed.
std::optional<RemoteDesktopCommand> RemoteDesktopCommandFor(std::string_view address,
                                                            RemoteDesktopKind kind,
                                                            const ProgramFinder& programs);

// The command line as the console log shows it: the program and its arguments joined by blanks.
// No password is ever part of it.
std::string RemoteDesktopCommandLine(const RemoteDesktopCommand& command);

inline constexpr std::string_view kNoRemoteDesktopClient =
    "No remote-desktop client is installed: install the package freerdp2-x11 (xfreerdp) or "
    "remmina.";

}  // namespace ostrel
