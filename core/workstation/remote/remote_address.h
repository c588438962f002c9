#pragma once

#include <string>
#include <string_view>

#include "core/common/ostrel_settings.h"

namespace ostrel {

// The address matches the pattern piece by piece between dots, letters without regard to case;
// a piece of the pattern that is exactly "*" matches any one piece. Nothing is trimmed.
bool AddressPatternMatch(std::string_view address, std::string_view pattern);
// The pattern that admits the computer's own network: the address cut after its third "." and
// followed by "*" ("10.0.0.5" gives "10.0.0.*"); an address with fewer dots, whole, and "*".
std::string OwnNetworkPattern(std::string_view address);

// This computer's own address, always admitted; the lock page's own form counts as from it.
inline constexpr const char* kLoopbackAddress = "127.0.0.1";

// The master address and 127.0.0.1 always; other addresses only while remote unlocking is
// allowed and a line of AllowedRemoteIPs matches.
bool RemoteAddressAllowed(std::string_view address, const TOstrelSettings& settings);

}  // namespace ostrel
