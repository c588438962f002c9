/*
 * Tests the settings store, which keeps one settings record loaded either from settings.ini in the
 * program folder or, when that file is absent, from a registry-style INI file under the user's
 * configuration folder. Start picks the source and loads it, Get reads the record, and Modify
 * changes it. Save, SaveINI and SaveLive write the registry form, the file form, or whichever of
 * the two is live. An ini holding importINI=1 seeds the registry once and is then deleted. Each
 * test may build a second store over the same fake files to see what the first one wrote. The last
 * test checks shortcut parsing.
 */
#include "core/common/settings_store.h"

#include <gtest/gtest.h>

#include "core/common/settings_keys.h"
#include "core/common/shortcut_text.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/recording_dialogs.h"

namespace ostrel {
namespace {

constexpr const char* kProgramFolder = "/opt/Ostrel/";
constexpr const char* kIniPath = "/opt/Ostrel/settings.ini";
constexpr const char* kConfigFolder = "/home/u/.config/";
constexpr const char* kRegistryPath = "/home/u/.config/ostrel/registry.ini";

class SettingsStoreTest : public testing::Test {
protected:
    // Creates the folders that the log and the registry store write into, so their writes can
    // succeed.
    SettingsStoreTest() {
        fs_.AddDirectories("/opt/Ostrel");
        fs_.AddDirectories("/home/u/.local/share/Ostrel 3.0");
        fs_.AddDirectories("/home/u");
        PrepareRegistryStoreFolder(fs_, kConfigFolder);
    }

    std::unique_ptr<OstrelSettingsStore> NewStore() {
        return std::make_unique<OstrelSettingsStore>(fs_, log_, dialogs_, context_, kConfigFolder);
    }
    std::string Registry() const { return fs_.ReadFile(kRegistryPath).value_or(""); }

