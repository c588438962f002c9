#pragma once

#include <cstdint>
#include <optional>

#include "core/common/event_log.h"
#include "core/workstation/keeper/keeper_wire.h"
#include "core/workstation/lock/lock_state_file.h"

namespace ostrel {

// The lock keeper's hold on the screen: a black cover of its own and the keyboard and pointer.
class KeeperScreen {
public:
    virtual ~KeeperScreen() = default;

    // Maps the cover and keeps it directly below the windows of the lock whose form is
    // `lockWindow` (CoverSiblingOf).
    virtual void CoverBelowLock(std::uint32_t lockWindow) = 0;
    // Maps the cover and raises it above every window.
    virtual void CoverAll() = 0;
    virtual void Uncover() = 0;
    // Takes the keyboard and pointer (again); true when both are held.
    virtual bool HoldInput() = 0;
    // Lets them go; the server has done so when this returns.
    virtual void ReleaseInput() = 0;
};

// What the keeper does about the lock of the agent it runs. While the agent is locked its cover
// stands below the lock; the moment the agent's process ends, the keeper raises the cover, takes
// the keyboard and pointer and keeps them until the restarted agent's lock takes them over. It
// remembers that the session is locked: when the agent ended locked without its locked-session
// record (someone removed it), the keeper writes the record again, so the restarted agent
// locks, and says so in the daily log. An agent that never speaks is only restarted.
class LockKeeper {
public:
    static constexpr const char* kRecordRestoredLine =
        "The agent ended while locked and its locked-session record was gone: the keeper wrote it "
        "again, the agent locks at its restart";

    LockKeeper(KeeperScreen& screen, LockStateFile& record, EventLog& log)
        : screen_(screen), record_(record), log_(log) {}

    // A message of the running agent; the answer to send back, if any.
    std::optional<KeeperMessage> Heard(const KeeperMessage& message);
    // The agent's process has ended (its first sign).
    void AgentEnded();
    // Just before the agent is started again: the record of a locked session ended without it is
    // written again. Not at the end itself: the record's write (fsync) would come between the
    // keeper's first grab, which the dead agent's grabs may still refuse, and the next.
    void BeforeAgentStart();
    // True while the keeper wants the keyboard and pointer and does not hold both yet (the
    // ended agent's grabs may not be gone yet, another program may hold them): Reach again soon.
    bool Reaching() const { return wantsInput_ && !holdsInput_; }
    void Reach();
    bool Locked() const { return locked_; }

private:
    void LetGo();

    KeeperScreen& screen_;
    LockStateFile& record_;
    EventLog& log_;
    bool locked_ = false;
    bool wantsInput_ = false;
    bool holdsInput_ = false;
    bool recordDue_ = false;  // the agent ended locked: its record must be there at the next start
    LockedSessionRecord lastRecord_;
};

}  // namespace ostrel
