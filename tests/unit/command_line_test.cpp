/*
 * Checks how the workstation's command line is read. CommandLineTextOf joins the arguments with no
 * separator and lower-cases them. ReadSwitches then finds dash switches anywhere in that text, and
 * StartReasonFor names the start from the ro and runKey flags. GotoUrlFor turns the text after
 * -goto into an address. The table cases all run through one parameterized check that compares
 * each switch field in turn, and the Goto fixture keeps a fake file system with one page so
 * lookups can be shown to succeed or fail.
 */
#include "core/workstation/process/command_line.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

// One table row: the raw arguments, the switches they should set and the expected start reason;
// name becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores.
struct SwitchCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandLineSwitches expected;
    const char* startReason;
};

// Starts from a default-constructed switch set and lets the lambda turn on only the fields a case
// needs, so every other field keeps its default.
CommandLineSwitches With(void (*set)(CommandLineSwitches&)) {
    CommandLineSwitches switches;
    set(switches);
    return switches;
}

const SwitchCase kSwitchCases[] = {
    {"None", {}, {}, "Default"},
    {"RunForFiveAtTheEnd",
     {"-tray", "-runfor", "5"},
     With([](CommandLineSwitches& s) {
         s.runTray = true;
         s.runFor = true;
         // The joined text is "-tray-runfor5", so the minutes after -runfor are 5, and 5 × 60000
         // gives 300000 ms.
         s.quitIntervalMs = 300000;
     }),
     "Default"},
    {"RunForFollowedByTrayIsNoNumber",
     {"-runfor", "5", "-tray"},
     With([](CommandLineSwitches& s) {
         // Joined as "-runfor5-tray", the characters after -runfor are no number, so
         // quitIntervalMs stays at its default while runFor is still set.
         s.runFor = true;
         s.runTray = true;
     }),
     "Default"},
    {"RunForReadsFourCharacters",
     {"-runfor", "12345"},
     With([](CommandLineSwitches& s) {
         s.runFor = true;
         // Only four characters after -runfor are read, so "12345" gives 1234 minutes, 1234 ×
         // 60000 = 74040000 ms.
         s.quitIntervalMs = 1234 * 60000;
     }),
     "Default"},
    {"RunForWithNothingAfter",
     {"-runfor"},
     With([](CommandLineSwitches& s) { s.runFor = true; }),
     "Default"},
    {"UpperCaseRunTray",
     {"-RUNTRAY"},
     With([](CommandLineSwitches& s) { s.runTray = true; }),
     "Default"},
    {"TrayAlone", {"-tray"}, With([](CommandLineSwitches& s) { s.runTray = true; }), "Default"},
    {"RoBeforeExplorer",
     {"-ro"},
     With([](CommandLineSwitches& s) { s.ro = true; }),
     "Run before explorer"},
    {"RunKeyWinsOverRo",
     {"-ro", "-runkey"},
     With([](CommandLineSwitches& s) {
         // Both flags are set, and the start reason shows runKey taking precedence over ro
         // whichever order they were given in.
         s.ro = true;
         s.runKey = true;
     }),
     "Run after explorer"},
    {"RunKeyFirstWinsToo",
     {"-RunKey", "-Ro"},
     With([](CommandLineSwitches& s) {
         s.ro = true;
         s.runKey = true;
     }),
     "Run after explorer"},
    {"SwitchesRunTogether",
     {"-noprompt-killonclose-savedebug-showdebug-halt"},
     With([](CommandLineSwitches& s) {
         // No spaces are needed between switches, because each one is looked for in the joined
         // text.
         s.noPrompt = true;
         s.killOnClose = true;
         s.saveDebug = true;
         s.showDebug = true;
         s.halt = true;
     }),
     "Default"},
    {"SlashSwitchesAreNotDashSwitches", {"/r", "/p", "tray"}, {}, "Default"},
};

