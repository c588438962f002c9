#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/workstation/remote/workstation_machine.h"

namespace ostrel {

// A computer whose idle time the test sets; the scripts and shut-downs asked for are recorded as
// texts. Any thread.
class RecordingWorkstationMachine : public WorkstationMachine {
public:
    std::uint32_t SystemIdleMs() const override { return idleMs; }
    bool RunUpdateScript(const std::string& path, bool hidden) override {
        Record("RunUpdateScript " + path + (hidden ? " hidden" : " shown"));
        return scriptStarts;
    }
    bool ShutdownComputer(const ShutdownRequest& request) override {
        Record("ShutdownComputer " + std::to_string(static_cast<int>(request.action)));
        return shutdownAccepted;
    }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    std::atomic<std::uint32_t> idleMs{0};
    std::atomic<bool> scriptStarts{true};
    std::atomic<bool> shutdownAccepted{true};

private:
    void Record(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace ostrel
