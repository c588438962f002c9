/*
 * Runs the search once, on a detached thread, and stores its result in a shared slot. Get reads
 * that slot under its mutex and gives the fallback until the result is there.
 */
#include "core/common/background_text.h"

#include <thread>

namespace ostrel {

BackgroundText::BackgroundText(std::function<std::string()> find, std::string fallback)
    : find_(std::move(find)), fallback_(std::move(fallback)) {}

void BackgroundText::Start() {
    std::call_once(started_, [this] {
        // Captures copies of find_ and slot_, not this.
        std::thread([find = find_, slot = slot_] {
            std::string value = find();
            const std::lock_guard<std::mutex> lock(slot->mutex);
            slot->value = std::move(value);
        }).detach();
    });
}

std::string BackgroundText::Get() {
    Start();
    const std::lock_guard<std::mutex> lock(slot_->mutex);
    return slot_->value.value_or(fallback_);
}

}  // namespace ostrel
