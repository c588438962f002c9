#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ostrel {

// A text found on a thread of its own, for facts whose search may hang (name lookups). Reads
// never wait: they give the fallback until the text has been found. The thread is detached and
// shares only its result slot, so a search that hangs holds up neither the owner's end nor the
// process's. Safe to use from several threads.
class BackgroundText {
public:
    BackgroundText(std::function<std::string()> find, std::string fallback);

    // Starts the search; once only, later calls do nothing.
    void Start();
    // The text once found, else the fallback. Starts the search when it has not started.
    std::string Get();

private:
    struct Slot {
        std::mutex mutex;
        std::optional<std::string> value;
    };

    const std::function<std::string()> find_;
    const std::string fallback_;
    const std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
    std::once_flag started_;
};

}  // namespace ostrel
