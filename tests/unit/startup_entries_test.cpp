/*
 * Tests WriteStartupData, which stores the program location in the settings registry file, then
 * replaces this program's autostart desktop entries to match the startup mode. The run-once
 * removal and the text of a single entry are tested as well. The fixture wires fake files, a fake
 * clock, a log and a settings store rooted at a fake config folder, and Write sets the startup
 * mode through the store before each call. A failure storing the location or writing a program
 * entry makes the call return false, while a failed start-helper entry is only logged.
 */
#include "core/workstation/process/startup_entries.h"

#include <gtest/gtest.h>

#include "core/common/ini_file.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/recording_dialogs.h"

namespace ostrel {
namespace {

constexpr const char* kConfigFolder = "/home/u/.config/";
constexpr const char* kAutostart = "/home/u/.config/autostart/";
constexpr const char* kProgram = "/opt/ostrel/bin/ostrel3";
// The log file the fixture's log writes to, which Logged searches.
constexpr const char* kLog = "/home/u/data/Logs/Dec-09-09.txt";

// Expected text of one autostart entry; tests compare whole files against it.
std::string Entry(const std::string& name, const std::string& exec) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec +
           "\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n";
}

class StartupEntriesTest : public ::testing::Test {
protected:
    StartupEntriesTest() {
        files_.AddDirectories("/home/u/data/Logs");
        files_.AddDirectories("/opt/ostrel/bin");
        PrepareRegistryStoreFolder(files_, kConfigFolder);
        log_.SetDebugSwitches(true, false);
    }

    // startedWithRo tells the writer that the program was started with -ro, which changes what
    // mode 2 writes.
    bool Write(int mode, bool startedWithRo = false) {
        settings_.Modify([mode](TOstrelSettings& s) { s.StartupMode = mode; });
        return WriteStartupData({kProgram, kAutostart, startedWithRo}, settings_, files_, log_);
    }
    std::optional<std::string> EntryFile(const char* name) const {
        return files_.ReadFile(std::string(kAutostart) + name);
    }
    // Puts "old" into all four entry files, so each test shows which entries were deleted,
    // rewritten or left alone.
    void SeedAllEntries() {
        files_.AddDirectories(kAutostart);
        for (const char* name :
             {kRunEntryFile, kRunOnceEntryFile, kStartHelperEntryFile, kLauncherEntryFile}) {
            files_.SetFile(std::string(kAutostart) + name, "old");
        }
    }
    // Matches a whole log line: the text right after the "] " prefix, ending at its CRLF.
    bool Logged(const std::string& line) const {
        return files_.ReadFile(kLog).value_or("").find("] " + line + "\r\n") != std::string::npos;
    }

    FakeFileSystem files_;
    FakeClock clock_;
    EventLog log_{files_, clock_, "/home/u/data/", "/opt/ostrel/"};
    RecordingDialogs dialogs_;
    OstrelSettingsStore settings_{
        files_, log_, dialogs_, {"/opt/ostrel/", "/usr/lib", "", "/opt/ostrel/"}, kConfigFolder};
};

// Expected content of each entry file; nullopt means the file must not exist.
struct ModeCase {
    const char* name;
    int mode;
    bool startedWithRo;
    std::optional<std::string> run;
    std::optional<std::string> runOnce;
    std::optional<std::string> startHelper;
};

const std::string kStartHelperEntry = Entry("OLStart", "/opt/ostrel/bin/OStart /r");

// Mode 1 writes a run entry with -runkey. Mode 2 writes a run-once entry with -ro plus the start
// helper, or only the helper when already started with -ro. Modes 0 and 3 write nothing.
const ModeCase kModeCases[] = {
    {"DoNotRun", 0, false, {}, {}, {}},
    {"Normal", 1, false, Entry("Ostrel", "/opt/ostrel/bin/ostrel3 -runkey"), {}, {}},
    {"NormalStartedWithRo", 1, true, Entry("Ostrel", "/opt/ostrel/bin/ostrel3 -runkey"), {}, {}},
    {"BeforeExplorer",
     2,
     false,
     {},
     Entry("Ostrel", "/opt/ostrel/bin/ostrel3 -ro"),
     kStartHelperEntry},
    {"BeforeExplorerStartedWithRo", 2, true, {}, {}, kStartHelperEntry},
    {"Reserved", 3, false, {}, {}, {}},
};

class StartupModeTest : public StartupEntriesTest,
                        public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StartupModeTest, ReplacesOurEntriesWithTheModesEntries) {
    const ModeCase& c = GetParam();
    // Every seeded entry is removed first, including the launcher entry that no mode writes, while
    // files that are not ours stay. The mode is logged and the program location stored.
    SeedAllEntries();
    files_.SetFile(std::string(kAutostart) + "other.desktop", "someone else's");

    EXPECT_TRUE(Write(c.mode, c.startedWithRo));

    EXPECT_EQ(EntryFile(kRunEntryFile), c.run);
    EXPECT_EQ(EntryFile(kRunOnceEntryFile), c.runOnce);
    EXPECT_EQ(EntryFile(kStartHelperEntryFile), c.startHelper);
    EXPECT_EQ(EntryFile(kLauncherEntryFile), std::nullopt);
    EXPECT_EQ(EntryFile("other.desktop"), "someone else's");
    EXPECT_TRUE(Logged("*WriteStartupData: " + std::to_string(c.mode)));
    const IniFile registry(files_, RegistryStorePath(kConfigFolder));
    EXPECT_EQ(registry.ReadString("Ostrel 3.0\\General", "sAppLocation", ""), kProgram);
}

