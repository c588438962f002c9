#include "core/console/console_settings.h"

namespace ostrel {

namespace {

constexpr int kMinTimeoutMs = 10;
constexpr int kMaxTimeoutMs = 15000;

constexpr int kMinRefreshMs = 10;
constexpr int kMaxRefreshMs = 999999;
constexpr int kMaxPort = 65535;

int ReadInRange(const IniFile& store, std::string_view key, int defaultValue, int least, int most) {
    const int value = store.ReadInteger(kConsoleSettingsSection, key, defaultValue);
    return value >= least && value <= most ? value : defaultValue;
}

int ReadTimeout(const IniFile& store, std::string_view key, int defaultValue) {
    return ReadInRange(store, key, defaultValue, kMinTimeoutMs, kMaxTimeoutMs);
}

}  // namespace

ConsoleSettings LoadConsoleSettings(const IniFile& store) {
    ConsoleSettings settings;
    settings.scanTimeoutMs = ReadTimeout(store, "scantimeout", settings.scanTimeoutMs);
    settings.udpTimeoutMs = ReadTimeout(store, "udptimeout", settings.udpTimeoutMs);
    settings.httpTimeoutMs = ReadTimeout(store, "httptimeout", settings.httpTimeoutMs);
    settings.hideUpdate =
        store.ReadBool(kConsoleSettingsSection, "hideupdate", settings.hideUpdate);
    settings.refreshTimeMs =
        ReadInRange(store, "refreshtime", settings.refreshTimeMs, kMinRefreshMs, kMaxRefreshMs);
    settings.enableWebServer =
        store.ReadBool(kConsoleSettingsSection, "enablewebserver", settings.enableWebServer);
    settings.webServerPort =
        ReadInRange(store, "webserverport", settings.webServerPort, 1, kMaxPort);
    return settings;
}

}  // namespace ostrel
