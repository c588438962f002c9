/*
 * Turns raw system facts into what the program reports or uses: the Samba workgroup from an
 * smb.conf text, the DNS domain from a host name, admin status from group names, and folder paths
 * from environment values and the executable's location. Nothing here reads files or the
 * environment, since callers pass the texts in.
 */
#include "core/common/system_info_rules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ostrel {

namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";

// Newlines are not in kBlanks because lines are already split, and a text of only blanks gives an
// empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Samba compares section and parameter names without regard to case and blanks.
std::string NormalizedName(std::string_view name) {
    std::string normalized;
    for (const char c : name) {
        if (kBlanks.find(c) == std::string_view::npos) {
            normalized += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return normalized;
}

// The logical lines of a Samba configuration: a line ending with "\" goes on in the next.
std::vector<std::string> LogicalLines(std::string_view text) {
    // Starts with one empty line to append to. A line ending in a backslash keeps appending to the
    // same entry, so "workgroup = MY" plus a backslash, followed by "GROUP", becomes "workgroup =
    // MYGROUP". The loop runs while start is at most the size, so a text ending in a newline
    // leaves an empty last entry, which SambaWorkgroup skips.
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.ends_with('\\')) {
            line.remove_suffix(1);
            lines.back().append(line);
        } else {
            lines.back().append(line);
            lines.emplace_back();
        }
        start = end + 1;
    }
    return lines;
}

std::string WithTrailingSlash(std::string_view folder) {
    std::string result(folder);
    if (!result.ends_with('/')) result += '/';
    return result;
}

std::string XdgFolder(std::string_view xdgValue, std::string_view home,
                      std::string_view defaultBelowHome) {
    // A relative XDG value is ignored: with home "/home/u", an unset or relative XDG_CONFIG_HOME
    // gives "/home/u/.config/".
    if (xdgValue.starts_with('/')) return WithTrailingSlash(xdgValue);
    return WithTrailingSlash(WithTrailingSlash(home) + std::string(defaultBelowHome));
}

}  // namespace

std::string SambaWorkgroup(std::string_view smbConf) {
    bool inGlobal = true;  // parameters before the first section are global ones
    std::string workgroup;
    for (const std::string& rawLine : LogicalLines(smbConf)) {
        const std::string_view line = Trim(rawLine);
        if (line.empty() || line.starts_with('#') || line.starts_with(';')) continue;
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            // Every section header resets the state, so parameters of a later [global] section
            // count again. Blanks and case in the name are ignored, so "[ Global ]" matches.
            inGlobal = NormalizedName(line.substr(1, close - 1)) == "global";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGlobal || equals == std::string_view::npos) continue;
        if (NormalizedName(line.substr(0, equals)) == "workgroup") {
            // Overwritten on each match, so the last definition across all global sections wins.
            workgroup = Trim(line.substr(equals + 1));
        }
    }
    return workgroup;
}

std::string DnsDomain(std::string_view fullHostName) {
    const std::size_t dot = fullHostName.find('.');
    if (dot == std::string_view::npos) return {};
    std::string_view domain = fullHostName.substr(dot + 1);
    // "pc.example.org." gives "example.org", and "pc" gives an empty text.
    if (domain.ends_with('.')) domain.remove_suffix(1);
    return std::string(domain);
}

bool IsAdminAccount(bool isRoot, const std::vector<std::string>& groupNames) {
    static constexpr std::array<std::string_view, 3> kAdminGroups = {"sudo", "wheel", "admin"};
    // Group names match only exactly, case included.
    return isRoot || std::any_of(groupNames.begin(), groupNames.end(), [](const std::string& g) {
               return std::find(kAdminGroups.begin(), kAdminGroups.end(), g) != kAdminGroups.end();
           });
}

ProgramPlaces ProgramPlacesFrom(std::string_view ostrelHome, std::string_view executablePath,
                                std::string_view dataFolder) {
    if (!ostrelHome.empty()) {
        const std::string home = WithTrailingSlash(ostrelHome);
        return {home, home, home};
    }
    const std::size_t slash = executablePath.rfind('/');
    // A bare file name with no folder means the current folder holds everything.
    if (slash == std::string_view::npos) return {"./", "./", "./"};
    const std::string_view folder = executablePath.substr(0, slash + 1);
    const std::string_view name = executablePath.substr(slash + 1);
    for (const std::string_view installed : {"/usr/bin/", "/usr/lib/ostrel3/"}) {
        if (!name.empty() && folder.ends_with(installed)) {
            // With "/usr/bin/ostrel" the root is empty, giving "/usr/share/ostrel/",
            // "/etc/ostrel3/" and the data folder. A path ending in "/" has an empty name and is
            // never treated as installed.
            const std::string root(folder.substr(0, folder.size() - installed.size()));
            return {root + "/usr/share/" + std::string(name) + "/", root + "/etc/ostrel3/",
                    WithTrailingSlash(dataFolder)};
        }
    }
    return {std::string(folder), std::string(folder), std::string(folder)};
}

std::string HomeFolderFrom(std::string_view home) {
    return WithTrailingSlash(home);
}

std::string DataFolderFrom(std::string_view xdgDataHome, std::string_view home) {
    return XdgFolder(xdgDataHome, home, ".local/share") + "Ostrel 3.0/";
}

std::string ConfigFolderFrom(std::string_view xdgConfigHome, std::string_view home) {
    return XdgFolder(xdgConfigHome, home, ".config");
}

}  // namespace ostrel
