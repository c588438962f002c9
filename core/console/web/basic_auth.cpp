/*
 * Reads the credentials out of an HTTP Basic "Authorization" value and builds the challenge that
 * asks a browser for them. ParseBasicAuthorization checks the scheme, skips spaces, decodes the
 * Base64 part with the local decoder and splits the result at the first colon; any failed step
 * yields nothing.
 */
#include "core/console/web/basic_auth.h"

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr std::string_view kBasicScheme = "Basic ";

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard Base64 with optional "=" padding; nothing for any other character.
std::optional<std::string> DecodeBase64(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // Once the padding is stripped, a single leftover character carries only 6 bits, too few for a
    // byte, so no valid encoding has that length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string decoded;
    decoded.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const int digit = Base64Digit(c);
        if (digit < 0) return std::nullopt;
        // Bits gather in an unsigned value, so the high ones wrap away, and only the low 12 are
        // ever read. For "QQ": 16, then 16*64+16 = 1040 with 12 bits, giving (1040 >> 4) & 0xFF =
        // 65, "A", and 4 leftover bits that are dropped.
        bits = (bits << 6) | static_cast<unsigned>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            decoded += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return decoded;
}

}  // namespace

std::optional<BasicCredentials> ParseBasicAuthorization(std::string_view header) {
    if (!StartsWithText(header, kBasicScheme)) return std::nullopt;
    std::string_view encoded = header.substr(kBasicScheme.size());
    while (!encoded.empty() && encoded.front() == ' ') encoded.remove_prefix(1);
    const std::optional<std::string> decoded = DecodeBase64(encoded);
    if (!decoded) return std::nullopt;
    // The first colon ends the user, so a password may hold colons: "a:b:c" gives user "a" and
    // password "b:c".
    const std::size_t colon = decoded->find(':');
    if (colon == std::string::npos) return std::nullopt;
    return BasicCredentials{decoded->substr(0, colon), decoded->substr(colon + 1)};
}

std::string BasicChallenge() {
    return "Basic realm=\"" + std::string(kWebRealm) + "\"";
}

}  // namespace ostrel
