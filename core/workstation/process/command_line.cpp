/*
 * Turns the process arguments into switch flags. The arguments are joined without separators and
 * lower-cased, and each switch is found by substring search; -goto and -runfor also take the
 * characters that follow them. StartReasonFor and GotoUrlFor then derive the start reason and the
 * page to open from the result.
 */
#include "core/workstation/process/command_line.h"

#include <algorithm>
#include <limits>

namespace ostrel {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The text that follows the switch, at most `limit` characters; nothing when the switch is absent.
std::optional<std::string> TextAfter(const std::string& text, const std::string& option,
                                     std::size_t limit) {
    // Uses the first occurrence only. The value is taken raw: "-runfor" "15" gives "15", but it
    // also runs on into later switches, so "-runfor5-tray" gives "5-tr".
    const std::size_t at = text.find(option);
    if (at == std::string::npos) return std::nullopt;
    return text.substr(at + option.size(), limit);
}

// Minutes as milliseconds; 0 unless the text is a whole number of digits.
int MinutesAsMilliseconds(const std::string& text) {
    // Any non-digit, a sign or blank included, gives 0: "15" gives 900000 and "1a" gives 0.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    // With at most four digits the largest result is 9999 × 60000 = 599940000, which fits in int,
    // so neither stoi nor the product overflows.
    static_assert(9999 * 60000 <= std::numeric_limits<int>::max());
    return std::stoi(text) * 60000;
}

}  // namespace

std::string EntryArgumentText(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += argument;
    return text;
}

std::string CommandLineTextOf(const std::vector<std::string>& arguments) {
    std::string text = EntryArgumentText(arguments);
    // Lowers only ASCII A–Z; all other bytes pass through unchanged.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

CommandLineSwitches ReadSwitches(const std::string& commandLineText) {
    const std::string& text = commandLineText;
    CommandLineSwitches switches;
    // Matches also hit inside values, so a -goto text that holds "-halt" or "-ro" sets those flags
    // too.
    switches.noPrompt = Contains(text, "-noprompt");
    switches.ro = Contains(text, "-ro");
    switches.runKey = Contains(text, "-runkey");
    switches.runTray = Contains(text, "-runtray") || Contains(text, "-tray");
    switches.killOnClose = Contains(text, "-killonclose");
    switches.saveDebug = Contains(text, "-savedebug");
    switches.showDebug = Contains(text, "-showdebug");
    switches.halt = Contains(text, "-halt");
    // gotoGiven is set even when nothing follows -goto; gotoText is then empty and GotoUrlFor
    // rejects it.
    if (const auto gotoText = TextAfter(text, "-goto", kGotoTextLimit)) {
        switches.gotoGiven = true;
        switches.gotoText = *gotoText;
    }
    if (const auto minutes = TextAfter(text, "-runfor", kRunForTextLimit)) {
        switches.runFor = true;
        switches.quitIntervalMs = MinutesAsMilliseconds(*minutes);
    }
    return switches;
}

std::string StartReasonFor(const CommandLineSwitches& switches) {
    if (switches.runKey) return kStartReasonAfterExplorer;
    if (switches.ro) return kStartReasonBeforeExplorer;
    return kStartReasonDefault;
}

std::optional<std::string> GotoUrlFor(const std::string& gotoText, const FileSystem& fileSystem) {
    // Text containing "://" passes without any file check; empty text is rejected before the file
    // system is asked.
    if (Contains(gotoText, "://") || (!gotoText.empty() && fileSystem.FileExists(gotoText))) {
        return gotoText;
    }
    return std::nullopt;
}

}  // namespace ostrel
