#pragma once

#include <string>
#include <vector>

namespace ostrel {

// What the agent's own GNU-style options ask for. They count only as whole arguments, so the
// switches matched anywhere in the command line never take them for one of their own.
enum class AgentInfoRequest { kNone, kHelp, kVersion };

// The first "--help" or "--version" among the arguments; they print and end the process before
// anything else starts (no display, no log, no running instance touched).
AgentInfoRequest AgentInfoRequestOf(const std::vector<std::string>& arguments);

// The text of --help.
std::string AgentHelpText();

}  // namespace ostrel
