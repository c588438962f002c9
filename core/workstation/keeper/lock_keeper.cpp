/*
 * Carries out LockKeeper's part: Heard follows the agent's messages, AgentEnded and
 * BeforeAgentStart come around each restart, and Reach and LetGo handle the keyboard and pointer.
 * Only AgentEnded makes the keeper want the input; any message that reaches LetGo drops it.
 */
#include "core/workstation/keeper/lock_keeper.h"

namespace ostrel {

std::optional<KeeperMessage> LockKeeper::Heard(const KeeperMessage& message) {
    switch (message.kind) {
        case KeeperMessage::Kind::kLocked:
            locked_ = true;
            // The record is copied while the lock is up so it can be written back later; an
            // unreadable record keeps the copy taken before.
            if (const auto record = record_.Read()) lastRecord_ = *record;
            // A restarted agent that locks says so here, and the keeper lets go at once so the new
            // lock can take the devices.
            LetGo();
            screen_.CoverBelowLock(message.window);
            return std::nullopt;
        case KeeperMessage::Kind::kEnded:
            locked_ = false;
            lastRecord_ = {};
            LetGo();
            screen_.Uncover();
            return std::nullopt;
        case KeeperMessage::Kind::kRelease:
            LetGo();
            // The reply comes only after ReleaseInput has returned, so the agent may grab as soon
            // as it hears it.
            return KeeperMessage{KeeperMessage::Kind::kReleased};
        case KeeperMessage::Kind::kReleased:
            break;
    }
    return std::nullopt;
}

void LockKeeper::AgentEnded() {
    // An agent that ended unlocked is only restarted: no cover, grab or record.
    if (!locked_) return;
    screen_.CoverAll();
    wantsInput_ = true;
    Reach();
    recordDue_ = true;
}

void LockKeeper::BeforeAgentStart() {
    if (!recordDue_) return;
    recordDue_ = false;
    // A record still there is neither written nor logged.
    if (record_.Read()) return;
    record_.Write(lastRecord_);
    log_.WriteLog(kRecordRestoredLine);
}

void LockKeeper::Reach() {
    if (!wantsInput_) return;
    holdsInput_ = screen_.HoldInput();
}

void LockKeeper::LetGo() {
    if (!wantsInput_) return;
    wantsInput_ = false;
    holdsInput_ = false;
    screen_.ReleaseInput();
}

}  // namespace ostrel
