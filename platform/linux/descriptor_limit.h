#pragma once

#include <cstdint>
#include <optional>

namespace ostrel {

// Raises the process's soft limit of open descriptors to its hard limit and gives the limit in
// force; nothing when there is none or it cannot be read.
std::optional<std::uint64_t> RaiseDescriptorLimit();

}  // namespace ostrel
