/*
 * Keeps the screensaver catalog, one INI section mapping a display name to a program path, and
 * builds entries from hack description files. Reading parses the file into an IniDocument, which
 * Put and Remove edit, Entries reads and Text serializes for an atomic write. SaverMenuItems
 * instead splits saved catalog text line by line. HackEntry turns one XML file from
 * HackDescriptionFiles into a name and path, but only when its program passes the plain-name check
 * and exists in the hack folder.
 */
#include "core/workstation/admin/saver_catalog.h"

#include <algorithm>

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr std::string_view kDescriptionTag = "<screensaver";

// The text of an XML attribute value with the five predefined entities read.
std::string XmlText(std::string_view raw) {
    // "&amp;" is read last, so "&amp;lt;" yields the text "&lt;" rather than "<".
    std::string text = ReplaceAllExact(raw, "&lt;", "<");
    text = ReplaceAllExact(text, "&gt;", ">");
    text = ReplaceAllExact(text, "&quot;", "\"");
    text = ReplaceAllExact(text, "&apos;", "'");
    return ReplaceAllExact(text, "&amp;", "&");
}

// The value of attribute `name` in the attributes of one tag; nothing when it is not there.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Only a match preceded by whitespace counts, so "name" inside "filename" is skipped; at
        // moves past every match, so the loop ends.
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' ||
                                           tag[at - 1] == '\n' || tag[at - 1] == '\r');
        std::size_t next = at + name.size();
        at = next;
        if (!startsWord) continue;
        while (next < tag.size() && tag[next] == ' ') ++next;
        if (next >= tag.size() || tag[next] != '=') continue;
        ++next;
        while (next < tag.size() && tag[next] == ' ') ++next;
        // Spaces, but not tabs, may surround '=', and the value must be quoted with ' or ": `
        // name="xmatrix"` yields "xmatrix".
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\'')) continue;
        const char quote = tag[next];
        const std::size_t end = tag.find(quote, next + 1);
        // An unclosed quote ends the search with nothing, even if a later match exists.
        if (end == std::string_view::npos) return std::nullopt;
        return XmlText(tag.substr(next + 1, end - next - 1));
    }
    return std::nullopt;
}

// A program name as the hacks have them ("xmatrix", "m6502", "xscreensaver-text"): it stays
// inside the hack folder and is one plain word of the catalog line.
bool PlainProgramName(std::string_view name) {
    // Rejecting a leading '.' and every '/' keeps ".", ".." and paths out; only letters, digits
    // and - _ . + pass.
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.' || c == '+';
    });
}

// A name that stays one catalog line and one key: an "=" would move the rest of the name into the
// path, a line break would start a line of its own.
std::string CatalogName(std::string name) {
    for (char& c : name) {
        // "A=B" becomes "A-B", and a tab or line break becomes a space.
        if (c == '=') c = '-';
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return name;
}

}  // namespace

// "Direct3D 3D Pipes Screen Saver" becomes "3D 3D Pipes " and then "3D Pipes "; surrounding spaces
// are kept.
std::string SaverName(std::string_view description) {
    std::string name = ReplaceAll(description, "Screen Saver", "");
    name = ReplaceAll(name, "Screensaver", "");
    name = ReplaceAll(name, "Direct3D", "3D");
    return ReplaceAll(name, "3D 3D", "3D");
}

SaverCatalog SaverCatalog::Parse(std::string_view text) {
    SaverCatalog catalog;
    catalog.document_ = IniDocument::Parse(text);
    return catalog;
}

std::string SaverCatalog::Text() const {
    // An empty search still leaves the section's header.
    if (!document_.HasSection(kSaverCatalogSection)) {
        return "[" + std::string(kSaverCatalogSection) + "]\r\n";
    }
    return document_.Serialize();
}

std::vector<SaverEntry> SaverCatalog::Entries() const {
    std::vector<SaverEntry> entries;
    for (const std::string& name : document_.Keys(kSaverCatalogSection)) {
        entries.push_back({name, document_.Value(kSaverCatalogSection, name).value_or("")});
    }
    return entries;
}

void SaverCatalog::Put(std::string_view name, std::string_view path) {
    // A name there already keeps the way it was written first.
    for (const std::string& key : document_.Keys(kSaverCatalogSection)) {
        if (SameText(key, name)) {
            document_.SetValue(kSaverCatalogSection, key, path);
            return;
        }
    }
    document_.SetValue(kSaverCatalogSection, name, path);
}

bool SaverCatalog::Remove(std::string_view name) {
    return document_.DeleteKey(kSaverCatalogSection, name);
}

std::optional<SaverCatalog> ReadSaverCatalog(const FileSystem& files, const std::string& path) {
    const auto text = files.ReadFile(path);
    if (!text) return std::nullopt;
    return SaverCatalog::Parse(*text);
}

bool WriteSaverCatalog(FileSystem& files, const std::string& path, const SaverCatalog& catalog) {
    return files.WriteFileAtomic(path, catalog.Text());
}

std::vector<SaverEntry> SaverMenuItems(std::string_view catalogText) {
    std::vector<std::string> lines = TextLines(catalogText);
    // The first line is dropped as the section header, whatever it holds; every other line splits
    // at its first '=', and a line without one gets an empty path.
    if (!lines.empty()) lines.erase(lines.begin());
    std::vector<SaverEntry> split;
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            split.push_back({line, ""});
        } else {
            split.push_back({line.substr(0, equals), line.substr(equals + 1)});
        }
    }
    std::vector<SaverEntry> items;
    for (const SaverEntry& item : split) {
        // Every line stays, but a repeated name takes the path of its first line: "Matrix=/a" then
        // "Matrix=/b" give /a twice. The search always succeeds because the item itself is in
        // split.
        const auto first = std::find_if(split.begin(), split.end(), [&item](const SaverEntry& e) {
            return SameText(e.name, item.name);
        });
        items.push_back({item.name, first->path});
    }
    return items;
}

std::vector<std::string> HackDescriptionFiles(const FolderListing& folders,
                                              const std::string& descriptionFolder) {
    std::vector<std::string> files;
    for (const std::string& name : folders.EntryNames(descriptionFolder).value_or(
             std::vector<std::string>{})) {
        // The suffix check is case-sensitive and a bare ".xml" is skipped; sorting the full paths
        // orders the files byte by byte.
        if (name.size() > 4 && name.ends_with(".xml")) files.push_back(descriptionFolder + "/" + name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<SaverEntry> HackEntry(const FileSystem& files, const std::string& descriptionPath,
                                    const std::string& hackFolder) {
    const auto xml = files.ReadFile(descriptionPath);
    if (!xml) return std::nullopt;
    // Only the first "<screensaver" and the first '>' after it bound the attributes that are read.
    const std::size_t start = xml->find(kDescriptionTag);
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = xml->find('>', start);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view tag =
        std::string_view(*xml).substr(start + kDescriptionTag.size(),
                                      end - start - kDescriptionTag.size());
    const auto program = Attribute(tag, "name");
    if (!program || !PlainProgramName(*program)) return std::nullopt;
    const std::string path = hackFolder + "/" + *program;
    if (!files.FileExists(path)) return std::nullopt;
    // The label falls back to the program name, then loses the saver words and is made
    // catalog-safe; an empty or all-space result drops the entry.
    const std::string name = CatalogName(SaverName(Attribute(tag, "_label").value_or(*program)));
    if (name.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    return SaverEntry{name, path};
}

}  // namespace ostrel
