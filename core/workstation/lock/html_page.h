#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/event_log.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "core/workstation/lock/html_tags.h"
#include "core/workstation/lock/slf_loader.h"
#include "core/workstation/lock/slf_plugins.h"

namespace ostrel {

// The substituted copy of a layout: "~" + its file name, beside the layout where the program
// writes its own files into the program folder, else (installed: the layouts are not the user's
// to write) in the own-files folder.
std::string HtmlCopyPath(std::string_view layoutPath, std::string_view programFolder,
                         std::string_view ownFilesFolder);

// The page with a <base> element naming the local `folder` (ending with "/") as the place its
// relative addresses start from: right after the <head> tag, else after a doctype, else first.
std::string WithBaseFolder(std::string_view page, std::string_view folder);

// The text of each well-formed plug-in comment ("<!--OSTRELPLUGIN " + name + " " + parameters +
// "-->", the marker in any letter case) between the marker and "-->", in page order. A comment
// with another ">" before its "-->", or none, or one 65000 characters long or more, is skipped.
std::vector<std::string> PluginCommentContents(std::string_view page);

// What a substitution needs besides the tag values.
struct HtmlPageServices {
    FileSystem& files;
    Dialogs& dialogs;
    EventLog& log;
    PluginHost& plugins;
    // Takes the box of a plug-in that could not start (the hidden SLF surface).
    SlfSurface& surface;
    std::string programFolder;
    std::string ownFilesFolder;
};

// Writes the layout's substituted copy (HtmlCopyPath; in another folder than the layout, with the
// layout's folder as its base) and gives its path: every tag replaced, and the plug-ins its
// comments name started unless already running (a comment without parameters starts
// nothing). A layout that cannot be read, or a copy that cannot be written, is said in a message
// box and gives nothing.
std::optional<std::string> SwapHtmlTags(const std::string& layoutPath, const HtmlTagValues& values,
                                        const HtmlPageServices& services);

}  // namespace ostrel
