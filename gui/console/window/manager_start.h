#pragma once

#include <cstdint>
#include <optional>

#include "core/platform/file_system.h"
#include "core/platform/system_info.h"
#include "gui/console/window/computer_page.h"

namespace ostrel {

// The window's start: the credential check against the console's own userlist.dat (one try;
// Cancel ends the program, a refusal says so first), then the main window until it closes.
// Needs the running QApplication; gives the exit status.
int RunManagerWindow(FileSystem& files, const SystemInfo& system, PowerServices power,
                     std::optional<std::uint64_t> descriptorLimit);

}  // namespace ostrel
