/*
 * Collects network facts for the status report. Adapters come from the kernel's per-interface
 * folders, IPv4 addresses from getifaddrs, and routes from /proc/net/route text parsed by
 * ParseRouteTable. Session environment variables mark a remote-desktop session. Missing files or
 * failed calls give empty or default results instead of errors.
 */
#include "platform/linux/linux_network_facts.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ostrel {

namespace {

constexpr int kLoopbackType = 772;  // ARPHRD_LOOPBACK

// A missing file gives an empty line.
std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Empty or non-numeric text gives -1. An unreadable ifindex then shows as -1, and an unreadable
// type never matches the loopback type.
int Number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

std::vector<NetworkAdapter> ListNetworkAdapters(const std::string& folder) {
    std::vector<NetworkAdapter> adapters;
    std::error_code error;
    // The error_code form makes a missing folder give an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        NetworkAdapter adapter;
        adapter.name = path.filename().string();
        adapter.index = Number(FirstLine(path / "ifindex"));
        adapter.loopback = Number(FirstLine(path / "type")) == kLoopbackType;
        adapter.address = FirstLine(path / "address");
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

std::vector<InterfaceAddress> ListInterfaceAddresses() {
    std::vector<InterfaceAddress> addresses;
    ifaddrs* list = nullptr;
    // If getifaddrs fails there is no list to free, so the function returns before the loop.
    if (::getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Entries without an address, or of another family such as IPv6, are skipped.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
        char dotted[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (::inet_ntop(AF_INET, &address->sin_addr, dotted, sizeof dotted) == nullptr) continue;
        addresses.push_back({entry->ifa_name, dotted, (entry->ifa_flags & IFF_UP) != 0,
                             (entry->ifa_flags & IFF_LOOPBACK) != 0});
    }
    ::freeifaddrs(list);
    return addresses;
}

std::vector<Ipv4Route> ReadIpv4Routes(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return ParseRouteTable(text.str());
}

bool InRemoteDesktopSession() {
    for (const char* name : {"XRDP_SESSION", "X2GO_SESSION"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty does not count.
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace ostrel
