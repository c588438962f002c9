/*
 * Checks how the console's settings are read from and written to an INI store. LoadConsoleSettings
 * reads one section and falls back to a setting's default when its value is missing, out of range
 * or not a number. SaveConsoleSettings writes each setting under its own key and brings numbers
 * outside their range to the nearest end. Each check builds its own fake file system, so nothing
 * carries over between checks.
 */
#include "core/console/console_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

// Path of the settings store inside each fake file system; its folder is created in every setup
// before the store is used.
constexpr const char* kStore = "/config/registry.ini";

// An empty settings store.
struct EmptyStore {
    // Creates only the folder, so the store starts with no file at all.
    EmptyStore() { files.AddDirectories("/config/"); }
    FakeFileSystem files;
    IniFile store{files, kStore};
};

// Writes a store holding the console section header, CRLF, then the given lines, and loads it; an
// empty string leaves the section with no keys.
ConsoleSettings LoadFrom(const std::string& sectionLines) {
    FakeFileSystem files;
    files.AddDirectories("/config/");
    files.SetFile(kStore, "[" + std::string(kConsoleSettingsSection) + "]\r\n" + sectionLines);
    return LoadConsoleSettings(IniFile(files, kStore));
}

TEST(ConsoleSettings, FirstStartHasTheDefaults) {
    const ConsoleSettings settings = LoadFrom("");
    EXPECT_EQ(settings.scanTimeoutMs, 2000);
    EXPECT_EQ(settings.udpTimeoutMs, 2000);
    EXPECT_EQ(settings.httpTimeoutMs, 4000);
    EXPECT_TRUE(settings.hideUpdate);
    EXPECT_EQ(settings.refreshTimeMs, 30000);
    EXPECT_FALSE(settings.enableWebServer);
    EXPECT_EQ(settings.webServerPort, 888);
    EXPECT_EQ(settings.startIp, "192.168.1.1");
    EXPECT_EQ(settings.endIp, "192.168.255.255");
    EXPECT_TRUE(settings.autoRefresh);
    EXPECT_FALSE(settings.trayMinimize);
    EXPECT_EQ(settings.lastColumn, -1);
}

TEST(ConsoleSettings, SavedUnderTheirNamesAndReadBack) {
    EmptyStore empty;
    FakeFileSystem& files = empty.files;
    IniFile& store = empty.store;
    // Every value differs from its default, so a value that fell back to the default on reading
    // would fail its check.
    const ConsoleSettings saved{.startIp = "10.0.0.1",
                                .endIp = "10.0.3.255",
                                .scanTimeoutMs = 410,
                                .udpTimeoutMs = 610,
                                .httpTimeoutMs = 810,
                                .hideUpdate = false,
                                .refreshTimeMs = 10010,
                                .enableWebServer = true,
                                .webServerPort = 8088,
                                .autoRefresh = false,
                                .trayMinimize = true,
                                .lastColumn = -3};
    ASSERT_TRUE(SaveConsoleSettings(store, saved));
    const std::string text = files.ReadFile(kStore).value_or("");
    // Keys are lower case except "lastCol", and booleans are written as 1 and 0.
    for (const char* line :
         {"startip=10.0.0.1", "endip=10.0.3.255", "scantimeout=410", "udptimeout=610",
          "httptimeout=810", "hideupdate=0", "refreshtime=10010", "enablewebserver=1",
          "webserverport=8088", "autorefresh=0", "trayminimize=1", "lastCol=-3"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    const ConsoleSettings loaded = LoadConsoleSettings(IniFile(files, kStore));
    EXPECT_EQ(loaded.startIp, saved.startIp);
    EXPECT_EQ(loaded.endIp, saved.endIp);
    EXPECT_EQ(loaded.scanTimeoutMs, 410);
    EXPECT_EQ(loaded.udpTimeoutMs, 610);
    EXPECT_EQ(loaded.httpTimeoutMs, 810);
    EXPECT_FALSE(loaded.hideUpdate);
    EXPECT_EQ(loaded.refreshTimeMs, 10010);
    EXPECT_TRUE(loaded.enableWebServer);
    EXPECT_EQ(loaded.webServerPort, 8088);
    EXPECT_FALSE(loaded.autoRefresh);
    EXPECT_TRUE(loaded.trayMinimize);
    EXPECT_EQ(loaded.lastColumn, -3);
}

TEST(ConsoleSettings, NumbersOutsideTheirRangesAreSavedAtTheNearestEnd) {
    EmptyStore empty;
    FakeFileSystem& files = empty.files;
    IniFile& store = empty.store;
    // Fields not named keep the defaults of ConsoleSettings. On saving, 5 and -1 rise to 10, 15001
    // falls to 15000, 1000000 falls to 999999 and 70000 falls to 65535.
    ASSERT_TRUE(SaveConsoleSettings(store, {.scanTimeoutMs = 5,
                                            .udpTimeoutMs = 15001,
                                            .httpTimeoutMs = -1,
                                            .refreshTimeMs = 1000000,
                                            .webServerPort = 70000}));
    const ConsoleSettings loaded = LoadConsoleSettings(IniFile(files, kStore));
    EXPECT_EQ(loaded.scanTimeoutMs, 10);
    EXPECT_EQ(loaded.udpTimeoutMs, 15000);
    EXPECT_EQ(loaded.httpTimeoutMs, 10);
    EXPECT_EQ(loaded.refreshTimeMs, 999999);
    EXPECT_EQ(loaded.webServerPort, 65535);
}

TEST(ConsoleSettings, StoredValuesInRangeAreReadOthersKeepTheirDefault) {
    struct Case {
        const char* line;
        int refreshTimeMs;
        bool enableWebServer;
        int webServerPort;
    };
    // Unlike saving, loading does not bring a value to its nearest end. Refreshtime 9 or 1000000
    // and port 0, 65536 or -80 keep the defaults 30000 and 888, while the ends 10, 999999, 1 and
    // 65535 are accepted. Text with letters such as "soon" or "80a" also keeps the default.
    const Case cases[] = {
        {"refreshtime=10000\r\n", 10000, false, 888},
        {"refreshtime=10\r\n", 10, false, 888},
        {"refreshtime=999999\r\n", 999999, false, 888},
        {"refreshtime=9\r\n", 30000, false, 888},
        {"refreshtime=1000000\r\n", 30000, false, 888},
        {"refreshtime=soon\r\n", 30000, false, 888},
        {"enablewebserver=1\r\n", 30000, true, 888},
        {"enablewebserver=0\r\n", 30000, false, 888},
        {"webserverport=8080\r\n", 30000, false, 8080},
        {"webserverport=1\r\n", 30000, false, 1},
        {"webserverport=65535\r\n", 30000, false, 65535},
        {"webserverport=0\r\n", 30000, false, 888},
        {"webserverport=65536\r\n", 30000, false, 888},
        {"webserverport=-80\r\n", 30000, false, 888},
        {"webserverport=80a\r\n", 30000, false, 888},
    };
    for (const Case& c : cases) {
        // Names the stored line in any failure from this pass of the loop.
        SCOPED_TRACE(c.line);
        const ConsoleSettings settings = LoadFrom(c.line);
        EXPECT_EQ(settings.refreshTimeMs, c.refreshTimeMs);
        EXPECT_EQ(settings.enableWebServer, c.enableWebServer);
        EXPECT_EQ(settings.webServerPort, c.webServerPort);
    }
}

}  // namespace
}  // namespace ostrel
