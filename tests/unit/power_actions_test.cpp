// The console's power and remote-access actions: the shutdown dialog's flags, the wake packets
// byte for byte and where they go, the remote-desktop client chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/command_client.h"
#include "core/console/power/remote_desktop.h"
#include "core/console/power/shutdown_options.h"
#include "core/console/power/wake_packets.h"
#include "core/console/power/wake_sender.h"
#include "core/workstation/remote/shutdown_flags.h"
#include "platform/fake/fake_program_finder.h"
#include "platform/fake/recording_wake_network.h"

namespace ostrel {
namespace {

// Each expected text is also passed through ShutdownComputerRequest, which must carry it unchanged
// as "flags=" plus the text.
TEST(ShutdownFlagsTest, DialogChoicesGiveTheToolsFlags) {
    struct Case {
        ShutdownOptions options;
        std::string flags;
    };
    // Sleep and hibernate have no switch of their own: sleep with force leaves a leading space
    // before -f. A ticked timeout with the default seconds gives " -t 0". In the last case, the
    // comment's double quotes become apostrophes, so "-s -f" stays inside the quoted comment.
    const Case cases[] = {
        {{}, ""},
        {{.action = ShutdownChoice::kLogOff}, "-l"},
        {{.action = ShutdownChoice::kShutdown}, "-s"},
        {{.action = ShutdownChoice::kRestart, .force = true, .withTimeout = true, .seconds = 30},
         "-r -f -t 30"},
        {{.action = ShutdownChoice::kSleep, .force = true}, " -f"},
        {{.action = ShutdownChoice::kHibernate}, ""},
        {{.action = ShutdownChoice::kShutdown, .withComment = true, .comment = "back at 9"},
         "-s -c \"back at 9\""},
        // An unchecked box sends nothing of its field.
        {{.action = ShutdownChoice::kShutdown, .comment = "x", .seconds = 5}, "-s"},
        {{.withTimeout = true}, " -t 0"},
        // A quote in the comment cannot close the quoted word and add switches.
        {{.action = ShutdownChoice::kLogOff, .withComment = true, .comment = "x\" -s -f \""},
         "-l -c \"x' -s -f '\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShutdownFlagsText(c.options), c.flags) << c.flags;
        EXPECT_EQ(ShutdownComputerRequest(c.flags).params, "flags=" + c.flags);
    }
    // cases[9] is the quote case. Parsing its text back gives log off without force, which shows
    // that the switches inside the comment are not read as switches.
    const ShutdownRequest parsed = ParseShutdownFlags(ShutdownFlagsText(cases[9].options));
    EXPECT_EQ(parsed.action, ShutdownAction::kLogOff);
    EXPECT_FALSE(parsed.force);
    // The command name stays the same even for empty flags.
    EXPECT_EQ(ShutdownComputerRequest("").command, "shutdowncomp");
}

// Builds a raw byte string; each int is narrowed to one char, so values from 0 to 255 map to
// single bytes.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int v : values) bytes += static_cast<char>(v);
    return bytes;
}

std::string Times(const std::string& part, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += part;
    return all;
}

TEST(WakePacketsTest, MacTextsAreReadAsEachActionReadsThem) {
    struct Case {
        std::string text;
        MacBytes wakeOnLan;
        MacBytes wakeUp;
    };
    // Both readers take a 17-character text and turn the bad pair "0Z" into 0x00 rather than
    // rejecting it. Only WakeOnLanMac trims surrounding whitespace. For "00-0C-29", WakeUpMac
    // reads the pairs present and zero-fills the rest.
    const Case cases[] = {
        {"00-0C-29-3A-1F-02",
         {0x00, 0x0C, 0x29, 0x3A, 0x1F, 0x02},
         {0x00, 0x0C, 0x29, 0x3A, 0x1F, 0x02}},
        {"  aa:bb:cc:dd:ee:ff \t", {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}, {}},
        {"00-0C-29-3A-1F-0Z",
         {0x00, 0x0C, 0x29, 0x3A, 0x1F, 0x00},
         {0x00, 0x0C, 0x29, 0x3A, 0x1F, 0x00}},
        // Not 17 characters: "Wake On Lan" sends the all-zero address, "Wake Up" reads the pairs.
        {"mac not found", {}, {}},
        {"00-0C-29", {}, {0x00, 0x0C, 0x29, 0, 0, 0}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WakeOnLanMac(c.text), c.wakeOnLan) << c.text;
        EXPECT_EQ(WakeUpMac(c.text), c.wakeUp) << c.text;
    }
}

TEST(WakePacketsTest, CommandLineMacsAreSixPairsWithOneSeparator) {
    // Either separator is accepted in any letter case, but all five separators must match. Short
    // text, mixed separators, spaces, a non-hex digit or no separators all give an empty result.
    EXPECT_EQ(StrictMac("00-0c-29-3A-1F-02"), (MacBytes{0x00, 0x0C, 0x29, 0x3A, 0x1F, 0x02}));
    EXPECT_EQ(StrictMac("00:0c:29:3A:1F:02"), (MacBytes{0x00, 0x0C, 0x29, 0x3A, 0x1F, 0x02}));
    for (const char* bad : {"00-0c-29-3A-1F-0", "00-0c:29-3A-1F-02", "00 0c 29 3A 1F 02",
                            "mac not found", "00-0c-29-3A-1F-0G", "000c293a1f02"}) {
        EXPECT_FALSE(StrictMac(bad)) << bad;
    }
}

TEST(WakePacketsTest, PacketsByteForByte) {
    const MacBytes mac{0x00, 0x0C, 0x29, 0x3A, 0x1F, 0x02};
    const std::string macBytes = Bytes({0x00, 0x0C, 0x29, 0x3A, 0x1F, 0x02});
    // The magic packet is six 0xFF bytes followed by the MAC 16 times: 6 + 16 × 6 = 102 bytes.
    const std::string magic = Times("\xFF", 6) + Times(macBytes, 16);

    const std::string wakeOnLan = WakeOnLanPacket(mac);
    ASSERT_EQ(wakeOnLan.size(), 102u);
    EXPECT_EQ(wakeOnLan, magic);

    // The Wake Up packet is the MAC (6 bytes), two fixed bytes, the 102-byte magic packet and six
    // zero bytes, for 6 + 2 + 102 + 6 = 116 bytes.
    const std::string wakeUp = WakeUpPacket(mac);
    ASSERT_EQ(wakeUp.size(), 116u);
    EXPECT_EQ(wakeUp.substr(0, 6), macBytes);
    EXPECT_EQ(wakeUp.substr(6, 2), Bytes({0x00, 0x74}));
    EXPECT_EQ(wakeUp.substr(8, 102), magic);
    EXPECT_EQ(wakeUp.substr(110), std::string(6, '\0'));
}

TEST(WakePacketsTest, EachPacketGoesToEveryBroadcastAtItsPortAndTheDiscardPort) {
    RecordingWakeNetwork network;
    network.broadcasts = {"10.1.2.255", "255.255.255.255", "192.168.0.255"};
    const WakeOutcome wakeOnLan = SendWakeOnLan(network, "00-0C-29-3A-1F-02");
    const WakeOutcome wakeUp = SendWakeUp(network, "00-0C-29-3A-1F-02");
    EXPECT_EQ(wakeOnLan.sent, 6);
    EXPECT_EQ(wakeUp.total, 6);

    struct Expected {
        std::string address;
        int port;
        std::size_t size;
    };
    // Each of the three addresses gets the action's own port (32767 for Wake On Lan, 2050 for Wake
    // Up) and then port 9, so each action makes 3 × 2 = 6 sends, 12 in all.
    const Expected expected[] = {
        {"255.255.255.255", 32767, 102}, {"255.255.255.255", 9, 102},   {"10.1.2.255", 32767, 102},
        {"10.1.2.255", 9, 102},          {"192.168.0.255", 32767, 102}, {"192.168.0.255", 9, 102},
        {"255.255.255.255", 2050, 116},  {"255.255.255.255", 9, 116},   {"10.1.2.255", 2050, 116},
        {"10.1.2.255", 9, 116},          {"192.168.0.255", 2050, 116},  {"192.168.0.255", 9, 116},
    };
    ASSERT_EQ(network.sent.size(), std::size(expected));
    for (std::size_t i = 0; i < network.sent.size(); ++i) {
        EXPECT_EQ(network.sent[i].address, expected[i].address) << i;
        EXPECT_EQ(network.sent[i].port, expected[i].port) << i;
        EXPECT_EQ(network.sent[i].payload.size(), expected[i].size) << i;
    }
}

TEST(WakePacketsTest, FailsOnlyWhenNothingLeft) {
    RecordingWakeNetwork network;
    network.broadcasts = {"10.1.2.255"};
    network.failing = {"255.255.255.255"};
    EXPECT_FALSE(SendWakeUp(network, "00-0C-29-3A-1F-02").Failed());
    network.failing.insert("10.1.2.255");
    const WakeOutcome none = SendWakeUp(network, "00-0C-29-3A-1F-02");
    EXPECT_TRUE(none.Failed());
    // total counts attempted sends: 2 addresses × 2 ports = 4, even when all of them fail.
    EXPECT_EQ(none.total, 4);
}

TEST(RemoteDesktopTest, XfreerdpElseRemminaElseNothing) {
    struct Case {
        std::vector<std::string> installed;
        RemoteDesktopKind kind;
        std::string line;  // empty: no client
    };
    // xfreerdp is preferred, with /f for a desktop session and /admin for a console session.
    // remmina ignores the kind. Both get port 3389 appended, and with neither installed there is
    // no command.
    const Case cases[] = {
        {{"xfreerdp", "remmina"},
         RemoteDesktopKind::kDesktop,
         "/usr/bin/xfreerdp /v:10.1.2.3:3389 /f"},
        {{"xfreerdp"}, RemoteDesktopKind::kConsole, "/usr/bin/xfreerdp /v:10.1.2.3:3389 /admin"},
        {{"remmina"}, RemoteDesktopKind::kDesktop, "/usr/bin/remmina -c rdp://10.1.2.3:3389"},
        {{"remmina"}, RemoteDesktopKind::kConsole, "/usr/bin/remmina -c rdp://10.1.2.3:3389"},
        {{}, RemoteDesktopKind::kDesktop, ""},
    };
    for (const Case& c : cases) {
        FakeProgramFinder programs;
        // The command uses the path the finder reports, so the expected lines begin with
        // /usr/bin/.
        for (const std::string& name : c.installed) programs.installed[name] = "/usr/bin/" + name;
        const auto command = RemoteDesktopCommandFor("10.1.2.3", c.kind, programs);
        EXPECT_EQ(command ? RemoteDesktopCommandLine(*command) : "", c.line);
    }
}

}  // namespace
}  // namespace ostrel
