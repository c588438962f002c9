#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/console/manager_command_line.h"
#include "core/console/password_prompt.h"
#include "core/platform/file_system.h"
#include "core/platform/system_info.h"
#include "core/platform/terminate_requests.h"
#include "core/platform/wake_network.h"

namespace ostrel {

// What the command line is given of the system by its program's entry.
struct ManagerSystem {
    FileSystem& files;
    const SystemInfo& system;
    PasswordPrompt& prompt;
    // The password when given without asking (OSTREL_PASSWORD).
    std::optional<std::string> givenPassword;
    // Open descriptors the process may hold; nothing for no limit.
    std::optional<std::uint64_t> descriptorLimit;
    // Whether standard error is a terminal, where progress is shown.
    bool progressTerminal = false;
    // Ctrl+C, when it may end a run early; nothing for tests.
    TerminateRequests* interrupts = nullptr;
    // Where wake packets go; nothing where no command wakes.
    WakeNetwork* wake = nullptr;
    // SIGTERM, which ends the web service cleanly; nothing for tests.
    TerminateRequests* terminations = nullptr;
};

// Runs one command of the command line to its end and gives the exit status. Needs a running
// Qt core application object; prints to standard output, and the console log to standard error
// with --verbose. The account and the stored settings are read through `files` from the
// folders `system` names; the password is the given one, else asked for.
int RunManagerCommand(const ManagerInvocation& invocation, const ManagerSystem& host);

}  // namespace ostrel
