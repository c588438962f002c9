/*
 * Lists a folder's entry names and reads a regular file's modification time in whole seconds. On
 * any failure either call returns an empty optional rather than a partial result.
 */
#include "platform/linux/linux_folder_listing.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace ostrel {

std::optional<std::vector<std::string>> LinuxFolderListing::EntryNames(
    const std::string& folder) const {
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    while (entry != std::filesystem::directory_iterator()) {
        names.push_back(entry->path().filename().string());
        // An error while advancing throws away the names gathered so far, so a caller never gets a
        // partial listing.
        entry.increment(error);
        if (error) return std::nullopt;
    }
    return names;
}

std::optional<std::int64_t> LinuxFolderListing::LastWriteSeconds(const std::string& path) const {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(status.st_mtime);
}

}  // namespace ostrel
