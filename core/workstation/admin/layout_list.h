#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"

namespace ostrel {

// One row of the options dialog's layout list: the title and the bare file name.
struct LayoutListRow {
    std::string title;
    std::string fileName;

    friend bool operator==(const LayoutListRow&, const LayoutListRow&) = default;
};

// The layout folder of a LayoutMode, below the program folder: "layouts/slf/" or "layouts/html/".
std::string LayoutFolderOf(int layoutMode);
// Whether the layout list of that mode takes a file of that name: *.slf and *.ini for SLF;
// *.htm and *.htm? without "~" for HTML (letter case ignored).
bool IsListedLayout(std::string_view fileName, int layoutMode);
// An SLF layout's Title of [Layout] ("Untitled" without one); an HTML layout's text between
// "<title>" and "</title>", or without "<title>" between "<TITLE>" and "</TITLE>" (the whole
// text when neither opening marker occurs).
std::string LayoutListTitle(const FileSystem& files, const std::string& path, int layoutMode);
// The layouts of the mode's folder and its subfolders, in listing order.
std::vector<LayoutListRow> SearchLayouts(const std::string& programFolder, int layoutMode,
                                         const FileSystem& files, const FolderListing& folders);
// The row whose path (program folder + mode folder + file name) is the layout file, letter case
// ignored; else the first row; -1 for no rows.
int LayoutRowToSelect(const std::vector<LayoutListRow>& rows, const std::string& programFolder,
                      int layoutMode, const std::string& layoutFile);

}  // namespace ostrel
