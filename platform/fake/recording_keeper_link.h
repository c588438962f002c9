#pragma once

#include <string>
#include <vector>

#include "core/platform/lock_keeper_link.h"

namespace ostrel {

// What the agent told its keeper, in order: "locked", "ended".
class RecordingKeeperLink : public LockKeeperLink {
public:
    void SessionLocked(std::uint32_t lockWindow) override {
        calls.push_back("locked");
        lastLockWindow = lockWindow;
    }
    void SessionEnded() override { calls.push_back("ended"); }

    std::vector<std::string> calls;
    std::uint32_t lastLockWindow = 0;
};

}  // namespace ostrel
