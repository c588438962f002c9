// --help and --version of both programs: whole arguments only, and the version is the build's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/program_version.h"
#include "core/console/manager_command_line.h"
#include "core/workstation/process/agent_help.h"

namespace ostrel {
namespace {

// Only an exact, case-sensitive whole argument counts, so "-goto--help", "--HELP" and "--versions"
// are none. The first info option in order wins, and other arguments before it change nothing.
TEST(InfoOptionsTest, TheAgentTakesOnlyWholeArguments) {
    using R = AgentInfoRequest;
    struct Case {
        std::vector<std::string> arguments;
        R expected;
    };
    const Case cases[] = {
        {{}, R::kNone},
        {{"-tray"}, R::kNone},
        {{"--help"}, R::kHelp},
        {{"--version"}, R::kVersion},
        {{"-tray", "--version", "--help"}, R::kVersion},  // the first one wins
        {{"-goto--help"}, R::kNone},
        {{"--HELP"}, R::kNone},
        {{"--versions"}, R::kNone},
        {{"/r", "--help"}, R::kHelp},  // ends nothing: the running agent is left alone
    };
    for (const Case& c : cases) {
        std::string joined;
        // The joined arguments only label a failing case.
        for (const std::string& a : c.arguments) joined += a + " ";
        EXPECT_EQ(AgentInfoRequestOf(c.arguments), c.expected) << joined;
    }
}

TEST(InfoOptionsTest, TheConsoleReadsVersionBesideHelp) {
    // The console parser sets version without help. It also accepts --version after a command,
    // leaving the error string empty.
    const ManagerInvocation version = ParseManagerArguments({"--version"}).invocation;
    EXPECT_TRUE(version.version);
    EXPECT_FALSE(version.help);
    const ParsedInvocation afterCommand = ParseManagerArguments({"scan", "--version"});
    EXPECT_EQ(afterCommand.error, "");
    EXPECT_TRUE(afterCommand.invocation.version);
    // The help text must list the option it parses.
    EXPECT_NE(ManagerHelpText().find("--version"), std::string::npos);
}

TEST(InfoOptionsTest, VersionTextNamesTheProgramAndTheBuildsVersion) {
    // The version text is the program name, a space, the build's version constant and a newline.
    EXPECT_EQ(VersionText("ostrel3"), std::string("ostrel3 ") + kProgramVersion + "\n");
    EXPECT_STREQ(kProgramVersion, "3.0.0.0");
}

}  // namespace
}  // namespace ostrel
