/*
 * Loads and saves ConsoleSettings in the console's section of an IniFile. Loading starts from the
 * struct's defaults and lets each stored value replace its field, except that a number outside its
 * range keeps the default. Saving sets every key on one document inside a single Update and clamps
 * the range-checked numbers first, so each of them passes the next load's check.
 */
#include "core/console/console_settings.h"

#include <algorithm>

namespace ostrel {

namespace {

// An out-of-range value falls back to the default rather than to the nearer bound: a stored
// scantimeout of 20000 loads as 2000, not 15000.
int ReadInRange(const IniFile& store, std::string_view key, int defaultValue, int least, int most) {
    const int value = store.ReadInteger(kConsoleSettingsSection, key, defaultValue);
    return value >= least && value <= most ? value : defaultValue;
}

int ReadTimeout(const IniFile& store, std::string_view key, int defaultValue) {
    return ReadInRange(store, key, defaultValue, kConsoleTimeoutLeast, kConsoleTimeoutMost);
}

}  // namespace

ConsoleSettings LoadConsoleSettings(const IniFile& store) {
    ConsoleSettings settings;
    // The field's current value, its default, is the fallback, so a key absent from the store
    // leaves the default in place.
    const auto text = [&](std::string_view key, std::string& value) {
        value = store.ReadString(kConsoleSettingsSection, key, value);
    };
    const auto flag = [&](std::string_view key, bool& value) {
        value = store.ReadBool(kConsoleSettingsSection, key, value);
    };
    text("startip", settings.startIp);
    text("endip", settings.endIp);
    settings.scanTimeoutMs = ReadTimeout(store, "scantimeout", settings.scanTimeoutMs);
    settings.udpTimeoutMs = ReadTimeout(store, "udptimeout", settings.udpTimeoutMs);
    settings.httpTimeoutMs = ReadTimeout(store, "httptimeout", settings.httpTimeoutMs);
    settings.refreshTimeMs = ReadInRange(store, "refreshtime", settings.refreshTimeMs,
                                         kConsoleRefreshLeast, kConsoleRefreshMost);
    flag("autorefresh", settings.autoRefresh);
    flag("hideupdate", settings.hideUpdate);
    flag("enablewebserver", settings.enableWebServer);
    settings.webServerPort =
        ReadInRange(store, "webserverport", settings.webServerPort, 1, kConsolePortMost);
    flag("trayminimize", settings.trayMinimize);
    // lastCol is taken as stored, negative values included; neither load nor save checks its
    // range.
    settings.lastColumn =
        store.ReadInteger(kConsoleSettingsSection, "lastCol", settings.lastColumn);
    return settings;
}

bool SaveConsoleSettings(IniFile& store, const ConsoleSettings& settings) {
    const auto timeout = [](int ms) {
        return std::clamp(ms, kConsoleTimeoutLeast, kConsoleTimeoutMost);
    };
    return store.Update([&](IniDocument& document) {
        const auto number = [&](std::string_view key, int value) {
            document.SetValue(kConsoleSettingsSection, key, std::to_string(value));
        };
        // Flags are stored as the numbers 1 and 0 through the same number helper.
        const auto flag = [&](std::string_view key, bool value) { number(key, value ? 1 : 0); };
        document.SetValue(kConsoleSettingsSection, "startip", settings.startIp);
        document.SetValue(kConsoleSettingsSection, "endip", settings.endIp);
        number("scantimeout", timeout(settings.scanTimeoutMs));
        number("udptimeout", timeout(settings.udpTimeoutMs));
        number("httptimeout", timeout(settings.httpTimeoutMs));
        number("refreshtime",
               std::clamp(settings.refreshTimeMs, kConsoleRefreshLeast, kConsoleRefreshMost));
        flag("autorefresh", settings.autoRefresh);
        flag("hideupdate", settings.hideUpdate);
        flag("enablewebserver", settings.enableWebServer);
        number("webserverport", std::clamp(settings.webServerPort, 1, kConsolePortMost));
        flag("trayminimize", settings.trayMinimize);
        number("lastCol", settings.lastColumn);
    });
}

}  // namespace ostrel
