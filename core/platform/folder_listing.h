#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// Lists what a folder holds, and when its files last changed.
class FolderListing {
public:
    virtual ~FolderListing() = default;
    // The names (without folder) of the entries of the folder, files and folders alike, without
    // "." and ".."; nothing when the folder cannot be entered.
    virtual std::optional<std::vector<std::string>> EntryNames(const std::string& folder) const = 0;
    // Seconds since 1970 of the file's last change; nothing for a folder or a missing file.
    virtual std::optional<std::int64_t> LastWriteSeconds(const std::string& path) const = 0;
};

}  // namespace ostrel
