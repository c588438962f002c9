#pragma once

#include <string>
#include <vector>

#include "core/common/own_address.h"
#include "core/workstation/remote/status_report.h"

namespace ostrel {

// The network adapters under the folder (the kernel's /sys/class/net): name, ifindex, whether
// it is a loopback (type 772) and its hardware address.
std::vector<NetworkAdapter> ListNetworkAdapters(const std::string& folder = "/sys/class/net");

// The IPv4 addresses of the network interfaces (getifaddrs), in the system's order.
std::vector<InterfaceAddress> ListInterfaceAddresses();

// The kernel's IPv4 routes, from the file in /proc/net/route form.
std::vector<Ipv4Route> ReadIpv4Routes(const std::string& path = "/proc/net/route");

// Inside a remote-desktop session (xrdp, x2go): their session variables are set.
bool InRemoteDesktopSession();

}  // namespace ostrel
