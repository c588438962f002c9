#include "core/console/console_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

constexpr const char* kStore = "/config/registry.ini";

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
}

TEST(ConsoleSettings, StoredValuesInRangeAreReadOthersKeepTheirDefault) {
    struct Case {
        const char* line;
        int refreshTimeMs;
        bool enableWebServer;
        int webServerPort;
    };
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
        SCOPED_TRACE(c.line);
        const ConsoleSettings settings = LoadFrom(c.line);
        EXPECT_EQ(settings.refreshTimeMs, c.refreshTimeMs);
        EXPECT_EQ(settings.enableWebServer, c.enableWebServer);
        EXPECT_EQ(settings.webServerPort, c.webServerPort);
    }
}

}  // namespace
}  // namespace ostrel
