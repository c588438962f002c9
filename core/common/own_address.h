#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// One IPv4 address of a network interface, in the order the system lists them.
struct InterfaceAddress {
    std::string interfaceName;
    std::string address;  // dotted
    bool up = false;
    bool loopback = false;
};

// One route of the kernel's IPv4 table.
struct Ipv4Route {
    std::string interfaceName;
    bool isDefault = false;  // destination 0.0.0.0/0
    bool up = false;
    std::uint32_t metric = 0;

    bool operator==(const Ipv4Route&) const = default;
};

// The routes of a /proc/net/route text: a heading line, then one line per route of
// whitespace-separated fields (interface, destination, gateway, flags, reference count, use,
// metric, mask, ...), destination, flags and mask in hexadecimal. Lines that do not parse are
// skipped.
std::vector<Ipv4Route> ParseRouteTable(std::string_view procNetRoute);

// This computer's own address: the address of the interface that carries the default route of
// lowest metric, else the first address of an interface that is up and not a loopback, else the
// first loopback address; empty when there is no IPv4 address at all.
std::string ChooseOwnAddress(const std::vector<InterfaceAddress>& addresses,
                             const std::vector<Ipv4Route>& routes);

}  // namespace ostrel
