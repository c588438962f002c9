/*
 * Maps the shutdown dialog's choices to captions, switches and command-line words, and turns a
 * filled-in ShutdownOptions into the flag text for the workstation's shutdown tool.
 * ShutdownChoices exposes the table; ShutdownFlagsText looks the action up in it.
 */
#include "core/console/power/shutdown_options.h"

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

// The order matches the dialog; Sleep and Hibernate carry no switch and no --action word.
constexpr std::array<ShutdownChoiceName, 5> kChoices = {{
    {ShutdownChoice::kLogOff, "Log Off", "-l", "logoff"},
    {ShutdownChoice::kRestart, "Restart", "-r", "restart"},
    {ShutdownChoice::kShutdown, "Shutdown", "-s", "shutdown"},
    {ShutdownChoice::kSleep, "Sleep", "", ""},
    {ShutdownChoice::kHibernate, "Hibernate", "", ""},
}};

}  // namespace

std::span<const ShutdownChoiceName> ShutdownChoices() {
    return kChoices;
}

std::string ShutdownFlagsText(const ShutdownOptions& options) {
    std::string flags;
    const auto* named = std::find_if(kChoices.begin(), kChoices.end(),
                                     [&](const auto& c) { return c.choice == options.action; });
    // kNone is not in the table and Sleep and Hibernate have empty switches, so the text then
    // starts with " -f" or stays empty.
    if (named != kChoices.end()) flags = std::string(named->flag);
    if (options.force) flags += " -f";
    if (options.withComment) {
        std::string comment = options.comment;
        std::replace(comment.begin(), comment.end(), '"', '\'');
        // Example: Restart, force, comment say "hi", 30 seconds gives -r -f -c "say 'hi'" -t 30.
        flags += " -c \"" + comment + "\"";
    }
    if (options.withTimeout) flags += " -t " + std::to_string(options.seconds);
    return flags;
}

}  // namespace ostrel
