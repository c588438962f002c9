#pragma once

#include <cstdint>
#include <optional>

namespace ostrel {

// Notices that the layout file was saved: its time of last change is compared, at two-second
// resolution, with the one seen at the previous look.
class LayoutWatch {
public:
    // True when the file changed since the previous look. The first look, and a file that is
    // missing (nothing), only take note.
    bool Changed(std::optional<std::int64_t> lastWriteSeconds);

private:
    std::optional<std::int64_t> stamp_;
};

}  // namespace ostrel
