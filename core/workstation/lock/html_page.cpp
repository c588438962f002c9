/*
 * Produces the lock page from a layout. SwapHtmlTags reads the layout, substitutes its tags,
 * starts the plug-ins named in its comments, and writes the copy at HtmlCopyPath. When the copy
 * lands outside the layout's folder, WithBaseFolder inserts a base element so the page's relative
 * links still resolve against the layout's folder. Errors go to non-blocking message boxes, and a
 * plug-in that fails to start shows as a red box on the SLF surface.
 */
#include "core/workstation/lock/html_page.h"

#include <algorithm>

#include "core/common/colour_text.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

// Upper case because it is searched for in the upper-cased page.
constexpr std::string_view kPluginMarker = "<!--OSTRELPLUGIN ";
constexpr std::string_view kCommentEnd = "-->";
constexpr std::size_t kLongestComment = 65000;

// Not waited for: the lock comes up, and can be ended, while the box is open.
void ShowError(Dialogs& dialogs, const std::string& text) {
    dialogs.ShowNotice({text, "", MessageIcon::kError, MessageButtons::kOk, true});
}

std::string UpperCaseAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // Only ASCII letters change, so positions in the result match those in the original text
        // byte for byte.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

void StartPlugin(const std::string& content, const HtmlPageServices& services) {
    EventLog& log = services.log;
    const std::size_t blank = content.find(' ');
    // The content must be a name, a space, then parameters; without a space, or with a leading
    // one, nothing starts.
    if (blank == std::string::npos || blank == 0) return;
    log.DebugLog("ParamStr(0)=" + services.programFolder);
    log.DebugLog("LoadedPlugins.Text=" + services.plugins.LoadedText());
    const std::string path = PluginProgramPath(services.programFolder, content.substr(0, blank));
    const std::string parameters = content.substr(blank + 1);
    // A plug-in that is already running is not started twice.
    if (services.plugins.IsLoaded(path)) return;
    log.DebugLog("Trying: " + path);
    log.DebugLog("Params: " + parameters);
    const int result =
        services.plugins.Start(path, std::string(kStartPluginWord) + " " + parameters);
    log.DebugLog("lastPluginHInstance: " + std::to_string(result));
    // Any other result is shown as a red 100x100 box at 10,10, captioned with that result's text.
    if (result == kLaunchStarted) return;
    log.DebugLog("Error loading plugin");
    SlfControl box;
    box.kind = SlfControlKind::kGroupBox;
    box.section = "plugin";
    box.left = 10;
    box.top = 10;
    box.width = 100;
    box.height = 100;
    box.backColour = kClRed;
    box.caption = PluginErrorCaption(result);
    services.surface.Apply(box);
}

// Where the page's <head> tag ends, in the page in capitals.
std::optional<std::size_t> HeadTagEnd(const std::string& upperPage) {
    constexpr std::string_view kHead = "<HEAD";
    for (std::size_t at = upperPage.find(kHead); at != std::string::npos;
         at = upperPage.find(kHead, at + 1)) {
        const std::size_t after = at + kHead.size();
        constexpr std::string_view kTagGoesOn = "> \t\r\n";
        // The character after "<HEAD" must end the tag name, so "<HEADER" is passed over.
        if (after < upperPage.size() && kTagGoesOn.find(upperPage[after]) != std::string_view::npos) {
            // Gives the index just after the tag's ">", or the page end when none follows.
            // Example: "<html><head><title>" gives 12.
            return std::min(upperPage.find('>', after), upperPage.size() - 1) + 1;
        }
    }
    return std::nullopt;
}

std::string_view FolderOfPath(std::string_view path) {
    // Takes either separator and keeps it in the result; a bare name gives an empty folder.
    const std::size_t slash = path.find_last_of("/\\");
    return path.substr(0, slash == std::string_view::npos ? 0 : slash + 1);
}

}  // namespace

std::string HtmlCopyPath(std::string_view layoutPath, std::string_view programFolder,
                         std::string_view ownFilesFolder) {
    const std::string_view folder =
        ownFilesFolder == programFolder ? FolderOfPath(layoutPath) : ownFilesFolder;
    return std::string(folder) + "~" + FileNameOfPath(layoutPath);
}

std::string WithBaseFolder(std::string_view page, std::string_view folder) {
    std::string address = "file://";
    for (std::size_t start = 0; start < folder.size();) {
        std::size_t slash = folder.find('/', start);
        if (slash == std::string_view::npos) slash = folder.size();
        address += PercentEncode(folder.substr(start, slash - start));
        if (slash < folder.size()) address += '/';
        start = slash + 1;
    }
    // Case-insensitive search; indices found in the upper-cased copy hold for the original page.
    const std::string upper = UpperCaseAscii(page);
    std::size_t at = 0;
    if (const std::optional<std::size_t> head = HeadTagEnd(upper)) {
        at = *head;
    } else if (upper.starts_with("<!DOCTYPE")) {
        // With a doctype but no head, the base goes right after the doctype's ">".
        at = std::min(upper.find('>'), upper.size() - 1) + 1;
    }
    return std::string(page.substr(0, at)) + "<base href=\"" + address + "\">" +
           std::string(page.substr(at));
}

std::vector<std::string> PluginCommentContents(std::string_view page) {
    const std::string upper = UpperCaseAscii(page);
    std::vector<std::string> contents;
    for (std::size_t at = upper.find(kPluginMarker); at != std::string::npos;
         at = upper.find(kPluginMarker, at + 1)) {
        const std::size_t end = upper.find(kCommentEnd, at);
        const std::size_t firstClose = upper.find('>', at);
        // The first ">" after the marker must be the one ending "-->", and the span from the
        // marker to "--" must be shorter than kLongestComment.
        if (end == std::string::npos || firstClose != end + 2 || end - at + 1 >= kLongestComment) {
            continue;
        }
        const std::size_t start = at + kPluginMarker.size();
        // Cuts from the original page, so the name and parameters keep their letter case.
        contents.emplace_back(page.substr(start, end - start));
    }
    return contents;
}

std::optional<std::string> SwapHtmlTags(const std::string& layoutPath, const HtmlTagValues& values,
                                        const HtmlPageServices& services) {
    services.log.DebugLog("in SwapHTMLTags");
    const std::optional<std::string> page = services.files.ReadFile(layoutPath);
    if (!page) {
        ShowError(services.dialogs, "The layout " + layoutPath + " cannot be read.");
        return std::nullopt;
    }
    const std::string text = SubstituteHtmlTags(*page, values);
    // Plug-in comments are read from the substituted text, so any tags inside them are already
    // replaced.
    for (const std::string& content : PluginCommentContents(text)) {
        services.log.DebugLog("pluginString=" + content);
        StartPlugin(content, services);
    }
    const std::string copy =
        HtmlCopyPath(layoutPath, services.programFolder, services.ownFilesFolder);
    const std::string_view layoutFolder = FolderOfPath(layoutPath);
    // Compares folder texts; only a copy written elsewhere needs the base element.
    const bool besideLayout = FolderOfPath(copy) == layoutFolder;
    if (!services.files.WriteFileAtomic(copy,
                                        besideLayout ? text : WithBaseFolder(text, layoutFolder))) {
        ShowError(services.dialogs, "The layout copy " + copy + " cannot be written.");
        return std::nullopt;
    }
    return copy;
}

}  // namespace ostrel
