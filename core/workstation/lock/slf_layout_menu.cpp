/*
 * Builds the Layouts menu from two folders of the program folder and reads each layout's title.
 * LayoutMenuEntries lists the SLF folder, adds a separator, then lists the HTML folder. For each
 * folder, ListFolder sorts the names once without regard to case and then walks them pattern by
 * pattern, so every match of an earlier pattern comes before any match of a later one. Each listed
 * file is read by LayoutTitle, which chooses HTML or INI parsing through LayoutModeOf.
 */
#include "core/workstation/lock/slf_layout_menu.h"

#include <algorithm>

#include "core/common/ini_document.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr std::string_view kUntitled = "Untitled";

// Only ASCII letters change; every other byte, including those of UTF-8 names, passes through
// unchanged.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
    return upper;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string HtmlTitle(const std::string& page) {
    using Markers = std::pair<std::string_view, std::string_view>;
    // The lower-case markers are tried first; markers in mixed case such as "<Title>" match
    // neither pair and give "Untitled".
    for (const auto& [open, close] :
         {Markers{"<title>", "</title>"}, Markers{"<TITLE>", "</TITLE>"}}) {
        if (Contains(page, open)) return TextBetween(page, open, close);
    }
    return std::string(kUntitled);
}

// A file-name pattern "*" + extension, where `oneMore` allows one further character at the end
// (as "*.htm?" takes ".htm" and ".html").
struct Pattern {
    std::string_view extension;  // upper case
    bool oneMore = false;
};

bool Matches(std::string_view upperName, const Pattern& pattern) {
    // The last occurrence of the extension decides. "PAGE.HTML" with ".HTM" finds it at 4 and
    // leaves 9 - 4 - 4 = 1 character, which is accepted only with oneMore. "NOTES.INI.BAK" leaves
    // 4 characters and is rejected.
    const auto at = upperName.rfind(pattern.extension);
    if (at == std::string_view::npos) return false;
    const std::size_t rest = upperName.size() - at - pattern.extension.size();
    return rest == 0 || (pattern.oneMore && rest == 1);
}

struct LayoutFolder {
    std::string_view subFolder;
    std::string_view missingMessage;
    std::vector<Pattern> patterns;
    bool skipTilde = false;
};

void ListFolder(const LayoutFolder& folder, const std::string& programFolder,
                const FileSystem& fileSystem, const FolderListing& folders, Dialogs& dialogs,
                std::vector<LayoutMenuEntry>& entries) {
    const std::string path = programFolder + std::string(folder.subFolder);
    if (!fileSystem.DirectoryExists(path)) {
        dialogs.ShowNotice({std::string(folder.missingMessage), "Error", MessageIcon::kError,
                                MessageButtons::kOk, true});
        return;
    }
    auto names = folders.EntryNames(path);
    if (!names) {
        dialogs.ShowNotice({"Error occurred by trying to change directory", "",
                                MessageIcon::kWarning, MessageButtons::kOk, true});
        return;
    }
    // Sorting once by upper-cased name gives every pattern's pass the same order. std::sort is not
    // stable, so names that differ only in case have no set order between them.
    std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
        return UpperCase(a) < UpperCase(b);
    });
    // Patterns form the outer loop, so with ".INI" before ".SLF" every INI file is listed ahead of
    // every SLF file.
    for (const Pattern& pattern : folder.patterns) {
        for (const std::string& name : *names) {
            if (!Matches(UpperCase(name), pattern)) continue;
            // The tilde test looks at the name in its own case.
            if (folder.skipTilde && Contains(name, "~")) continue;
            const std::string file = path + name;
            // Names that FileExists rejects are left out, so they are never read for a title.
            if (!fileSystem.FileExists(file)) continue;
            entries.push_back({LayoutTitle(fileSystem, file), file});
        }
    }
}

}  // namespace

std::optional<int> LayoutModeOf(std::string_view path) {
    const std::string upperPath = UpperCase(path);
    // The HTML tests run first and look anywhere in the path, not only at its end, so "A.HTM.INI"
    // counts as HTML.
    if (Contains(upperPath, ".HTM") || Contains(upperPath, ".PHP")) return kLayoutModeHtml;
    if (Contains(upperPath, ".INI") || Contains(upperPath, ".SLF")) return kLayoutModeSlf;
    return std::nullopt;
}

std::string LayoutTitle(const FileSystem& fileSystem, const std::string& path) {
    const std::optional<int> mode = LayoutModeOf(path);
    // A path of neither kind is not read at all.
    if (!mode) return std::string(kUntitled);
    const auto text = fileSystem.ReadFile(path);
    if (!text) return std::string(kUntitled);
    if (*mode == kLayoutModeHtml) return HtmlTitle(*text);
    return IniDocument::Parse(*text).Value("Layout", "Title").value_or(std::string(kUntitled));
}

std::vector<LayoutMenuEntry> LayoutMenuEntries(const std::string& programFolder,
                                               const FileSystem& fileSystem,
                                               const FolderListing& folders, Dialogs& dialogs,
                                               EventLog& log) {
    log.DebugLog("LayoutsIntoMenu");
    const LayoutFolder slf{
        "layouts/slf/", "Layouts directory not found (normal).", {{".INI"}, {".SLF"}}};
    const LayoutFolder html{
        "layouts/html/", "Layouts directory not found (html).", {{".HTM", true}, {".PHP"}}, true};
    std::vector<LayoutMenuEntry> entries;
    ListFolder(slf, programFolder, fileSystem, folders, dialogs, entries);
    // The separator is added even when one or both folders list nothing.
    entries.push_back({"", "", true});
    ListFolder(html, programFolder, fileSystem, folders, dialogs, entries);
    return entries;
}

}  // namespace ostrel
