/*
 * Holds the agent's end of the keeper's seqpacket socket and sends lock, end and release notices
 * over it without blocking. A file-scope pointer names the one live link so that the static
 * HandOverInput can reach it. AskRelease then waits up to kHandOverWaitMs for the keeper's
 * released reply.
 */
#include "platform/linux/linux_lock_keeper_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "core/workstation/keeper/keeper_wire.h"

namespace ostrel {

namespace {

LinuxLockKeeperLink* liveLink = nullptr;

}  // namespace

LinuxLockKeeperLink::LinuxLockKeeperLink(std::optional<int> channel) {
    // The descriptor is marked close-on-exec before anything else, so a child started later does
    // not inherit the keeper's channel; if that fails the link stays silent.
    if (!channel || fcntl(*channel, F_SETFD, FD_CLOEXEC) != 0) return;
    // Only a socket of the keeper's kind: a stale number in the environment names something else.
    int type = 0;
    socklen_t length = sizeof type;
    if (getsockopt(*channel, SOL_SOCKET, SO_TYPE, &type, &length) != 0 ||
        type != SOCK_SEQPACKET) {
        return;
    }
    channel_ = *channel;
    liveLink = this;
}

LinuxLockKeeperLink::~LinuxLockKeeperLink() {
    if (liveLink == this) liveLink = nullptr;
    if (channel_ >= 0) close(channel_);
}

void LinuxLockKeeperLink::Send(const std::string& text) const {
    // MSG_DONTWAIT drops a message when the socket buffer is full instead of stalling the lock.
    // Send errors are ignored.
    if (channel_ >= 0) send(channel_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

void LinuxLockKeeperLink::SessionLocked(std::uint32_t lockWindow) {
    Send(KeeperMessageText({KeeperMessage::Kind::kLocked, lockWindow}));
}

void LinuxLockKeeperLink::SessionEnded() {
    Send(KeeperMessageText({KeeperMessage::Kind::kEnded}));
}

void LinuxLockKeeperLink::HandOverInput() {
    if (liveLink != nullptr) liveLink->AskRelease();
}

void LinuxLockKeeperLink::AskRelease() {
    if (handedOver_ || channel_ < 0) return;
    // Set before sending, so a wait that times out or fails is still never repeated in this
    // process.
    handedOver_ = true;
    Send(KeeperMessageText({KeeperMessage::Kind::kRelease}));
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kHandOverWaitMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd wait{channel_, POLLIN, 0};
        // A poll that times out or is interrupted loops back, and the remaining time then decides
        // whether to stop waiting.
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[64];
        const ssize_t got = recv(channel_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0) return;  // the keeper is gone: nothing holds the devices for it
        const auto answer =
            KeeperMessageOf(std::string_view(buffer, static_cast<std::size_t>(got)));
        if (answer && answer->kind == KeeperMessage::Kind::kReleased) return;
    }
}

}  // namespace ostrel