// The last table row shows that "/r", "/p" and a bare "tray" set nothing: joined as "/r/ptray",
// the text holds no dash-written switch.
class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// Fields are compared one by one so a failure names the field that differs; the last check feeds
// the switches just read to StartReasonFor.
TEST_P(SwitchTest, ReadsTheSwitchesFromTheJoinedLowerCasedText) {
    const SwitchCase& c = GetParam();
    const CommandLineSwitches s = ReadSwitches(CommandLineTextOf(c.arguments));
    const CommandLineSwitches& e = c.expected;
    EXPECT_EQ(s.noPrompt, e.noPrompt);
    EXPECT_EQ(s.ro, e.ro);
    EXPECT_EQ(s.runKey, e.runKey);
    EXPECT_EQ(s.runTray, e.runTray);
    EXPECT_EQ(s.killOnClose, e.killOnClose);
    EXPECT_EQ(s.saveDebug, e.saveDebug);
    EXPECT_EQ(s.showDebug, e.showDebug);
    EXPECT_EQ(s.halt, e.halt);
    EXPECT_EQ(s.gotoGiven, e.gotoGiven);
    EXPECT_EQ(s.runFor, e.runFor);
    EXPECT_EQ(s.quitIntervalMs, e.quitIntervalMs);
    EXPECT_EQ(StartReasonFor(s), c.startReason);
}

// Each instance is named after its case's name field instead of its index.
INSTANTIATE_TEST_SUITE_P(CommandLine, SwitchTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineTextTest, EntryTextKeepsCaseAndSwitchTextIsLowerCase) {
    // EntryArgumentText keeps the case as given, while CommandLineTextOf lower-cases only the
    // ASCII letters: "Ä" comes through unchanged in both.
    const std::vector<std::string> arguments = {"-Goto", "/Pages/Ä.HTML", "-runfor", "5"};
    EXPECT_EQ(EntryArgumentText(arguments), "-Goto/Pages/Ä.HTML-runfor5");
    EXPECT_EQ(CommandLineTextOf(arguments), "-goto/pages/Ä.html-runfor5");
}

class GotoTest : public ::testing::Test {
protected:
    // Only the lower-case path exists at first, so lookups can be shown to depend on the exact
    // spelling.
    GotoTest() { files_.SetFile("/srv/pages/away.html", "<html>"); }

    // Reads the switches, requires -goto to have been seen, then resolves the text after it
    // against the fake files; nullopt means no usable address.
    std::optional<std::string> GotoOf(const std::vector<std::string>& arguments) const {
        const CommandLineSwitches switches = ReadSwitches(CommandLineTextOf(arguments));
        EXPECT_TRUE(switches.gotoGiven);
        return GotoUrlFor(switches.gotoText, files_);
    }

    FakeFileSystem files_;
};

TEST_F(GotoTest, AnExistingFileBecomesTheUrl) {
    EXPECT_EQ(GotoOf({"-goto", "/srv/pages/away.html"}), "/srv/pages/away.html");
}

TEST_F(GotoTest, TheWholeTextIsLowerCasedSoAMixedCasePathNamesNoFile) {
    files_.SetFile("/srv/Pages/Notice.html", "<html>");
    // The switch text becomes "/srv/pages/notice.html", which differs from the stored
    // "/srv/Pages/Notice.html", so the fake file system finds nothing.
    EXPECT_EQ(GotoOf({"-goto", "/srv/Pages/Notice.html"}), std::nullopt);
}

TEST_F(GotoTest, AMissingFileIsNoUrl) {
    EXPECT_EQ(GotoOf({"-goto", "/srv/pages/gone.html"}), std::nullopt);
    // A bare -goto still sets gotoGiven but leaves empty text, which names no file either.
    EXPECT_EQ(GotoOf({"-goto"}), std::nullopt);
}

TEST_F(GotoTest, AnAddressWithASchemeIsTakenAsItIs) {
    // With a scheme in front, the text is returned as the address without a file check.
    EXPECT_EQ(GotoOf({"-goto", "http://intranet/away"}), "http://intranet/away");
}

TEST_F(GotoTest, TheUrlIsTheRestOfTheTextUpToItsLimit) {
    // Everything after -goto belongs to the address, later switches included.
    EXPECT_EQ(GotoOf({"-goto", "http://x/", "-tray"}), "http://x/-tray");
    // 7 + 400 = 407 characters, longer than the limit, so only the first kGotoTextLimit characters
    // survive as the address.
    const std::string longAddress = "http://" + std::string(400, 'a');
    const auto url = GotoOf({"-goto", longAddress});
    ASSERT_TRUE(url);
    EXPECT_EQ(*url, longAddress.substr(0, kGotoTextLimit));
}

}  // namespace
}  // namespace ostrel
