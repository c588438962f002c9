/*
 * Chooses the IPv4 address this computer calls its own by matching the kernel route table against
 * the interface addresses. ParseRouteTable cuts /proc/net/route text into lines, and RouteOf
 * splits each line with Fields and reads its numbers with Number. ChooseOwnAddress prefers the up
 * default route of lowest metric and otherwise falls back to the order of the address list.
 */
#include "core/common/own_address.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace ostrel {

namespace {

constexpr std::uint32_t kRouteUp = 0x1;  // RTF_UP
constexpr std::size_t kRouteFields = 8;  // up to the mask

// Splits on runs of spaces and tabs, so leading, trailing and repeated blanks yield no empty
// fields.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = line.find_first_not_of(" \t");
    while (start != std::string_view::npos) {
        const std::size_t end = line.find_first_of(" \t", start);
        fields.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(" \t", end);
    }
    return fields;
}

// Accepts only when the whole text is a number in the given base; an empty field, a trailing
// character or a value above 32 bits gives nullopt.
std::optional<std::uint32_t> Number(std::string_view text, int base) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Ipv4Route> RouteOf(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line);
    // Field 7, the mask, must exist; shorter lines, such as the empty piece after a final new
    // line, are skipped.
    if (fields.size() < kRouteFields) return std::nullopt;
    const auto destination = Number(fields[1], 16);
    const auto flags = Number(fields[3], 16);
    const auto metric = Number(fields[6], 10);
    const auto mask = Number(fields[7], 16);
    if (!destination || !flags || !metric || !mask) return std::nullopt;
    // Only a zero destination together with a zero mask counts as default; a zero destination with
    // a nonzero mask does not.
    return Ipv4Route{std::string(fields[0]), *destination == 0 && *mask == 0,
                     (*flags & kRouteUp) != 0, *metric};
}

const InterfaceAddress* FirstWhere(const std::vector<InterfaceAddress>& addresses, auto matches) {
    const auto found = std::find_if(addresses.begin(), addresses.end(), matches);
    return found != addresses.end() ? &*found : nullptr;
}

}  // namespace

std::vector<Ipv4Route> ParseRouteTable(std::string_view procNetRoute) {
    std::vector<Ipv4Route> routes;
    // Each pass starts just after a new line; text with no new line at all, the heading alone,
    // yields no routes.
    std::size_t start = procNetRoute.find('\n');  // past the heading
    while (start != std::string_view::npos && start < procNetRoute.size()) {
        ++start;
        const std::size_t end = procNetRoute.find('\n', start);
        if (auto route = RouteOf(procNetRoute.substr(start, end - start))) {
            routes.push_back(std::move(*route));
        }
        start = end;
    }
    return routes;
}

std::string ChooseOwnAddress(const std::vector<InterfaceAddress>& addresses,
                             const std::vector<Ipv4Route>& routes) {
    std::vector<Ipv4Route> defaults;
    std::copy_if(routes.begin(), routes.end(), std::back_inserter(defaults),
                 [](const Ipv4Route& route) { return route.isDefault && route.up; });
    // stable_sort keeps table order among equal metrics, so the route listed earlier wins a tie.
    std::stable_sort(defaults.begin(), defaults.end(),
                     [](const Ipv4Route& a, const Ipv4Route& b) { return a.metric < b.metric; });
    for (const Ipv4Route& route : defaults) {
        const InterfaceAddress* found = FirstWhere(addresses, [&](const InterfaceAddress& a) {
            return a.up && a.interfaceName == route.interfaceName;
        });
        if (found != nullptr) return found->address;
    }
    const InterfaceAddress* found =
        FirstWhere(addresses, [](const InterfaceAddress& a) { return a.up && !a.loopback; });
    if (found == nullptr) {
        // This fallback ignores up, so a loopback address that is down still counts.
        found = FirstWhere(addresses, [](const InterfaceAddress& a) { return a.loopback; });
    }
    return found != nullptr ? found->address : "";
}

}  // namespace ostrel
