/*
 * Turns parsed target words and a discovery result into the list of addresses a host command runs
 * on. TargetsNeedDiscovery says whether discovery must run first. NamesToResolve lists the names
 * discovery did not find, so the caller can look them up. ChooseTargets then combines the words,
 * the discovered TComputerList and those lookups into ResolvedTarget entries, one per address,
 * with failures kept in their place. DiscoveredNamesText and KeepDiscoveredNames write the
 * discovered names to the data folder.
 */
#include "core/console/target_plan.h"

#include <algorithm>
#include <set>

#include "core/common/text_helpers.h"
#include "core/console/address_check.h"

namespace ostrel {

namespace {

// Gives the first listed workstation whose name matches and whose reported address is valid; a
// match with an invalid address is passed over.
const TComputer* FoundByName(const TComputerList& found, std::string_view name) {
    for (const TComputer& computer : found.Items()) {
        if (SameText(computer.computerName, name) && IsValidAddress(computer.internalIp)) {
            return &computer;
        }
    }
    return nullptr;
}

// The reported addresses of the workstations found from first to last, ascending.
std::vector<std::uint32_t> FoundInRange(const TComputerList& found, std::uint32_t first,
                                        std::uint32_t last) {
    std::vector<std::uint32_t> addresses;
    for (const TComputer& computer : found.Items()) {
        // Reported addresses that do not parse are left out; duplicates stay here and the
        // collector drops them later.
        const auto number = AddressToNumber(computer.internalIp);
        if (number && *number >= first && *number <= last) addresses.push_back(*number);
    }
    std::sort(addresses.begin(), addresses.end());
    return addresses;
}

// Keeps targets in first-seen order and each address once; a failure is always appended, carrying
// its label and error but no address.
class TargetCollector {
public:
    void Add(const std::string& address) {
        if (seen_.insert(address).second) targets_.push_back({address, address, {}});
    }
    void Fail(const std::string& label, const std::string& error) {
        targets_.push_back({label, {}, error});
    }
    std::vector<ResolvedTarget> Take() { return std::move(targets_); }

private:
    std::set<std::string> seen_;
    std::vector<ResolvedTarget> targets_;
};

}  // namespace

bool TargetsNeedDiscovery(const std::vector<TargetWord>& words, bool all) {
    // Only --all and name words ask for discovery here; address and range words do not.
    return all || std::any_of(words.begin(), words.end(), [](const TargetWord& word) {
               return word.kind == TargetWord::Kind::kName;
           });
}

std::vector<std::string> NamesToResolve(const std::vector<TargetWord>& words,
                                        const TComputerList& found) {
    std::vector<std::string> names;
    for (const TargetWord& word : words) {
        // Each name is listed once, in typed order, and only if discovery has not already given it
        // a valid address.
        if (word.kind == TargetWord::Kind::kName && FoundByName(found, word.text) == nullptr &&
            std::find(names.begin(), names.end(), word.text) == names.end()) {
            names.push_back(word.text);
        }
    }
    return names;
}

std::vector<ResolvedTarget> ChooseTargets(const std::vector<TargetWord>& words, bool all,
                                          const TComputerList& found,
                                          const std::map<std::string, std::string>& resolved) {
    TargetCollector targets;
    for (const TargetWord& word : words) {
        switch (word.kind) {
            case TargetWord::Kind::kAddress:
                targets.Add(NumberToAddress(word.first));
                // A typed address is taken as it is, whether or not anything answered there.
                break;
            case TargetWord::Kind::kRange: {
                const std::vector<std::uint32_t> inRange =
                    FoundInRange(found, word.first, word.last);
                // A range names only the workstations found inside it, ascending; with none, the
                // range becomes one failure labelled as typed.
                if (inRange.empty()) targets.Fail(word.text, "no workstation answered");
                for (const std::uint32_t address : inRange) targets.Add(NumberToAddress(address));
                break;
            }
            case TargetWord::Kind::kName: {
                // Discovery wins over the caller's lookup, and a lookup result is used only when
                // it is a valid address.
                if (const TComputer* computer = FoundByName(found, word.text)) {
                    targets.Add(computer->internalIp);
                } else if (const auto it = resolved.find(word.text);
                           it != resolved.end() && IsValidAddress(it->second)) {
                    targets.Add(it->second);
                } else {
                    targets.Fail(word.text, "computer not found");
                }
                break;
            }
        }
    }
    if (all) {
        if (found.Empty()) targets.Fail("--all", "no workstation answered the discovery");
        for (const std::uint32_t address : FoundInRange(found, 0, UINT32_MAX)) {
            targets.Add(NumberToAddress(address));
        }
    }
    return targets.Take();
}

std::string DiscoveredNamesText(const TComputerList& found) {
    std::set<std::string> names;
    for (const TComputer& computer : found.Items()) {
        const ParsedTargets word = ParseTarget(computer.computerName);
        // Only names that ParseTarget reads as computer names are kept, so an empty or
        // address-like name is left out. The set sorts them and drops repeats, one per line.
        if (word.error.empty() && word.words[0].kind == TargetWord::Kind::kName) {
            names.insert(computer.computerName);
        }
    }
    std::string text;
    for (const std::string& name : names) text += name + "\n";
    return text;
}

bool KeepDiscoveredNames(FileSystem& files, const std::string& dataFolder,
                         const TComputerList& found) {
    // The folder is created only when it is missing; if creating it fails, false is returned
    // without writing.
    if (!files.DirectoryExists(dataFolder) && !files.CreateDirectory(dataFolder)) return false;
    return files.WriteFileAtomic(dataFolder + std::string(kDiscoveredNamesFile),
                                 DiscoveredNamesText(found));
}

}  // namespace ostrel
