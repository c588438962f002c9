#pragma once

#include <optional>
#include <string>

namespace ostrel {

inline constexpr const char* kUpdateScriptName = "update.sh";
// The agent's file in a program folder it was copied to (deployment, portable copies).
inline constexpr const char* kAgentFileName = "ostrel3";

// Where a workstation's update script copies the master's deployment folder from.
enum class UpdateSourceKind {
    kNone,           // empty, or a form the script does not take
    kMountedFolder,  // an absolute folder, such as a mounted network share
    kRsyncOverSsh,   // "host:/folder/"
};
UpdateSourceKind UpdateSourceKindOf(const std::string& source);

// The source the setting names, else the master's deployment folder over ssh; empty when neither
// gives one.
std::string UpdateSourceOf(const std::string& setting, const std::string& masterAddress,
                           const std::string& deployFolder);

// The text as one single-quoted word of the POSIX shell.
std::string ShellQuoted(const std::string& text);

// The POSIX sh update script: stops the running agent ("ostrel3 /r") and waits for it to end,
// fetches the source into a temporary folder, copies that over the script's own folder (the
// program folder) and starts the agent again. A failed fetch, or one without the program in it,
// leaves the program folder as it was. Nothing when the source is not one the script takes.
std::optional<std::string> UpdateScriptText(const std::string& source,
                                            const std::string& masterAddress);

}  // namespace ostrel
