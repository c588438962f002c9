/*
 * Hands one remote message from one thread to another under a mutex; a Set before the Take
 * replaces the untaken message.
 */
#include "core/workstation/messages/pending_remote_message.h"

#include <utility>

namespace ostrel {

void PendingRemoteMessage::Set(RemoteMessageTexts message) {
    std::lock_guard lock(mutex_);
    message_ = std::move(message);
}

std::optional<RemoteMessageTexts> PendingRemoteMessage::Take() {
    std::lock_guard lock(mutex_);
    // Take leaves the slot empty, so each message is handed out once and a second Take gives
    // nothing.
    return std::exchange(message_, std::nullopt);
}

}  // namespace ostrel
