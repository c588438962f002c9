#pragma once

#include <QHostAddress>
#include <string>

namespace ostrel {

// The peer's IPv4 address as dotted text (an IPv4-mapped IPv6 address too).
std::string DottedAddress(const QHostAddress& address);

}  // namespace ostrel
