/*
 * Converts colour values to and from text. Parsing trims spaces and tabs, then tries the names
 * case-insensitively, then `$` hex, then decimal. Printing gives the first table name with exactly
 * that value, else `$` and eight hex digits. A top byte of 0x80 marks a system colour with its
 * index in the low byte; otherwise the low three bytes hold red, green and blue from the lowest
 * up.
 */
#include "core/common/colour_text.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

struct NamedColour {
    std::string_view name;
    ColourValue value;
};

// Searched front to back in both directions. The low byte is red, so clRed is 0x000000FF and
// clBlue is 0x00FF0000.
constexpr std::array<NamedColour, 52> kColourNames = {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0x8000000A},
    {"clActiveCaption", 0x80000002},
    {"clAppWorkSpace", 0x8000000C},
    {"clBackground", 0x80000001},
    {"clBtnFace", 0x8000000F},
    {"clBtnHighlight", 0x80000014},
    {"clBtnShadow", 0x80000010},
    {"clBtnText", 0x80000012},
    {"clCaptionText", 0x80000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0x8000001B},
    {"clGradientInactiveCaption", 0x8000001C},
    {"clGrayText", 0x80000011},
    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},
    {"clHotLight", 0x8000001A},
    {"clInactiveBorder", 0x8000000B},
    {"clInactiveCaption", 0x80000003},
    {"clInactiveCaptionText", 0x80000013},
    {"clInfoBk", 0x80000018},
    {"clInfoText", 0x80000017},
    {"clMenu", 0x80000004},
    {"clMenuBar", 0x8000001E},
    {"clMenuHighlight", 0x8000001D},
    {"clMenuText", 0x80000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0x80000000},
    {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clWindowText", 0x80000008},
}};

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Folds only ASCII a–z, so clred and CLRED both match clRed, while all other bytes must be equal.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
}

std::optional<ColourValue> ParseHex(std::string_view digits) {
    // At most eight digits, so the value fits 32 bits. from_chars takes no sign or 0x prefix here,
    // so $-1 and $0x1 fail.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    ColourValue value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The whole text must be digits: $12G parses 12, stops early and is refused.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// From the smallest 32-bit signed number to the largest unsigned one; negative numbers are the
// two's-complement bit pattern, as a signed colour value would have it.
std::optional<ColourValue> ParseDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // Rejects empty text, a lone minus, a plus sign and a doubled minus such as --5.
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const std::uint64_t limit =
        negative ? std::uint64_t{1} << 31 : std::numeric_limits<ColourValue>::max();
    // For example, -2147483648 gives a magnitude of 2^31, just within the limit, and becomes
    // 0x80000000. -2147483649 and 4294967296 are refused.
    if (magnitude > limit) return std::nullopt;
    const auto value = static_cast<ColourValue>(magnitude);
    // For example, -1 becomes 0u - 1, which is 0xFFFFFFFF.
    return negative ? static_cast<ColourValue>(0u - value) : value;
}

}  // namespace

std::optional<ColourValue> ParseColourText(std::string_view text) {
    text = TrimSpacesAndTabs(text);
    for (const NamedColour& entry : kColourNames) {
        // Names are matched before the `$` check. Empty text matches no name and then fails in
        // ParseDecimal.
        if (SameName(entry.name, text)) return entry.value;
    }
    if (!text.empty() && text.front() == '$') return ParseHex(text.substr(1));
    return ParseDecimal(text);
}

std::string ColourText(ColourValue colour) {
    for (const NamedColour& entry : kColourNames) {
        if (entry.value == colour) return std::string(entry.name);
    }
    char text[10];
    // Nine characters plus the terminator fill the buffer exactly; 0x00123456 prints as $00123456.
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
    return text;
}

bool IsSystemColour(ColourValue colour) {
    // For example, clBtnFace (0x8000000F) is a system colour with index 15; clDefault (0x20000000)
    // is not.
    return (colour >> 24) == 0x80;
}

int SystemColourIndex(ColourValue colour) {
    return static_cast<int>(colour & 0xFF);
}

Rgb ColourRgb(ColourValue colour) {
    // clBlue (0x00FF0000) gives 0 and 0 from the two low bytes and 0xFF from the third.
    return {static_cast<std::uint8_t>(colour & 0xFF),
            static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

}  // namespace ostrel
