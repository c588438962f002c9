#pragma once

#include <string_view>

#include "core/common/ini_file.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

// The console's section of the per-user settings store.
inline constexpr std::string_view kConsoleSettingsSection =
    "Software\\Keltrix\\Ostrel Manager\\settings";

// The console settings the network side uses, with their defaults.
struct ConsoleSettings {
    int scanTimeoutMs = 2000;             // "scantimeout"
    int udpTimeoutMs = 2000;              // "udptimeout"
    int httpTimeoutMs = 4000;             // "httptimeout"
    bool hideUpdate = true;               // "hideupdate"
    int refreshTimeMs = 30000;            // "refreshtime": automatic discovery interval
    bool enableWebServer = false;         // "enablewebserver"
    int webServerPort = kConsoleWebPort;  // "webserverport"
};

// Reads the values of the console's section; a time-out outside 10 to 15000 ms, a refresh
// interval outside 10 to 999999 ms and a port outside 1 to 65535 keep their defaults.
ConsoleSettings LoadConsoleSettings(const IniFile& store);

}  // namespace ostrel
