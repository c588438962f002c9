/*
 * Carries out single copies and folder creations for a deployment or portable-copy run, and
 * collects each target that could not be written. A run makes one CopyJob, calls its steps, then
 * reads Failures(); Failed() is the one place an entry is traced and recorded, and callers use it
 * for their own steps too.
 */
#include "core/workstation/admin/copy_job.h"

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr const char* kSlfLayouts = "layouts/slf/";
constexpr const char* kHtmlLayouts = "layouts/html/";

// The text after the last '/', or the whole path when it has none: "/a/b/x.slf" gives "x.slf".
std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CopyJob::CopyJob(FileSystem& fileSystem, const FolderListing& folders, EventLog& log)
    : fileSystem_(fileSystem), folders_(folders), log_(log) {}

// Searching from index 1 keeps a leading '/' from making an empty prefix; each slash ends one
// level, so "/home/u/Deploy/" creates "/home", "/home/u" and "/home/u/Deploy", and a last level
// without a trailing slash is not created. Results are not checked here.
void CopyJob::CreateFolderPath(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        fileSystem_.CreateDirectory(folder.substr(0, slash));
    }
}

void CopyJob::CreateFolder(const std::string& folder) {
    if (!fileSystem_.CreateDirectory(folder)) Failed(folder);
}

void CopyJob::CopyIfPresent(const std::string& source, const std::string& target) {
    // A missing source is skipped without a failure entry.
    if (!fileSystem_.FileExists(source)) return;
    if (!fileSystem_.CopyFile(source, target)) Failed(target);
}

void CopyJob::Copy(const std::string& source, const std::string& target) {
    if (!fileSystem_.CopyFile(source, target)) Failed(target);
}

void CopyJob::CopyCurrentLayout(const std::string& layoutFile, const std::string& target,
                                const Progress& progress) {
    progress("Creating layout directories...");
    // The kind is read from the path case-insensitively: "/p/Layouts/SLF/a.slf" counts as SLF and
    // goes to target + "layouts/slf/a.slf"; any other path goes to the HTML folder.
    const bool slf = LowerCaseAscii(layoutFile).find(kSlfLayouts) != std::string::npos;
    log_.DebugLog(slf ? "current layout is norm, copy to drive"
                      : "current layout is html, copy to drive");
    CopyIfPresent(layoutFile, target + (slf ? kSlfLayouts : kHtmlLayouts) + FileNameOf(layoutFile));
}

void CopyJob::CopyAllLayouts(const std::string& programFolder, const std::string& target,
                             const Progress& progress) {
    CopyLayoutFolder(programFolder + kSlfLayouts, target + kSlfLayouts, "Copying SLF Layouts...",
                     progress);
    CopyLayoutFolder(programFolder + kHtmlLayouts, target + kHtmlLayouts,
                     "Copying HTML Layouts...", progress);
}

void CopyJob::CopyLayoutFolder(const std::string& source, const std::string& target,
                               const std::string& progressText, const Progress& progress) {
    log_.DebugLog("CopyDir: " + source + "*.* -> " + target);
    progress(progressText);
    // A folder that cannot be listed yields no copies and no failure entry.
    for (const std::string& name : folders_.EntryNames(source).value_or(std::vector<std::string>{})) {
        // Files only: subfolders are not copied.
        CopyIfPresent(source + name, target + name);
    }
}

void CopyJob::Failed(const std::string& entry) {
    log_.DebugLog("could not write " + entry);
    failures_.push_back(entry);
}

}  // namespace ostrel
