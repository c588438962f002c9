#pragma once

namespace ostrel {

// A program this process started and owns: whether it still runs is a question about it alone,
// and it can be ended. Destroying it ends the program.
class ChildProcess {
public:
    virtual ~ChildProcess() = default;
    // False once the program has ended, by itself or by Stop.
    virtual bool Running() = 0;
    // Ends the program and waits for it; nothing when it has ended already.
    virtual void Stop() = 0;
};

}  // namespace ostrel
