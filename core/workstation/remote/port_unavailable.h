#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// The tray balloon's title when a port of the remote-control endpoint cannot be opened.
inline constexpr std::string_view kPortUnavailableTitle = "Remote control unavailable";

// "Remote control: cannot open TCP port 8777: <reason>", for the daily log, the console and the
// balloon.
std::string PortUnavailableText(std::string_view protocol, int port, std::string_view reason);

}  // namespace ostrel
