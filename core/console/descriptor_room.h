#pragma once

#include <cstdint>
#include <optional>

namespace ostrel {

// The most status queries the command line keeps in flight when the descriptor limit allows. A
// /16 scan (bench/range_scan.sh, 2 s time-out) measured 12.7 to 12.9 s and 80 to 87 MB with
// 12288, 9.3 to 9.8 s but 96 to 111 MB with 16384: memory stays under 100 MB with this one.
inline constexpr int kMostQueriesInFlight = 12288;

// Descriptors the console keeps free of queries for its own files and sockets.
inline constexpr std::uint64_t kSpareDescriptors = 64;

// How many queries may be in flight at once: the number wanted, kept below the process's limit of
// open descriptors less the spare ones, and at least one. No limit: the number wanted.
int QueriesInFlight(int wanted, std::optional<std::uint64_t> descriptorLimit);

}  // namespace ostrel
