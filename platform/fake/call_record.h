#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ostrel {

// The calls a recording fake received, as texts in order. Any thread.
class CallRecord {
public:
    void Add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace ostrel