    FakeFileSystem fs_;
    FakeClock clock_;
    EventLog log_{fs_, clock_, "/home/u/.local/share/Ostrel 3.0/", kProgramFolder};
    RecordingDialogs dialogs_;
    // The second value is the folder the default saver path is built in, and the third becomes the
    // default MasterIP, as the tests below check.
    SettingsContext context_{kProgramFolder, "/usr/lib/savers", "10.0.0.5", kProgramFolder};
};

// Compares every field through its stored text, naming the first key that differs.
void ExpectSameSettings(const TOstrelSettings& actual, const TOstrelSettings& expected) {
    for (const SettingKey& key : SettingKeys()) {
        EXPECT_EQ(StoredText(actual, key.field), StoredText(expected, key.field)) << key.key;
    }
}

TEST_F(SettingsStoreTest, EmptyRegistryGivesRegistryDefaults) {
    auto store = NewStore();
    store->Start();
    EXPECT_FALSE(store->UsingIniSettings());
    const TOstrelSettings& s = *store->Get();
    ExpectSameSettings(s, RegistryDefaults(context_));
    EXPECT_EQ(s.passwordHash, "");
    // The default layout is made absolute under the program folder.
    EXPECT_EQ(s.LayoutFile, "/opt/Ostrel/layouts/html/bluegeneric.html");
    EXPECT_EQ(s.MasterIP, "10.0.0.5");
    EXPECT_EQ(s.defaultSaver, "/usr/lib/savers/deco");
    // A setting with several values holds them joined by CRLF.
    EXPECT_EQ(s.AllowedRemoteIPs, "192.168.1.*\r\n192.168.0.22*");
    EXPECT_NE(log_.ControllerConsoleText().find("] Settings Loaded.\r\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, IniWithOneKeyTakesIniDefaultsForTheRest) {
    fs_.SetFile(kIniPath, "[Security]\r\nlockTime=60\r\n");
    auto store = NewStore();
    store->Start();
    EXPECT_TRUE(store->UsingIniSettings());
    // Keys missing from the ini take the ini defaults, which differ from the registry defaults
    // (idleDelay 120, loadSaverOnStartup true), and LayoutFile is still made absolute.
    TOstrelSettings expected = IniDefaults(context_);
    expected.lockTime = 60;
    expected.LayoutFile = "/opt/Ostrel/layouts/html/bluegeneric.html";
    ExpectSameSettings(*store->Get(), expected);
    EXPECT_FALSE(store->Get()->autoHide);
    EXPECT_TRUE(store->Get()->loadSaverOnStartup);
    EXPECT_EQ(store->Get()->idleDelay, 120);
    EXPECT_FALSE(store->Get()->ShowSysInfoPanel);
    EXPECT_NE(log_.ControllerConsoleText().find("] Settings Loaded (INI)\r\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, ImportSeedsTheRegistryOnceAndRemovesTheFile) {
    // lockTime is written in hex (0x3C is 60) and AllowedRemoteIPs appears twice; both survive the
    // import.
    fs_.SetFile(
        kIniPath,
        "[Deployment]\r\nimportINI=1\r\n[Security]\r\nlockTime=0x3C\r\n"
        "AllowedRemoteIPs=10.1.*\r\nAllowedRemoteIPs=10.2.*\r\n[General]\r\nCity=Austin\r\n");
    NewStore()->Start();
    EXPECT_FALSE(fs_.FileExists(kIniPath));
    EXPECT_TRUE(dialogs_.messages.empty());
    const std::string registry = Registry();
    EXPECT_NE(registry.find("[Ostrel 3.0\\Security]\r\n"), std::string::npos);
    EXPECT_NE(registry.find("ShowSysInfoPanel=0\r\n"), std::string::npos);

    auto next = NewStore();
    next->Start();
    EXPECT_FALSE(next->UsingIniSettings());
    EXPECT_EQ(next->Get()->lockTime, 60);
    EXPECT_EQ(next->Get()->AllowedRemoteIPs, "10.1.*\r\n10.2.*");
    EXPECT_EQ(next->Get()->City, "");  // not read from the file store
    EXPECT_FALSE(next->Get()->ShowSysInfoPanel);
    // importINI is not carried into the registry, so the import runs only once.
    EXPECT_FALSE(next->Get()->importINI);
}

TEST_F(SettingsStoreTest, ImportThatCannotDeleteTheFileSaysSoAndStillSaves) {
    fs_.SetFile(kIniPath, "[Deployment]\r\nimportINI=1\r\n[Security]\r\nlockTime=61\r\n");
    // A read-only file cannot be deleted: the store shows one message and keeps the file, yet
    // still switches to the registry with the imported value.
    fs_.SetReadOnly(kIniPath, true);
    auto store = NewStore();
    store->Start();
    EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"cant delete settings.ini"});
    EXPECT_TRUE(fs_.FileExists(kIniPath));
    EXPECT_FALSE(store->UsingIniSettings());
    EXPECT_NE(Registry().find("lockTime=61\r\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, SaveIniWritesTheFileStoreForm) {
    auto store = NewStore();
    store->Start();
    store->Modify([](TOstrelSettings& s) {
        // The prefix differs from the program folder only in case, yet SaveINI still writes the
        // path relative to it and LoadINI rebuilds it with the folder's own spelling.
        s.LayoutFile = "/OPT/ostrel/layouts/slf/mine.slf";
        s.emailNotes = true;
        s.emailNotesAddress = "me@example.com";
        s.City = "Austin";
        s.importINI = true;
    });
    ASSERT_TRUE(store->SaveINI());
    const std::string file = fs_.ReadFile(kIniPath).value_or("");
    EXPECT_EQ(
        file.rfind("[Deployment]\r\nimportINI=1\r\nDeployFolder=\r\nUpdateSource=\r\n\r\n"
                   "[Security]\r\nMasterIP=10.0.0.5\r\n",
                   0),
        0u)
        << file;
    EXPECT_NE(file.find("LayoutFile=layouts/slf/mine.slf\r\n"), std::string::npos);
    EXPECT_NE(file.find("emailNotes=0\r\n"), std::string::npos);
    EXPECT_NE(file.find("emailNotesAddress=\r\n"), std::string::npos);
    EXPECT_EQ(file.find("City="), std::string::npos);
    EXPECT_EQ(file.find("ShowSysInfoPanel"), std::string::npos);
    // Each value of a setting with several values gets its own key line, and LoadINI joins them
    // back with CRLF.
    EXPECT_NE(file.find("AllowedRemoteIPs=192.168.1.*\r\nAllowedRemoteIPs=192.168.0.22*\r\n"),
              std::string::npos);

    store->LoadINI();
    EXPECT_EQ(store->Get()->LayoutFile, "/opt/Ostrel/layouts/slf/mine.slf");
    EXPECT_EQ(store->Get()->AllowedRemoteIPs, "192.168.1.*\r\n192.168.0.22*");
}

TEST_F(SettingsStoreTest, LayoutPathsFromOtherSystemsStayUsable) {
    // Backslashes in a relative path become slashes under the program folder, while an absolute
    // path is kept as it is.
    fs_.SetFile(kIniPath, "[General]\r\nLayoutFile=layouts\\slf\\win.slf\r\n");
    auto store = NewStore();
    store->Start();
    EXPECT_EQ(store->Get()->LayoutFile, "/opt/Ostrel/layouts/slf/win.slf");
    fs_.SetFile(kIniPath, "[General]\r\nLayoutFile=/srv/layouts/shared.html\r\n");
    store->LoadINI();
    EXPECT_EQ(store->Get()->LayoutFile, "/srv/layouts/shared.html");
}

TEST_F(SettingsStoreTest, SaveWritesEveryKeyButWeatherMapAndDerivesTheHotKey) {
    auto store = NewStore();
    store->Start();
    store->Modify([](TOstrelSettings& s) {
        s.sHotKey = "Ctrl+Shift+L";
        s.WeatherMap = "radar";
        s.defaultSaver = "";
    });
    ASSERT_TRUE(store->Save());
    const std::string registry = Registry();
    for (const SettingKey& key : SettingKeys()) {
        const bool written =
            registry.find("\r\n" + std::string(key.key) + "=") != std::string::npos;
        // Looks for each key at the start of a line, so every key except WeatherMap must be
        // present.
        EXPECT_EQ(written, std::string(key.key) != "WeatherMap") << key.key;
    }
    // The hot-key fields come from sHotKey: Ctrl+Shift+L gives key 76 and modifier bits 6, that is
    // Ctrl 2 plus Shift 4, the same as ParseShortCut.
    EXPECT_NE(registry.find("sHKid=76\r\nsHKmod=6\r\nsHKvirt=76\r\n"), std::string::npos);

    auto next = NewStore();
    next->Start();
    // The empty default saver comes back as the default saver path when the next store loads it.
    EXPECT_EQ(next->Get()->defaultSaver, "/usr/lib/savers/deco");
    EXPECT_EQ(next->Get()->sHKmod, 6);
}

TEST_F(SettingsStoreTest, RegistryValuesAreReadWithoutRegardToCase) {
    // Section and key names match without regard to case. "abc" is not a number, so lockTime keeps
    // its default of 300, while autoHide=2 counts as true.
    fs_.SetFile(kRegistryPath,
                "[ostrel 3.0\\SECURITY]\r\nIDLELOCK=yes\r\nautoHide=2\r\nlockTime=abc\r\n"
                "[Ostrel 3.0\\General]\r\nRunOnStartup=1\r\n");
    auto store = NewStore();
    store->Start();
    EXPECT_TRUE(store->Get()->idleLock);  // "yes" is no number: the default
    EXPECT_TRUE(store->Get()->autoHide);
    EXPECT_EQ(store->Get()->lockTime, 300);
    EXPECT_TRUE(store->Get()->RunOnStartUp);
}

TEST_F(SettingsStoreTest, AwayPresetsComeFromTheLiveListExceptDuringShutdown) {
    auto store = NewStore();
    store->Start();
    std::string live = "Gym=At the gym\r\n";
    // The source is read at save time, and each CRLF piece of its text becomes one awayMessages
    // line, including an empty last one.
    store->SetAwayPresetsSource([&live] { return live; });
    ASSERT_TRUE(store->Save());
    EXPECT_NE(Registry().find("awayMessages=Gym=At the gym\r\nawayMessages=\r\n"),
              std::string::npos);

    live = "Changed=x\r\n";
    // While shutdown is flagged the source is not asked, so the changed list never reaches the
    // registry.
    store->SetShutdownInProgress(true);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Registry().find("Changed"), std::string::npos);
}

TEST_F(SettingsStoreTest, SaveLiveFollowsTheLiveStore) {
    // With an ini present the file is the live store, so SaveLive writes it and leaves the
    // registry empty.
    fs_.SetFile(kIniPath, "[Security]\r\nlockTime=60\r\n");
    auto store = NewStore();
    store->Start();
    store->Modify([](TOstrelSettings& s) { s.lockTime = 90; });
    ASSERT_TRUE(store->SaveLive());
    EXPECT_NE(fs_.ReadFile(kIniPath)->find("lockTime=90\r\n"), std::string::npos);
    EXPECT_EQ(Registry(), "");

    // The machine-wide file, as an ordinary user runs the installed agent: said in the daily log.
    fs_.AddDirectories(log_.LogFolder());
    fs_.SetReadOnly(kIniPath, true);
    EXPECT_TRUE(store->SaveLive());  // nothing changed: the file is left alone
    store->Modify([](TOstrelSettings& s) { s.lockTime = 120; });
    // After a real change the write to the read-only file fails, SaveLive returns false, and the
    // failure is written to the daily log for the clock's day.
    EXPECT_FALSE(store->SaveLive());
    const std::string daily =
        fs_.ReadFile(log_.LogFolder() + DailyLogFileName(clock_.Now())).value_or("");
    EXPECT_NE(daily.find("Settings could not be saved to " + std::string(kIniPath)),
              std::string::npos)
        << daily;
}

struct ShortCutCase {
    const char* text;
    int virtualKey;
    int modifiers;
};

TEST(ShortCutText, GivesKeyCodeAndModifierBits) {
    // Letters and digits give their upper-case character codes and F keys count from 112 for F1;
    // modifier names ignore case and add Alt 1, Ctrl 2, Shift 4. No key, an unknown modifier, F25
    // or a two-letter key gives 0 with no modifiers.
    const ShortCutCase cases[] = {
        {"Ctrl+Alt+S", 83, 3},  {"Ctrl+Shift+L", 76, 6},
        {"alt+shift+9", 57, 5}, {"F5", 116, 0},
        {"Ctrl+F12", 123, 2},   {"Shift+Del", 46, 4},
        {"Ctrl+Space", 32, 2},  {"Ctrl+Alt", 0, 0},
        {"Hyper+S", 0, 0},      {"", 0, 0},
        {"Ctrl+F25", 0, 0},     {"Ctrl+SS", 0, 0},
    };
    for (const ShortCutCase& c : cases) {
        const ShortCut shortCut = ParseShortCut(c.text);
        EXPECT_EQ(shortCut.virtualKey, c.virtualKey) << c.text;
        EXPECT_EQ(shortCut.HotKeyModifiers(), c.modifiers) << c.text;
    }
}

}  // namespace
}  // namespace ostrel
