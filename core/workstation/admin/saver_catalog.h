#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/ini_document.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"

namespace ostrel {

// The catalog of screen savers, `screensavers.dat` in the own-files folder: one section
// "ScreenSavers" with a line name=path per saver, in the order the search wrote them.
inline constexpr const char* kSaverCatalogFile = "screensavers.dat";
inline constexpr const char* kSaverCatalogSection = "ScreenSavers";
// Where Debian puts the XScreenSaver hacks and their descriptions.
inline constexpr const char* kHackFolder = "/usr/libexec/xscreensaver";
inline constexpr const char* kHackDescriptionFolder = "/usr/share/xscreensaver/config";

// A screen saver of the catalog.
struct SaverEntry {
    std::string name;
    std::string path;
    friend bool operator==(const SaverEntry&, const SaverEntry&) = default;
};

// The name a saver is listed under, made from its description: "Screen Saver" and
// "Screensaver" dropped, "Direct3D" shortened to "3D" and a doubled "3D 3D" made one.
std::string SaverName(std::string_view description);

// The catalog as the search writes it and the options dialog reads it (profile rules: names
// compared without regard to case, the first of equal names wins).
class SaverCatalog {
public:
    static SaverCatalog Parse(std::string_view text);
    // "[ScreenSavers]" and a line name=path per saver, CR LF line ends.
    std::string Text() const;

    // The savers in file order.
    std::vector<SaverEntry> Entries() const;
    // Writes the name's path: a name there already (letter case ignored) keeps its line and
    // takes the new path, a new one goes at the end.
    void Put(std::string_view name, std::string_view path);
    // False when the name is not there.
    bool Remove(std::string_view name);

private:
    IniDocument document_;
};

// The catalog file: nothing when it is missing or cannot be read.
std::optional<SaverCatalog> ReadSaverCatalog(const FileSystem& files, const std::string& path);
bool WriteSaverCatalog(FileSystem& files, const std::string& path, const SaverCatalog& catalog);

// The lock form's ScreenSavers menu read from the catalog's text as plain lines: the first line
// dropped, each other split at its first "="; the path of an item is that of the first line
// whose name matches its caption, letter case ignored.
std::vector<SaverEntry> SaverMenuItems(std::string_view catalogText);

// The hack descriptions of a folder (its ".xml" files), sorted by file name.
std::vector<std::string> HackDescriptionFiles(const FolderListing& folders,
                                              const std::string& descriptionFolder);
// The catalog entry a hack description gives: the saver's name from the description's label,
// its path the hack's program in `hackFolder`. Nothing when the description cannot be read or
// names no program that is there.
std::optional<SaverEntry> HackEntry(const FileSystem& files, const std::string& descriptionPath,
                                    const std::string& hackFolder);

}  // namespace ostrel
