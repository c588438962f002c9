#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/workstation/remote/workstation_machine.h"
#include "platform/fake/call_record.h"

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

    std::vector<std::string> Calls() const { return record_.Calls(); }

    std::atomic<std::uint32_t> idleMs{0};
    std::atomic<bool> scriptStarts{true};
    std::atomic<bool> shutdownAccepted{true};

private:
    void Record(std::string call) { record_.Add(std::move(call)); }

    CallRecord record_;
};

}  // namespace ostrel
