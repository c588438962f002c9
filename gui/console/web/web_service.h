#pragma once

#include <optional>

#include "core/console/console_settings.h"
#include "core/console/manager_log.h"
#include "core/platform/file_system.h"
#include "core/platform/system_info.h"
#include "core/platform/terminate_requests.h"

namespace ostrel {

class ConsoleNetwork;
class ComputerTableModel;

// What `ostrelmanager web` runs on.
struct WebServiceParts {
    ConsoleNetwork& network;
    ComputerTableModel& computers;
    ManagerLog& log;
    FileSystem& files;
    const SystemInfo& system;
    ConsoleSettings settings;
    std::optional<int> port;  // the setting's when not given
    // SIGTERM: ends the service cleanly.
    TerminateRequests* terminations = nullptr;
};

// The web interface without a window: serves on the port, discovers at once and then every
// refresh interval, until the event loop quits. 0 once ended, 2 when the port cannot be opened.
int RunWebService(const WebServiceParts& parts);

}  // namespace ostrel
