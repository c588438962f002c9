#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/platform/folder_listing.h"

namespace ostrel {

// Folders given by the test, each with its entry names; any other folder cannot be entered.
class FakeFolderListing : public FolderListing {
public:
    std::optional<std::vector<std::string>> EntryNames(const std::string& folder) const override {
        const auto found = folders.find(folder);
        if (found == folders.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::int64_t> LastWriteSeconds(const std::string& path) const override {
        const auto found = lastWrites.find(path);
        if (found == lastWrites.end()) return std::nullopt;
        return found->second;
    }

    std::map<std::string, std::vector<std::string>> folders;
    // Files with their time of last change; any other path is missing.
    std::map<std::string, std::int64_t> lastWrites;
};

}  // namespace ostrel
