#include "core/workstation/remote/remote_address.h"

#include "core/common/text_helpers.h"

namespace ostrel {

bool AddressPatternMatch(std::string_view address, std::string_view pattern) {
    const std::vector<std::string> pieces = SplitText(LowerCaseAscii(address), ".");
    const std::vector<std::string> patternPieces = SplitText(LowerCaseAscii(pattern), ".");
    if (pieces.size() != patternPieces.size()) return false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i] != patternPieces[i] && patternPieces[i] != "*") return false;
    }
    return true;
}

bool RemoteAddressAllowed(std::string_view address, const TOstrelSettings& settings) {
    if (address == settings.MasterIP || address == kLoopbackAddress) return true;
    if (!settings.allowRemoteUnlocking) return false;
    // Each line of the allowed list is tried in turn; the first match admits the address.
    for (const std::string& line : TextLines(settings.AllowedRemoteIPs)) {
        if (AddressPatternMatch(address, line)) return true;
    }
    return false;
}

std::string OwnNetworkPattern(std::string_view address) {
    std::size_t cut = 0;
    // Each pass moves past one more dot; "10.0.5" runs out on the third search and gives
    // "10.0.5*".
    for (int dot = 0; dot < 3; ++dot) {
        cut = address.find('.', cut);
        if (cut == std::string_view::npos) return std::string(address) + "*";
        ++cut;
    }
    return std::string(address.substr(0, cut)) + "*";
}

}  // namespace ostrel
