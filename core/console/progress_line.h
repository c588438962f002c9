#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// Where a long run of the command line stands.
struct ProgressFigures {
    std::string_view activity;  // "scan", "discover", the command
    std::uint64_t done = 0;
    std::uint64_t total = 0;  // 0 while not known yet
    std::uint64_t found = 0;
    std::optional<std::int64_t> msLeft;
};

// The time left, from the rate so far; nothing before the first is done.
std::optional<std::int64_t> EstimatedMsLeft(std::uint64_t done, std::uint64_t total,
                                            std::int64_t elapsedMs);

// One line: "scan 1200/65536, 2 found, 14 s left"; without the count while the total is not
// known ("discover, 3 found, 2 s left").
std::string ProgressLine(const ProgressFigures& figures);

}  // namespace ostrel
