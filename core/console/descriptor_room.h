#pragma once

#include <cstdint>
#include <optional>

namespace ostrel {

// The most status queries the command line keeps in flight when the descriptor limit allows.
inline constexpr int kMostQueriesInFlight = 16384;

// Descriptors the console keeps free of queries for its own files and sockets.
inline constexpr std::uint64_t kSpareDescriptors = 64;

// How many queries may be in flight at once: the number wanted, kept below the process's limit of
// open descriptors less the spare ones, and at least one. No limit: the number wanted.
int QueriesInFlight(int wanted, std::optional<std::uint64_t> descriptorLimit);

}  // namespace ostrel
