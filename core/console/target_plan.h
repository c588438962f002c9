#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/console/computer_list.h"
#include "core/console/target_list.h"
#include "core/platform/file_system.h"

namespace ostrel {

// One workstation a command goes to, or a target word that named none.
struct ResolvedTarget {
    std::string label;    // the address, or the word that named nothing
    std::string address;  // empty when `error` says why there is none
    std::string error;

    friend bool operator==(const ResolvedTarget&, const ResolvedTarget&) = default;
};

// Whether discovery must run first: for --all and for computer names.
bool TargetsNeedDiscovery(const std::vector<TargetWord>& words, bool all);

// The computer names that discovery did not find, for the system's resolver.
std::vector<std::string> NamesToResolve(const std::vector<TargetWord>& words,
                                        const TComputerList& found);

// The workstations the words name, in the order typed, each address once: an address itself; a
// range its workstations that answered (by reported address, ascending); a name the discovered
// workstation of that name (letter case aside), else the resolver's address (`resolved`: name to
// address, missing or empty when the look-up failed); then, with `all`, every discovered one
// (ascending).
std::vector<ResolvedTarget> ChooseTargets(const std::vector<TargetWord>& words, bool all,
                                          const TComputerList& found,
                                          const std::map<std::string, std::string>& resolved);

// The file in the console's data folder with the computer names of the last discovery, for the
// shell's completion.
inline constexpr std::string_view kDiscoveredNamesFile = "manager-names.txt";

// Its content: the names that are valid target words, sorted, each once, a line each.
std::string DiscoveredNamesText(const TComputerList& found);
// Writes it into the data folder, which it creates when missing; false when the disk refused.
bool KeepDiscoveredNames(FileSystem& files, const std::string& dataFolder,
                         const TComputerList& found);

}  // namespace ostrel
