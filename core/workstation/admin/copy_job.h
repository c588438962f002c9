#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/common/event_log.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"

namespace ostrel {

// The copying a deployment folder and a portable copy share: files that overwrite their targets
// (a missing source skipped), folders, and the layouts with their traces and progress. Every
// entry that could not be written is traced and kept for the report at the end.
class CopyJob {
public:
    using Progress = std::function<void(const std::string&)>;

    CopyJob(FileSystem& fileSystem, const FolderListing& folders, EventLog& log);

    // Every level of the folder's path, so that a folder named by a setting may be new.
    void CreateFolderPath(const std::string& folder);
    void CreateFolder(const std::string& folder);
    void CopyIfPresent(const std::string& source, const std::string& target);
    // A source that must be there: a missing one is reported like a failed write.
    void Copy(const std::string& source, const std::string& target);
    // The layout file alone into the target's "layouts/slf/" or "layouts/html/".
    void CopyCurrentLayout(const std::string& layoutFile, const std::string& target,
                           const Progress& progress);
    // Every file (no subfolder) of the program's two layout folders into the target's.
    void CopyAllLayouts(const std::string& programFolder, const std::string& target,
                        const Progress& progress);
    void Failed(const std::string& entry);

    FileSystem& Files() { return fileSystem_; }
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    void CopyLayoutFolder(const std::string& source, const std::string& target,
                          const std::string& progressText, const Progress& progress);

    FileSystem& fileSystem_;
    const FolderListing& folders_;
    EventLog& log_;
    std::vector<std::string> failures_;
};

}  // namespace ostrel