INSTANTIATE_TEST_SUITE_P(StartupEntries, StartupModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupEntriesTest, CreatesTheAutostartFolderWhenMissing) {
    // The autostart folder does not exist before this write.
    EXPECT_TRUE(Write(1));
    EXPECT_TRUE(EntryFile(kRunEntryFile));
}

TEST_F(StartupEntriesTest, AFailedProgramEntryIsReportedAfterTheOldEntriesWentAway) {
    SeedAllEntries();
    // In mode 2 the run-once write fails after the old entries are gone, and the start helper,
    // written after it, never appears.
    files_.SetReadOnly(std::string(kAutostart) + kRunOnceEntryFile, true);
    EXPECT_FALSE(Write(2));
    EXPECT_EQ(EntryFile(kStartHelperEntryFile), std::nullopt);
    EXPECT_EQ(EntryFile(kRunEntryFile), std::nullopt);

    // Mode 1 fails the same way when its run entry cannot be written.
    files_.SetReadOnly(std::string(kAutostart) + kRunEntryFile, true);
    EXPECT_FALSE(Write(1));
}

TEST_F(StartupEntriesTest, AFailedStartHelperEntryIsOnlyLogged) {
    files_.AddDirectories(kAutostart);
    files_.SetReadOnly(std::string(kAutostart) + kStartHelperEntryFile, true);
    // The call still succeeds, and the run-once entry is written.
    EXPECT_TRUE(Write(2));
    EXPECT_TRUE(EntryFile(kRunOnceEntryFile));
    EXPECT_TRUE(Logged("* could not save OLStart entry to Run key."));
}

TEST_F(StartupEntriesTest, AFailedLocationEndsBeforeAnyEntryChanges) {
    SeedAllEntries();
    // The location is stored first; when that fails, the seeded entries are left untouched.
    files_.SetReadOnly(RegistryStorePath(kConfigFolder), true);
    EXPECT_FALSE(Write(1));
    EXPECT_EQ(EntryFile(kRunEntryFile), "old");
}

TEST_F(StartupEntriesTest, TheRunOnceEntryGoesOnceUsed) {
    SeedAllEntries();
    // Only the run-once entry is removed.
    RemoveRunOnceEntry(files_, kAutostart);
    EXPECT_EQ(EntryFile(kRunOnceEntryFile), std::nullopt);
    EXPECT_EQ(EntryFile(kRunEntryFile), "old");
}

// A path with a space is quoted. $, ", backslash and ` each get an escaping backslash, which is
// itself doubled in the written line. % is doubled, and an empty path becomes a quoted empty
// string.
TEST(AutostartEntryTextTest, QuotesAndEscapesWhatTheExecLineWouldOtherwiseReadDifferently) {
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/ostrel3", "/opt/ostrel3"},
        {"/opt/Ostrel 3/ostrel3", R"("/opt/Ostrel 3/ostrel3")"},
        {R"(/o$t/"q"\b%u`x`)", R"("/o\\$t/\\"q\\"\\\\b%%u\\`x\\`")"},
        {"", R"("")"},
    };
    for (const auto& [program, exec] : cases) {
        EXPECT_EQ(AutostartEntryText("Ostrel", {program, "-runkey"}),
                  Entry("Ostrel", exec + " -runkey"))
            << program;
    }
}

TEST(AutostartEntryTextTest, AControlCharacterCannotBeWritten) {
    // A newline or carriage return in the program or the name gives no text, since it would start
    // a new line of the entry.
    EXPECT_EQ(AutostartEntryText("Ostrel", {"/opt/a\nExec=/bin/evil", "-runkey"}), std::nullopt);
    EXPECT_EQ(AutostartEntryText("Ostrel\r", {"/opt/a"}), std::nullopt);
}

}  // namespace
}  // namespace ostrel
