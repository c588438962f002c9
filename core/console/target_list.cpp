/*
 * Classifies each typed target word as a dotted address, a CIDR range or a computer name and gives
 * its address span. A word made only of digits, dots and "/" takes the address path; every other
 * word must pass the name check. ParseTargets applies ParseTarget word by word.
 */
#include "core/console/target_list.h"

#include <algorithm>
#include <cctype>

#include "core/common/number_helpers.h"
#include "core/console/address_check.h"

namespace ostrel {

namespace {

constexpr std::size_t kMaxNameLength = 255;

// An empty word is neither address-like nor a name, so it ends as an error.
bool IsAddressLike(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '/'; });
}

bool IsName(std::string_view word) {
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return !word.empty() && word.size() <= kMaxNameLength && alnum(word.front()) &&
           std::all_of(word.begin(), word.end(),
                       [&](char c) { return alnum(c) || c == '-' || c == '_' || c == '.'; });
}

ParsedTargets Failed(std::string error) {
    ParsedTargets parsed;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

ParsedTargets ParseTarget(std::string_view word) {
    const std::string text(word);
    TargetWord target;
    target.text = text;
    if (!IsAddressLike(word)) {
        if (!IsName(word)) {
            // The error quotes the word and comes back with no words.
            return Failed("\"" + text + "\" is not an address, a range or a computer name");
        }
        target.kind = TargetWord::Kind::kName;
        return {{target}, {}};
    }
    const std::size_t slash = word.find('/');
    // AddressToNumber reads only the part before "/", or the whole word when there is no slash.
    const auto address = AddressToNumber(word.substr(0, slash));
    if (!address) return Failed(text + " is not a valid address");
    target.first = target.last = *address;
    if (slash != std::string_view::npos) {
        const std::string_view prefixText = word.substr(slash + 1);
        // At most two digits are read, so "/032" or a long digit string fails without reaching the
        // range check.
        const auto prefix = prefixText.size() <= 2 ? ParseWholeNumber(prefixText) : std::nullopt;
        if (!prefix || *prefix < kWidestTargetPrefix || *prefix > 32) {
            return Failed(text + " is not a valid range (ADDRESS/" +
                          std::to_string(kWidestTargetPrefix) + " to ADDRESS/32)");
        }
        // /32 is handled apart because shifting a 32-bit 1 by 32 is undefined; /24 gives (1 << 8)
        // - 1 = 255.
        const std::uint32_t hostBits = *prefix == 32 ? 0 : (std::uint32_t{1} << (32 - *prefix)) - 1;
        target.kind = TargetWord::Kind::kRange;
        target.first = *address & ~hostBits;
        target.last = target.first | hostBits;
    }
    return {{target}, {}};
}

ParsedTargets ParseTargets(const std::vector<std::string>& words) {
    ParsedTargets parsed;
    for (const std::string& word : words) {
        ParsedTargets one = ParseTarget(word);
        // The first bad word ends the parse; its error is returned and the words read before it
        // are dropped.
        if (!one.error.empty()) return one;
        parsed.words.push_back(std::move(one.words.front()));
    }
    return parsed;
}

}  // namespace ostrel
