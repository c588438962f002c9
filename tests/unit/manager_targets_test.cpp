// The console's command line reads several targets per command: addresses, CIDR ranges and
// computer names, or --all; a word that is none of them stops the run with a clear error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/address_check.h"
#include "core/console/manager_command_line.h"
#include "core/console/target_list.h"

namespace ostrel {
namespace {

using Kind = TargetWord::Kind;

// Each valid word yields exactly one TargetWord whose text is the word as given. Addresses and
// ranges also carry first and last numbers, which NumberToAddress turns back into dotted text;
// names leave them unchecked.
TEST(ManagerTargetsTest, EachWordIsAnAddressARangeOrAName) {
    struct Case {
        const char* word;
        Kind kind;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"10.1.2.3", Kind::kAddress, "10.1.2.3", "10.1.2.3"},
        {"10.1.2.0/24", Kind::kRange, "10.1.2.0", "10.1.2.255"},
        {"10.1.2.77/24", Kind::kRange, "10.1.2.0", "10.1.2.255"},  // host bits ignored
        {"10.1.2.3/32", Kind::kRange, "10.1.2.3", "10.1.2.3"},
        {"10.1.2.3/31", Kind::kRange, "10.1.2.2", "10.1.2.3"},
        {"10.1.2.2/31", Kind::kRange, "10.1.2.2", "10.1.2.3"},
        {"10.1.200.9/16", Kind::kRange, "10.1.0.0", "10.1.255.255"},
        {"255.255.255.255/17", Kind::kRange, "255.255.128.0", "255.255.255.255"},
        {"lab-07", Kind::kName, nullptr, nullptr},
        {"PC_12.school.example", Kind::kName, nullptr, nullptr},
        {"7th-floor", Kind::kName, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const ParsedTargets parsed = ParseTarget(c.word);
        ASSERT_EQ(parsed.error, "") << c.word;
        ASSERT_EQ(parsed.words.size(), 1U) << c.word;
        const TargetWord& target = parsed.words[0];
        EXPECT_EQ(target.kind, c.kind) << c.word;
        EXPECT_EQ(target.text, c.word);
        // Name rows give null first and last, so only address and range rows check the numbers.
        if (c.first != nullptr) {
            EXPECT_EQ(NumberToAddress(target.first), c.first) << c.word;
            EXPECT_EQ(NumberToAddress(target.last), c.last) << c.word;
        }
    }
    // Count includes both ends: a /16 leaves 16 host bits, 2 to the 16th, which is 65536
    // addresses.
    EXPECT_EQ(ParseTarget("10.1.0.0/16").words[0].Count(), 65536U);
}

// Each bad word gives an error naming it and no words at all. Dotted words are judged as
// addresses, or, with a slash, as ranges whose prefix must be 16 to 32 written without leading
// zeros. Anything else, such as an empty word, a leading hyphen, a blank, a semicolon or a colon,
// is rejected as a name and quoted in the message.
TEST(ManagerTargetsTest, BadWordsAreNamedInTheError) {
    struct Case {
        const char* word;
        const char* error;
    };
    // /24 is read as a range with no address, so the address error is reported, while lab/24 fails
    // as a name.
    const Case cases[] = {
        {"10.1.2", "10.1.2 is not a valid address"},
        {"10.1.2.256", "10.1.2.256 is not a valid address"},
        {"10.1.2.3.4", "10.1.2.3.4 is not a valid address"},
        {"10.1.2.0/", "10.1.2.0/ is not a valid range (ADDRESS/16 to ADDRESS/32)"},
        {"10.1.2.0/33", "10.1.2.0/33 is not a valid range (ADDRESS/16 to ADDRESS/32)"},
        {"10.0.0.0/8", "10.0.0.0/8 is not a valid range (ADDRESS/16 to ADDRESS/32)"},
        {"10.1.2.0/024", "10.1.2.0/024 is not a valid range (ADDRESS/16 to ADDRESS/32)"},
        {"10.1.2.0/24/24", "10.1.2.0/24/24 is not a valid range (ADDRESS/16 to ADDRESS/32)"},
        {"/24", "/24 is not a valid address"},
        {"", "\"\" is not an address, a range or a computer name"},
        {"-lab", "\"-lab\" is not an address, a range or a computer name"},
        {"lab 7", "\"lab 7\" is not an address, a range or a computer name"},
        {"lab;reboot", "\"lab;reboot\" is not an address, a range or a computer name"},
        {"10.1.2.3:8777", "\"10.1.2.3:8777\" is not an address, a range or a computer name"},
        {"lab/24", "\"lab/24\" is not an address, a range or a computer name"},
    };
    for (const Case& c : cases) {
        const ParsedTargets parsed = ParseTarget(c.word);
        EXPECT_EQ(parsed.error, c.error) << c.word;
        EXPECT_TRUE(parsed.words.empty()) << c.word;
    }
    // Names may be at most 255 characters: 256 is rejected, with the error opening on the quoted
    // word, and 255 passes.
    EXPECT_EQ(ParseTarget(std::string(256, 'a')).error.substr(0, 4), "\"aaa");
    EXPECT_EQ(ParseTarget(std::string(255, 'a')).error, "");
}

// ParseManagerArguments collects every target word after the command, setting aside options such
// as --json or --hidden, and --all may be combined with further targets. One bad word anywhere
// fails the whole command with that word's error.
TEST(ManagerTargetsTest, CommandsTakeMixedTargetListsOrAll) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string error;
        std::vector<Kind> kinds;
        // The defaults let most rows leave out all (false) and many (true). Among these rows
        // ManyTargets is false only for the lone address without --all.
        bool all = false;
        bool many = true;
    };
    // For update-script, run is its subcommand, so only a and b are targets, read as names.
    const Case cases[] = {
        {"one address", {"lock", "10.1.2.3"}, "", {Kind::kAddress}, false, false},
        {"mixed",
         {"unlock", "10.1.2.3", "10.1.3.0/30", "lab-07", "--json"},
         "",
         {Kind::kAddress, Kind::kRange, Kind::kName}},
        {"two addresses", {"status", "10.1.2.3", "10.1.2.4"}, "", {Kind::kAddress, Kind::kAddress}},
        {"a single range", {"status", "10.1.2.3/32"}, "", {Kind::kRange}},
        {"a single name", {"status", "lab-07"}, "", {Kind::kName}},
        {"all", {"lock", "--all"}, "", {}, true},
        {"all and more", {"lock", "--all", "10.9.9.9"}, "", {Kind::kAddress}, true},
        {"update script",
         {"update-script", "run", "a", "b", "--hidden"},
         "",
         {Kind::kName, Kind::kName}},
        {"no target", {"lock"}, "lock needs a HOST or --all"},
        {"bad in the middle",
         {"lock", "10.1.2.3", "10.1.2.300", "lab-07"},
         "10.1.2.300 is not a valid address"},
        {"all without a command", {"--all"}, "--all needs a command"},
        {"all with discover", {"discover", "--all"}, "--all needs a command that takes a HOST"},
        {"discover with a target", {"discover", "10.1.2.3"}, "too many arguments for discover"},
        {"update script without a host",
         {"update-script", "view"},
         "update-script needs a HOST or --all"},
    };
    for (const Case& c : cases) {
        const ParsedInvocation parsed = ParseManagerArguments(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.name;
        if (!c.error.empty()) continue;
        std::vector<Kind> kinds;
        for (const TargetWord& target : parsed.invocation.targets) kinds.push_back(target.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_EQ(parsed.invocation.all, c.all) << c.name;
        EXPECT_EQ(ManyTargets(parsed.invocation), c.many) << c.name;
    }
}

// Scan takes either one range or two addresses as first and last, stored as dotted text. A name,
// no argument at all or a /8 range gets scan's own error instead of the target error, and first
// and last stay empty.
TEST(ManagerTargetsTest, ScanTakesARangeOrFirstAndLast) {
    struct Case {
        std::vector<std::string> arguments;
        const char* first;
        const char* last;
        const char* error;
    };
    const Case cases[] = {
        {{"scan", "10.1.2.0/24"}, "10.1.2.0", "10.1.2.255", ""},
        {{"scan", "10.1.2.9/32"}, "10.1.2.9", "10.1.2.9", ""},
        {{"scan", "10.1.2.1", "10.1.2.40"}, "10.1.2.1", "10.1.2.40", ""},
        {{"scan", "lab-07"}, "", "", "scan needs FIRST and LAST addresses or a range ADDRESS/BITS"},
        {{"scan", "10.0.0.0/8"},
         "",
         "",
         "scan needs FIRST and LAST addresses or a range ADDRESS/BITS"},
        {{"scan"}, "", "", "scan needs FIRST and LAST addresses or a range ADDRESS/BITS"},
    };
    for (const Case& c : cases) {
        const ParsedInvocation parsed = ParseManagerArguments(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments.back();
        // This is also checked on error rows, where both must stay empty strings.
        EXPECT_EQ(parsed.invocation.firstAddress, c.first) << c.arguments.back();
        EXPECT_EQ(parsed.invocation.lastAddress, c.last) << c.arguments.back();
    }
}

// The port is optional and nullopt when absent, and 1 to 65535 are accepted. 0 or a missing value
// gets the positive-number error. 65536, or --port on another command, gets the web-and-range
// error, and web takes no target.
TEST(ManagerTargetsTest, WebTakesAPortAndNoTarget) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> port;
        const char* error;
    };
    const Case cases[] = {
        {{"web"}, std::nullopt, ""},
        {{"web", "--port", "8088"}, 8088, ""},
        {{"web", "--port", "65535"}, 65535, ""},
        {{"web", "--port", "65536"},
         std::nullopt,
         "--port needs the web command and a port from 1 to 65535"},
        {{"web", "--port", "0"}, std::nullopt, "--port needs a positive number"},
        {{"web", "--port"}, std::nullopt, "--port needs a positive number"},
        {{"web", "10.1.2.3"}, std::nullopt, "too many arguments for web"},
        {{"discover", "--port", "80"},
         std::nullopt,
         "--port needs the web command and a port from 1 to 65535"},
    };
    for (const Case& c : cases) {
        const ParsedInvocation parsed = ParseManagerArguments(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << c.arguments.back();
        // An empty error string marks a row that parsed.
        if (*c.error == '\0') {
            EXPECT_EQ(parsed.invocation.port, c.port) << c.arguments.back();
        }
    }
}

}  // namespace
}  // namespace ostrel
