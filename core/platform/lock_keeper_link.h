#pragma once

#include <cstdint>

namespace ostrel {

// The agent's word to the lock keeper that started it (ostrel3-watchdog), which holds the screen
// while the agent is gone from a locked session. Does nothing for an agent no keeper started.
class LockKeeperLink {
public:
    virtual ~LockKeeperLink() = default;

    // The session is locked (its record written); `lockWindow` is the lock form's window.
    virtual void SessionLocked(std::uint32_t lockWindow) = 0;
    // The session ended through its proper end (its record dropped).
    virtual void SessionEnded() = 0;
};

}  // namespace ostrel
