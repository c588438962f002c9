#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// The widest range a target word may name: a /16 (65,536 addresses).
inline constexpr int kWidestTargetPrefix = 16;

// One word of a command's target list.
struct TargetWord {
    enum class Kind { kAddress, kRange, kName };
    Kind kind = Kind::kAddress;
    std::string text;  // as typed
    // The addresses it names, first to last inclusive (host byte order); equal for an address,
    // unused for a name.
    std::uint32_t first = 0;
    std::uint32_t last = 0;

    std::uint64_t Count() const { return std::uint64_t{last} - first + 1; }
    friend bool operator==(const TargetWord&, const TargetWord&) = default;
};

struct ParsedTargets {
    std::vector<TargetWord> words;
    std::string error;  // empty when every word is an address, a range or a computer name
};

// Reads target words: a dotted address ("10.1.2.3"), a CIDR range ("10.1.2.0/24", host bits
// ignored, /16 to /32) or a computer name (letters, digits, "-", "_" and "."; at most 255
// characters, starting with a letter or digit). A word of digits, dots and "/" only is an
// address or a range, never a name.
ParsedTargets ParseTargets(const std::vector<std::string>& words);

// One target word read alone; the error names the word.
ParsedTargets ParseTarget(std::string_view word);

}  // namespace ostrel
