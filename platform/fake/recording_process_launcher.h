#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/process_launcher.h"

namespace ostrel {

// A child that runs until it is stopped or a test ends it.
struct FakeChild {
    std::string program;
    std::vector<std::string> arguments;
    bool running = true;
    bool stopped = false;
};

// Remembers every start instead of starting anything; a program given a failure number fails
// with it, every other program starts.
class RecordingProcessLauncher : public ProcessLauncher {
public:
    struct Call {
        std::string program;
        std::vector<std::string> arguments;
        friend bool operator==(const Call&, const Call&) = default;
    };

    int Start(const std::string& program, const std::vector<std::string>& arguments) override {
        calls.push_back({program, arguments});
        const auto failure = failures.find(program);
        return failure == failures.end() ? kLaunchStarted : failure->second;
    }

    std::unique_ptr<ChildProcess> StartChild(const std::string& program,
                                             const std::vector<std::string>& arguments) override {
        if (failures.contains(program)) return nullptr;
        auto child = std::make_shared<FakeChild>(FakeChild{program, arguments});
        children.push_back(child);
        return std::make_unique<Child>(child);
    }

    std::map<std::string, int> failures;
    std::vector<Call> calls;
    // Every child started, in order; they stay here after their owner has let them go.
    std::vector<std::shared_ptr<FakeChild>> children;

private:
    class Child : public ChildProcess {
    public:
        explicit Child(std::shared_ptr<FakeChild> state) : state_(std::move(state)) {}
        ~Child() override { Stop(); }
        bool Running() override { return state_->running; }
        void Stop() override {
            if (!state_->running) return;
            state_->running = false;
            state_->stopped = true;
        }

    private:
        std::shared_ptr<FakeChild> state_;
    };
};

}  // namespace ostrel
