/*
 * Lists the IPv4 broadcast addresses of interfaces that are up, not loopback and able to
 * broadcast, and sends one UDP datagram to such an address. Each broadcast is derived from the
 * interface's address and mask. It is listed once even when several entries share it.
 */
#include "platform/linux/linux_wake_network.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace ostrel {

std::vector<std::string> LinuxWakeNetwork::DirectedBroadcasts() const {
    std::vector<std::string> broadcasts;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return broadcasts;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        if ((flags & IFF_UP) == 0 || (flags & IFF_BROADCAST) == 0 || (flags & IFF_LOOPBACK) != 0 ||
            entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            entry->ifa_netmask == nullptr) {
            continue;
        }
        // From address and mask: an address added without "brd" has no broadcast of its own.
        const std::uint32_t address =
            ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        const std::uint32_t mask =
            ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr);
        if (~mask <= 1) continue;  // /31 and /32 have no broadcast
        in_addr broadcast{};
        broadcast.s_addr = htonl(address | ~mask);
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &broadcast, text, sizeof text) == nullptr) continue;
        // Aliases, or one subnet on two interfaces, can yield the same address, so repeats are
        // dropped.
        if (std::find(broadcasts.begin(), broadcasts.end(), text) == broadcasts.end()) {
            broadcasts.emplace_back(text);
        }
    }
    freeifaddrs(list);
    return broadcasts;
}

bool LinuxWakeNetwork::SendBroadcast(const std::string& address, int port,
                                     const std::string& payload) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    // The earlier cast may truncate the port, but this check rejects any port outside 1..65535
    // before a socket is made.
    if (port <= 0 || port > 65535 || inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
        return false;
    }
    const int socketFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return false;
    const int on = 1;
    // Without SO_BROADCAST the kernel refuses sends to a broadcast address. A short send counts as
    // failure.
    const bool sent =
        setsockopt(socketFd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0 &&
        sendto(socketFd, payload.data(), payload.size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to) == static_cast<ssize_t>(payload.size());
    close(socketFd);
    return sent;
}

}  // namespace ostrel
