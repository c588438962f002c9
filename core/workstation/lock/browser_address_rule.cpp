/*
 * Decides which addresses a lock-screen browser may show or fetch, and words the log lines for
 * refused ones. LockPagePlaces builds the allowed local files and folders. BrowserMayShow splits
 * each address into scheme and rest with SchemeOf and admits a few web schemes outright. For a
 * file address it turns the rest into a percent-decoded, normalised absolute path through
 * LocalPathOf and matches that path against the places. PageMayFetch adds one further rule on top
 * of BrowserMayShow for pages shown from local files, and both sides of every path comparison are
 * normalised first.
 */
#include "core/workstation/lock/browser_address_rule.h"

#include <array>
#include <optional>

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

// The program folder's pages a lock browser shows: files, and folders ending with "/".
constexpr std::array<std::string_view, 4> kShippedPages = {"minibrowser.html", "htmlhelp/", "doc/",
                                                           "readme.txt"};
// A refused address is logged up to this many bytes.
constexpr std::size_t kLoggedAddressLength = 300;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The address's scheme in lower case and what follows its colon; no scheme: empty.
std::string SchemeOf(std::string_view address, std::string_view& rest) {
    const std::size_t colon = address.find(':');
    // A scheme must start with a letter and end at the first colon, so ":x" and "1a:x" have none;
    // `rest` is left untouched when there is no scheme.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(address[0])) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        if (!IsSchemeCharacter(address[i])) return {};
    }
    rest = address.substr(colon + 1);
    return LowerCaseAscii(address.substr(0, colon));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text with every "%XX" decoded; nothing for a broken escape, a control character or a
// backslash (which some readers take for a folder separator).
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // An escape needs two more characters, so a "%4" at the end of the text is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Checked after decoding, so "%5C" and "%0A" are refused just like a raw backslash or line
        // break.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
        decoded += c;
    }
    return decoded;
}

// The absolute path with its empty and "." steps dropped and each ".." taking back the step
// before it (none above the root); a final "/" stays.
std::string NormalPath(std::string_view path) {
    std::vector<std::string_view> steps;
    std::size_t start = 0;
    // "<=" makes the loop also take the empty step after a final "/", then stop once start passes
    // the end.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view step = path.substr(start, slash - start);
        if (step == "..") {
            // Example: "/a/./b/../c/" keeps a and c and gives "/a/c/"; "/../x" gives "/x", since
            // nothing lies above the root.
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = slash + 1;
    }
    std::string normal;
    for (const std::string_view step : steps) normal.append("/").append(step);
    // A path ending with "/." or "/.." also names a folder, so "/a/b/.." gives "/a/".
    const bool folder = path.ends_with('/') || path.ends_with("/.") || path.ends_with("/..");
    if (normal.empty() || folder) normal += '/';
    return normal;
}

// The local path a file address names (after "file:"); nothing for another host or a path that
// is not absolute.
std::optional<std::string> LocalPathOf(std::string_view rest) {
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        const std::size_t pathStart = rest.find('/', 2);
        const std::string_view host =
            rest.substr(2, (pathStart == std::string_view::npos ? rest.size() : pathStart) - 2);
        if (!host.empty() && !SameText(host, "localhost")) return std::nullopt;
        rest = pathStart == std::string_view::npos ? std::string_view("/") : rest.substr(pathStart);
    }
    if (!rest.starts_with('/')) return std::nullopt;
    const std::optional<std::string> decoded = PercentDecoded(rest);
    if (!decoded) return std::nullopt;
    return NormalPath(*decoded);
}

bool IsAbsoluteFolder(std::string_view folder) {
    // The root itself is refused, so a layout lying at "/" never admits the whole file system.
    return folder.starts_with('/') && NormalPath(folder) != "/";
}

std::string FolderOfPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // The final "/" is kept: "/l/a.html" gives "/l/". A name without any slash gives an empty
    // text, which IsAbsoluteFolder refuses.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

BrowserPlaces LockPagePlaces(std::string_view layoutFile, std::string_view copyPath,
                             std::string_view programFolder) {
    BrowserPlaces places;
    if (const std::string folder = FolderOfPath(layoutFile); IsAbsoluteFolder(folder)) {
        places.folders.push_back(folder);
    }
    // A relative copy path is left out, since it could never equal a normalised absolute path.
    if (copyPath.starts_with('/')) places.files.emplace_back(copyPath);
    if (IsAbsoluteFolder(programFolder)) {
        for (const std::string_view page : kShippedPages) {
            // The page name is appended to the folder text exactly as it stands.
            std::string path = std::string(programFolder) + std::string(page);
            (page.ends_with('/') ? places.folders : places.files).push_back(std::move(path));
        }
    }
    return places;
}

bool BrowserMayShow(std::string_view address, const BrowserPlaces& places) {
    std::string_view rest;
    const std::string scheme = SchemeOf(address, rest);
    // Web pages are admitted whatever their host; only file addresses are held to the places.
    if (scheme == "http" || scheme == "https") return true;
    if (scheme == "about") return rest == "blank";
    if (scheme == "blob") {
        std::string_view inner;
        const std::string innerScheme = SchemeOf(rest, inner);
        return innerScheme == "http" || innerScheme == "https";
    }
    if (scheme != "file") return false;
    const std::optional<std::string> path = LocalPathOf(rest);
    if (!path) return false;
    for (const std::string& file : places.files) {
        // Both sides are normalised, so "/l/./~a.html" still matches "/l/~a.html".
        if (*path == NormalPath(file)) return true;
    }
    for (const std::string& folder : places.folders) {
        // Adding "/" before normalising makes the folder end with one, so folder "/l" admits
        // "/l/x" but not "/lx"; a root or relative folder admits nothing.
        if (IsAbsoluteFolder(folder) && path->starts_with(NormalPath(folder + "/"))) return true;
    }
    return false;
}

bool PageMayFetch(std::string_view pageAddress, std::string_view address, PageFetch kind,
                  const BrowserPlaces& places) {
    if (!BrowserMayShow(address, places)) return false;
    std::string_view rest;
    // Only a page shown from a local file is narrowed, and only for non-image fetches; such a page
    // may then fetch file addresses alone.
    if (SchemeOf(pageAddress, rest) != "file" || kind == PageFetch::kImage) return true;
    return SchemeOf(address, rest) == "file";
}

std::string RefusedAddressLine(std::string_view address) {
    // Example: a 400-byte address logs its first 300 bytes followed by "...".
    const bool cut = address.size() > kLoggedAddressLength;
    return "Address refused: " + LogSafe(address.substr(0, kLoggedAddressLength)) +
           (cut ? "..." : "");
}

std::string RefusedFileChooserLine(std::string_view pageAddress) {
    return "File chooser refused: " + LogSafe(pageAddress.substr(0, kLoggedAddressLength));
}

}  // namespace ostrel
