#pragma once

#include <optional>
#include <string>

#include "core/platform/lock_keeper_link.h"

namespace ostrel {

// The agent's end of the channel its keeper made (kKeeperChannelVariable), a datagram socket.
// The process has one link at most; the lock's input grab asks it, once per process, to have
// the keeper let go of the keyboard and pointer it holds since the previous agent ended.
class LinuxLockKeeperLink : public LockKeeperLink {
public:
    // How long the lock waits for the keeper to let go before it grabs all the same.
    static constexpr int kHandOverWaitMs = 1000;

    // Without a descriptor the link says nothing.
    explicit LinuxLockKeeperLink(std::optional<int> channel);
    ~LinuxLockKeeperLink() override;
    LinuxLockKeeperLink(const LinuxLockKeeperLink&) = delete;
    LinuxLockKeeperLink& operator=(const LinuxLockKeeperLink&) = delete;

    void SessionLocked(std::uint32_t lockWindow) override;
    void SessionEnded() override;
    // Asks the process's keeper to let go of the devices and waits until it has (or for
    // kHandOverWaitMs); the first call of the process only.
    static void HandOverInput();

private:
    void Send(const std::string& text) const;
    void AskRelease();

    int channel_ = -1;
    bool handedOver_ = false;
};

}  // namespace ostrel
