#pragma once

#include <sys/types.h>

#include <string>

#include "core/platform/file_system.h"

namespace ostrel {

// Files through POSIX calls. Atomic writes go through a temporary file in the same folder that is
// fsync'ed, renamed over the target, and followed by an fsync of the folder.
// Files and folders made new get the usual modes (0644, 0755), but below the private folder,
// when one is given, the owner's alone (0600, 0700); the private folder itself is made, or
// narrowed when found wider, to 0700.
class LinuxFileSystem : public FileSystem {
public:
    LinuxFileSystem() = default;
    explicit LinuxFileSystem(std::string privateFolder);

    std::optional<std::string> ReadFile(const std::string& path) const override;
    bool WriteFileAtomic(const std::string& path, const std::string& content) override;
    bool AppendToFile(const std::string& path, const std::string& content) override;
    bool CreateFile(const std::string& path, const std::string& content) override;
    bool CreateNewFile(const std::string& path, const std::string& content) override;
    bool FileExists(const std::string& path) const override;
    bool DirectoryExists(const std::string& path) const override;
    bool CreateDirectory(const std::string& path) override;
    bool DeleteFile(const std::string& path) override;
    bool CopyFile(const std::string& source, const std::string& target) override;

private:
    bool IsPrivate(const std::string& path) const;
    mode_t NewFileMode(const std::string& path) const { return IsPrivate(path) ? 0600 : 0644; }

    std::string privateFolder_;  // without a trailing "/"; empty: none
};

}  // namespace ostrel
