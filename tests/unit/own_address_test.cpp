/*
 * Tests ChooseOwnAddress, which picks one IPv4 address from a list of interface addresses and a
 * list of routes, and ParseRouteTable, which turns route-table text into Ipv4Route records. The
 * constants and the Default and Subnet helpers build the inputs, and each case is named for the
 * rule it pins down. Taken together, the cases fix an order of preference. An up default route
 * with the lowest metric wins, and ties go to the first route. Without a usable default route, the
 * first up non-loopback address is chosen, then loopback, and otherwise the empty string.
 */
#include "core/common/own_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel {
namespace {

// Judging by the cases, the third field marks the interface as up and the fourth marks it as
// loopback, so loopback wins only when no other up interface exists.
const InterfaceAddress kLoopback{"lo", "127.0.0.1", true, true};
const InterfaceAddress kWired{"eth0", "192.168.1.20", true, false};
const InterfaceAddress kWireless{"wlan0", "10.0.0.7", true, false};
// This is the only interface whose third field is false, and no case chooses it, even as a
// fallback ahead of loopback.
const InterfaceAddress kWiredDown{"eth1", "172.16.0.3", false, false};
const InterfaceAddress kDocker{"docker0", "172.17.0.1", true, false};

// The field order is name, default, up, metric, matching the records ParseRouteTable produces
// below.
Ipv4Route Default(const std::string& interfaceName, std::uint32_t metric = 0, bool up = true) {
    return {interfaceName, true, up, metric};
}
// A non-default route never selects an interface here: in the first case, docker0's subnet route
// comes first and still loses to eth0's default route.
Ipv4Route Subnet(const std::string& interfaceName) {
    return {interfaceName, false, true, 0};
}

TEST(OwnAddress, Choice) {
    struct Case {
        const char* name;
        std::vector<InterfaceAddress> addresses;
        std::vector<Ipv4Route> routes;
        std::string expected;
    };
    // Traces: with metrics 600 and 100, wlan0 wins although eth0 comes first. With equal metrics
    // of 100, eth0's route wins because it is listed first, even though wlan0's address comes
    // earlier. Two eth0 entries give the first one, 192.168.1.21. A default route with no
    // interface addresses gives "".
    const Case cases[] = {
        {"default route's interface, not the first listed",
         {kLoopback, kDocker, kWired},
         {Subnet("docker0"), Default("eth0"), Subnet("eth0")},
         "192.168.1.20"},
        {"lowest metric among default routes",
         {kLoopback, kWired, kWireless},
         {Default("eth0", 600), Default("wlan0", 100)},
         "10.0.0.7"},
        {"equal metrics: the first route",
         {kLoopback, kWireless, kWired},
         {Default("eth0", 100), Default("wlan0", 100)},
         "192.168.1.20"},
        {"a route that is not up is passed over",
         {kLoopback, kWired, kWireless},
         {Default("eth0", 0, false), Default("wlan0", 100)},
         "10.0.0.7"},
        {"default route on an interface without IPv4: first up non-loopback",
         {kLoopback, kWiredDown, kDocker},
         {Default("ppp0")},
         "172.17.0.1"},
        {"default route on a down interface: first up non-loopback",
         {kLoopback, kWiredDown, kWireless},
         {Default("eth1")},
         "10.0.0.7"},
        {"no default route: first up non-loopback",
         {kLoopback, kWired, kWireless},
         {},
         "192.168.1.20"},
        {"the interface's first address",
         {kLoopback, {"eth0", "192.168.1.21", true, false}, kWired},
         {Default("eth0")},
         "192.168.1.21"},
        {"only loopback and a down interface", {kWiredDown, kLoopback}, {}, "127.0.0.1"},
        {"default route through loopback only", {kLoopback}, {Default("lo")}, "127.0.0.1"},
        {"nothing at all", {}, {Default("eth0")}, ""},
    };
    // Streaming the case name labels any failure with the rule that broke.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseOwnAddress(c.addresses, c.routes), c.expected) << c.name;
}

TEST(OwnAddress, ParseRouteTable) {
    // A header row, then tab-separated rows with a hex destination, hex flags, a decimal metric
    // and a hex mask. Trailing spaces, as on the header and the first eth0 row, must not break
    // parsing.
    const std::string table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT   \n"
        "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0          \n"
        "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
        "wlan0\t00000000\t0100000A\t0002\t0\t0\t600\t00000000\t0\t0\t0\n"
        "tun0\t00000000\t00000000\t0001\t0\t0\t50\t00000080\t0\t0\t0\n"
        "broken\tnothex\t0\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
        "short\t00000000\n"
        "\n";
    // A row is default only when both destination and mask are zero, and up follows the low flag
    // bit: 0003 and 0001 give up, 0002 does not. The rows named broken (non-hex destination) and
    // short (two fields), and the blank line, yield no records.
    const std::vector<Ipv4Route> expected = {
        {"eth0", true, true, 100},
        {"eth0", false, true, 0},
        {"wlan0", true, false, 600},  // flags without RTF_UP
        {"tun0", false, true, 50},    // 0.0.0.0/1 is not the default route
    };
    EXPECT_EQ(ParseRouteTable(table), expected);
    // Empty text and a header-only table both give no routes rather than failing.
    EXPECT_TRUE(ParseRouteTable("").empty());
    EXPECT_TRUE(ParseRouteTable("Iface\tDestination\n").empty());
}

}  // namespace
}  // namespace ostrel
