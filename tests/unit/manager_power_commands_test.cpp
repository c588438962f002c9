// The command line's shutdown and wake: options, defaults, ranges and the flags they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/manager_command_line.h"
#include "core/console/power/shutdown_options.h"

namespace ostrel {
namespace {

// Each row expects either an exact error, after which nothing else is checked, or the flag text
// that ShutdownFlagsText builds. That text is -s, -r or -l for the action (shutdown by default),
// then -f, then -t with the seconds, then -c with the quoted comment.
TEST(ManagerPowerCommandsTest, ShutdownOptionsBecomeTheDialogsFlags) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
        std::string flags;
    };
    // 128 characters, one past the 127 the parser accepts.
    const std::string longComment(128, 'x');
    const Case cases[] = {
        {{"shutdown", "10.1.2.3"}, "", "-s"},
        {{"shutdown", "10.1.2.3", "--action", "restart", "--force", "--timeout", "30"},
         "",
         "-r -f -t 30"},
        {{"shutdown", "lab-07", "--action", "logoff", "--comment", "back soon"},
         "",
         "-l -c \"back soon\""},
        {{"shutdown", "10.1.2.3", "--timeout", "0"}, "", "-s -t 0"},
        {{"shutdown", "10.1.2.3", "--timeout", "9999"}, "", "-s -t 9999"},
        {{"shutdown", "10.1.2.3", "--comment", std::string(127, 'x')},
         "",
         "-s -c \"" + std::string(127, 'x') + "\""},
        {{"shutdown", "10.1.2.3", "--timeout", "10000"}, "--timeout needs seconds from 0 to 9999"},
        {{"shutdown", "10.1.2.3", "--timeout", "-1"}, "--timeout needs seconds from 0 to 9999"},
        {{"shutdown", "10.1.2.3", "--timeout"}, "--timeout needs seconds from 0 to 9999"},
        {{"shutdown", "10.1.2.3", "--action", "sleep"},
         "--action needs logoff, restart or shutdown"},
        {{"shutdown", "10.1.2.3", "--comment", longComment},
         "--comment holds at most 127 characters"},
        {{"shutdown"}, "shutdown needs a HOST or --all"},
    };
    for (const Case& c : cases) {
        const ParsedInvocation parsed = ParseManagerArguments(c.arguments);
        // arguments.back() labels a failing row; for a lone command it is the command itself.
        EXPECT_EQ(parsed.error, c.error) << c.arguments.back();
        if (!c.error.empty()) continue;
        EXPECT_EQ(parsed.invocation.command, "shutdown");
        EXPECT_EQ(ShutdownFlagsText(parsed.invocation.shutdown), c.flags);
    }
}

// Wake takes exactly one MAC of six hexadecimal pairs joined by - or :, in either case. A second
// MAC or any other word fails, and --all fails with the --all error rather than the MAC one.
TEST(ManagerPowerCommandsTest, WakeTakesOneMac) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::string wrong = "wake needs one MAC address, six hexadecimal pairs joined by - or :";
    const Case cases[] = {
        {{"wake", "00-0C-29-3A-1F-02"}, ""},
        {{"wake", "00:0c:29:3a:1f:02", "--verbose"}, ""},
        {{"wake"}, wrong},
        {{"wake", "00-0C-29-3A-1F-02", "00-0C-29-3A-1F-03"}, wrong},
        {{"wake", "mac not found"}, wrong},
        {{"wake", "--all", "00-0C-29-3A-1F-02"}, "--all needs a command that takes a HOST"},
    };
    for (const Case& c : cases) {
        const ParsedInvocation parsed = ParseManagerArguments(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments.back();
        if (c.error.empty()) {
            // The MAC is kept as typed, so the colon, lower-case form compares equal to its raw
            // argument.
            EXPECT_EQ(parsed.invocation.mac, c.arguments[1]);
        }
    }
}

}  // namespace
}  // namespace ostrel
