#pragma once

#include <string>
#include <string_view>

#include "core/common/ini_file.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

// The console's section of the per-user settings store.
inline constexpr std::string_view kConsoleSettingsSection =
    "Software\\Keltrix\\Ostrel Manager\\settings";

// The console's settings with their defaults.
struct ConsoleSettings {
    std::string startIp = "192.168.1.1";    // "startip": range scan start
    std::string endIp = "192.168.255.255";  // "endip": range scan end
    int scanTimeoutMs = 2000;               // "scantimeout"
    int udpTimeoutMs = 2000;                // "udptimeout"
    int httpTimeoutMs = 4000;               // "httptimeout"
    bool hideUpdate = true;                 // "hideupdate"
    int refreshTimeMs = 30000;              // "refreshtime": automatic discovery interval
    bool enableWebServer = false;           // "enablewebserver"
    int webServerPort = kConsoleWebPort;    // "webserverport"
    bool autoRefresh = true;                // "autorefresh": automatic discovery on
    bool trayMinimize = false;              // "trayminimize": minimise to the notification area
    int lastColumn = -1;                    // "lastCol": sorted column, negative: descending
};

// The ranges of the number settings, as their controls accept them.
inline constexpr int kConsoleTimeoutLeast = 10;
inline constexpr int kConsoleTimeoutMost = 15000;
inline constexpr int kConsoleTimeoutStep = 200;
inline constexpr int kConsoleRefreshLeast = 10;
inline constexpr int kConsoleRefreshMost = 999999;
inline constexpr int kConsoleRefreshStep = 200;
inline constexpr int kConsolePortMost = 65535;

// Reads the values of the console's section; a time-out outside 10 to 15000 ms, a refresh
// interval outside 10 to 999999 ms and a port outside 1 to 65535 keep their defaults.
ConsoleSettings LoadConsoleSettings(const IniFile& store);
// Writes every value in one replace of the file, numbers clamped to their ranges; false when
// the disk refused it.
bool SaveConsoleSettings(IniFile& store, const ConsoleSettings& settings);

}  // namespace ostrel
