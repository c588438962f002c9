#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// What the agent and the lock keeper that starts it say to each other: one datagram per message
// on a socket pair the keeper makes for each start, whose agent end the agent inherits under the
// number in kKeeperChannelVariable.
inline constexpr const char* kKeeperChannelVariable = "OSTREL_KEEPER_FD";

struct KeeperMessage {
    enum class Kind {
        kLocked,    // agent: the session is locked; `window` is the lock form's X window
        kEnded,     // agent: the session ended through its proper end
        kRelease,   // agent: let go of the keyboard and pointer, the lock takes them now
        kReleased,  // keeper: done, the devices are free
    };
    Kind kind;
    std::uint32_t window = 0;
};

std::string KeeperMessageText(const KeeperMessage& message);
// Nothing for a text that is no message (an agent of another version may say more).
std::optional<KeeperMessage> KeeperMessageOf(std::string_view text);

// The descriptor number of the variable's text, nothing when it names none.
std::optional<int> KeeperChannelOf(const char* variable);

}  // namespace ostrel
