#pragma once

#include <optional>
#include <string>

#include "core/console/manager_command_line.h"
#include "core/console/password_prompt.h"
#include "core/platform/file_system.h"
#include "core/platform/system_info.h"

namespace ostrel {

// Runs one command of the command line to its end and gives the exit status. Needs a running
// Qt core application object; prints to standard output, and the console log to standard error
// with --verbose. The account and the stored settings are read through `files` from the
// folders `system` names. The password is `givenPassword` when there is one, else asked for.
int RunManagerCommand(const ManagerInvocation& invocation, FileSystem& files,
                      const SystemInfo& system, const std::optional<std::string>& givenPassword,
                      PasswordPrompt& prompt);

}  // namespace ostrel
