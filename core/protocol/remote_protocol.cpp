/*
 * Keeps the sixteen commands of the remote-control API in one table that both the listing and the
 * lookup by name read, and builds the tag elements of the status report.
 */
#include "core/protocol/remote_protocol.h"

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

constexpr std::array kCommands = {
    kQueryCommand,   kListLayoutsCommand,  kListLogsCommand,         kGetLogCommand,
    kLockCommand,    kChangeLayoutCommand, kViewUpdateScriptCommand, kRunUpdateScriptCommand,
    kUpdateCommand,  kHaltCommand,         kGetUserListCommand,      kUnlockCommand,
    kStandbyCommand, kHibernateCommand,    kRemoteMessageCommand,    kShutdownComputerCommand,
};

}  // namespace

std::span<const RemoteCommand> RemoteCommands() {
    return kCommands;
}

// A linear, case-sensitive search for an exact name; the pointer points into the static table, so
// it stays valid for the whole run.
const RemoteCommand* FindRemoteCommand(std::string_view name) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [name](const RemoteCommand& c) { return c.name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::string OpenTag(std::string_view tag) {
    return "<" + std::string(tag) + ">";
}

// TagElement("mac", "x") gives "<mac>x</mac>", with the value put in unchanged.
std::string TagElement(std::string_view tag, std::string_view value) {
    std::string element = OpenTag(tag);
    element.append(value).append("</").append(tag).append(">");
    return element;
}

}  // namespace ostrel
