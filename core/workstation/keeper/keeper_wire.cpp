/*
 * Turns keeper messages into and out of the short texts sent as datagrams ("locked <window>",
 * "ended", "release", "released") and reads the channel's descriptor number from the variable's
 * text. For each kind, KeeperMessageOf reads back exactly what KeeperMessageText writes.
 */
#include "core/workstation/keeper/keeper_wire.h"

#include <charconv>

namespace ostrel {

namespace {

constexpr std::string_view kLocked = "locked";
constexpr std::string_view kEnded = "ended";
constexpr std::string_view kRelease = "release";
constexpr std::string_view kReleased = "released";

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    // The whole text must be one decimal number: a sign on an unsigned type, a leading "+" or
    // space, trailing text such as "12x", or a value out of the type's range all give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string KeeperMessageText(const KeeperMessage& message) {
    switch (message.kind) {
        case KeeperMessage::Kind::kLocked:
            // The window goes in decimal: window 42 gives "locked 42".
            return std::string(kLocked) + " " + std::to_string(message.window);
        case KeeperMessage::Kind::kEnded:
            return std::string(kEnded);
        case KeeperMessage::Kind::kRelease:
            return std::string(kRelease);
        case KeeperMessage::Kind::kReleased:
            return std::string(kReleased);
    }
    // Only a kind outside the enum gets here; its empty text is no message to KeeperMessageOf.
    return {};
}

std::optional<KeeperMessage> KeeperMessageOf(std::string_view text) {
    if (text == kEnded) return KeeperMessage{KeeperMessage::Kind::kEnded};
    if (text == kRelease) return KeeperMessage{KeeperMessage::Kind::kRelease};
    if (text == kReleased) return KeeperMessage{KeeperMessage::Kind::kReleased};
    // Matched exactly and case-sensitively: "locked" alone, "Locked 42" or "locked 42 " give
    // nothing.
    if (text.substr(0, kLocked.size() + 1) == std::string(kLocked) + " ") {
        const auto window = WholeNumber<std::uint32_t>(text.substr(kLocked.size() + 1));
        if (window) return KeeperMessage{KeeperMessage::Kind::kLocked, *window};
    }
    return std::nullopt;
}

std::optional<int> KeeperChannelOf(const char* variable) {
    if (variable == nullptr) return std::nullopt;
    const auto descriptor = WholeNumber<int>(variable);
    // "-1" parses as an int but names no descriptor; "0" is accepted.
    if (!descriptor || *descriptor < 0) return std::nullopt;
    return descriptor;
}

}  // namespace ostrel
