#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "core/platform/child_process.h"

namespace ostrel {

// A program forked and run by this process. It gets SIGTERM when this process dies, so a killed
// agent leaves no screen saver drawing behind.
class LinuxChildProcess : public ChildProcess {
public:
    // Nothing when the file is missing or not executable, or the fork fails.
    static std::unique_ptr<LinuxChildProcess> Start(const std::string& program,
                                                    const std::vector<std::string>& arguments);
    ~LinuxChildProcess() override;

    bool Running() override;
    void Stop() override;

private:
    explicit LinuxChildProcess(pid_t pid) : pid_(pid) {}
    // Collects the program's exit status if it has ended; true when it has.
    bool Reap(int options);

    pid_t pid_;
    bool ended_ = false;
};

}  // namespace ostrel
