#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// The workgroup text when the computer has neither a Samba workgroup nor a DNS domain.
inline constexpr std::string_view kNoWorkgroup = "(n/a)";

// The "workgroup" parameter of the global section of a Samba configuration text (smb.conf
// syntax: "#" and ";" comments, "\" continues a line, parameter names without regard to case
// and blanks, the last definition wins); empty when it is not set.
std::string SambaWorkgroup(std::string_view smbConf);

// The DNS domain of a full host name: everything after its first dot, without a final dot;
// empty when the name has no domain part.
std::string DnsDomain(std::string_view fullHostName);

// Root, or a member of one of the groups "sudo", "wheel" and "admin".
bool IsAdminAccount(bool isRoot, const std::vector<std::string>& groupNames);

// Where a program's own files are; folders end with "/".
struct ProgramPlaces {
    std::string program;  // what ships with it: layouts, pages, plug-ins, templates
    std::string machine;  // the machine-wide settings.ini and userlist.dat
    // What the program writes for itself (the saver catalog, layout copies, the debug file,
    // update scripts): the program folder, or the user's data folder when installed, where the
    // program folder is not the user's to write.
    std::string ownFiles;
};

// Folders from the environment, each ending with "/". Empty inputs count as unset; XDG base
// folders that are not absolute are ignored, as the XDG base-directory rules demand.
// `ostrelHome`, when set, holds everything (tests, portable copies). An executable in
// ROOT/usr/bin/ or ROOT/usr/lib/ostrel3/ is installed: its shipped files are in
// ROOT/usr/share/NAME/ (NAME: the executable's), the machine-wide ones in ROOT/etc/ostrel3/.
// Any other folder of the executable (a build tree, a copied folder) holds everything.
// `dataFolder` (DataFolderFrom) takes the program's own files when installed.
ProgramPlaces ProgramPlacesFrom(std::string_view ostrelHome, std::string_view executablePath,
                                std::string_view dataFolder);
// `home` with its "/".
std::string HomeFolderFrom(std::string_view home);
// `xdgDataHome` (default `home`/.local/share) + "/Ostrel 3.0/".
std::string DataFolderFrom(std::string_view xdgDataHome, std::string_view home);
// `xdgConfigHome` (default `home`/.config) + "/".
std::string ConfigFolderFrom(std::string_view xdgConfigHome, std::string_view home);

}  // namespace ostrel
