#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ostrel {

// The "Action" choices of the shutdown dialog, in its order.
enum class ShutdownChoice { kNone, kLogOff, kRestart, kShutdown, kSleep, kHibernate };

struct ShutdownChoiceName {
    ShutdownChoice choice;
    std::string_view caption;  // the dialog's item
    std::string_view flag;     // the switch sent; empty: none
    std::string_view word;     // the command line's --action value; empty: not offered there
};

// The dialog's five items in order.
std::span<const ShutdownChoiceName> ShutdownChoices();

inline constexpr int kShutdownCommentLength = 127;
inline constexpr int kShutdownSecondsMax = 9999;

// What the shutdown dialog holds when "OK" is pressed.
struct ShutdownOptions {
    ShutdownChoice action = ShutdownChoice::kNone;
    bool force = false;
    bool withComment = false;
    std::string comment;
    bool withTimeout = false;
    int seconds = 0;
};

// The flags the workstation's shutdown tool receives: the action's switch, " -f", " -c \"comment\""
// and " -t seconds" in that order. A double quote inside the comment would end the quoted word
// and let the rest pass as further switches: it becomes a single quote.
std::string ShutdownFlagsText(const ShutdownOptions& options);

}  // namespace ostrel
