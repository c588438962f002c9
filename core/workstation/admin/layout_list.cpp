/*
 * Finds the layout files of one layout mode under the program's layout folder, titles each one,
 * and picks the row that matches the configured layout. SearchLayouts walks the folder tree
 * through Search, which filters names with IsListedLayout and reads titles with LayoutListTitle;
 * LayoutRowToSelect then matches the rows against the layout file path.
 */
#include "core/workstation/admin/layout_list.h"

#include "core/common/ostrel_settings.h"
#include "core/common/text_helpers.h"
#include "core/workstation/lock/slf_layout_menu.h"

namespace ostrel {

namespace {

bool EndsWithText(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() &&
           SameText(text.substr(text.size() - ending.size()), ending);
}

void Search(const std::string& folder, int layoutMode, const FileSystem& files,
            const FolderListing& folders, std::vector<LayoutListRow>& rows, int depth) {
    constexpr int kMaxDepth = 16;
    const auto names = folders.EntryNames(folder);
    // A folder that cannot be listed ends its branch quietly; depth is 0 at the top folder, so
    // folders more than 16 levels below it are not searched.
    if (!names || depth > kMaxDepth) return;
    for (const std::string& name : *names) {
        const std::string path = folder + name;
        if (files.DirectoryExists(path)) {
            Search(path + "/", layoutMode, files, folders, rows, depth + 1);
        } else if (IsListedLayout(name, layoutMode)) {
            rows.push_back({LayoutListTitle(files, path, layoutMode), name});
        }
    }
}

}  // namespace

std::string LayoutFolderOf(int layoutMode) {
    return layoutMode == kLayoutModeHtml ? "layouts/html/" : "layouts/slf/";
}

bool IsListedLayout(std::string_view fileName, int layoutMode) {
    if (layoutMode != kLayoutModeHtml) {
        return EndsWithText(fileName, ".slf") || EndsWithText(fileName, ".ini");
    }
    if (fileName.find('~') != std::string_view::npos) return false;
    // ".html" passes through the second test, because "a.html" without its last character is
    // "a.htm"; names with '~' are left out in HTML mode.
    return EndsWithText(fileName, ".htm") ||
           (fileName.size() > 1 && EndsWithText(fileName.substr(0, fileName.size() - 1), ".htm"));
}

std::string LayoutListTitle(const FileSystem& files, const std::string& path, int layoutMode) {
    if (layoutMode != kLayoutModeHtml) return LayoutTitle(files, path);
    const std::string text = files.ReadFile(path).value_or("");
    // Only the all-lowercase and the all-uppercase title tags are tried; a file that cannot be
    // read is searched as empty text.
    if (text.find("<title>") != std::string::npos) return TextBetween(text, "<title>", "</title>");
    return TextBetween(text, "<TITLE>", "</TITLE>");
}

std::vector<LayoutListRow> SearchLayouts(const std::string& programFolder, int layoutMode,
                                         const FileSystem& files, const FolderListing& folders) {
    std::vector<LayoutListRow> rows;
    Search(programFolder + LayoutFolderOf(layoutMode), layoutMode, files, folders, rows, 0);
    return rows;
}

int LayoutRowToSelect(const std::vector<LayoutListRow>& rows, const std::string& programFolder,
                      int layoutMode, const std::string& layoutFile) {
    // Compares case-insensitively against the top layout folder plus the row's file name; with no
    // match the first row is chosen, and -1 is returned only when there are no rows.
    const std::string folder = programFolder + LayoutFolderOf(layoutMode);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (SameText(folder + rows[i].fileName, layoutFile)) return static_cast<int>(i);
    }
    return rows.empty() ? -1 : 0;
}

}  // namespace ostrel
