#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/power/shutdown_options.h"
#include "core/console/target_list.h"

namespace ostrel {

// Exit statuses of the command line.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;      // by the workstation or the credential check
inline constexpr int kExitUnreachable = 2;  // no connection or a time-out
inline constexpr int kExitUsage = 64;
inline constexpr int kExitInterrupted = 130;  // Ctrl+C

// The worst of two exit statuses of targets: unreachable over refused over done.
inline int WorseExit(int a, int b) {
    return a > b ? a : b;
}

// One run of `ostrelmanager` as its arguments ask for it.
struct ManagerInvocation {
    bool help = false;
    bool version = false;
    std::string command;  // empty: the window
    // The targets of a host command, as typed; `all` adds every workstation discovery finds.
    std::vector<TargetWord> targets;
    bool all = false;
    std::string firstAddress, lastAddress;  // scan, a range given as ADDRESS/BITS too
    std::string scriptAction;               // update-script: "view" or "run"
    std::string layout;                     // lock --layout
    std::string from, subject, text;        // message
    std::string date;                       // logs --month, log --date
    std::string user = "administrator";
    bool json = false;
    bool verbose = false;
    std::optional<bool> hidden;  // update-script run: --hidden / --visible
    std::vector<std::string> broadcasts;
    std::optional<int> scanTimeoutMs, udpTimeoutMs, httpTimeoutMs, readTimeoutMs;
    std::optional<int> parallel;
    std::string mac;           // wake, as typed
    ShutdownOptions shutdown;  // shutdown: --action, --force, --comment, --timeout
    std::optional<int> port;  // web --port
};

// True unless the targets are one dotted address: the output then has a line (or a JSON
// element) per target.
bool ManyTargets(const ManagerInvocation& invocation);

struct ParsedInvocation {
    ManagerInvocation invocation;
    std::string error;  // empty when the arguments make sense
};

// Reads the arguments after the program name.
ParsedInvocation ParseManagerArguments(const std::vector<std::string>& arguments);

// The text of --help.
std::string ManagerHelpText();

}  // namespace ostrel
