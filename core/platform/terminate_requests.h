#pragma once

#include <functional>

namespace ostrel {

// Requests from outside to end the program (SIGTERM on Linux).
class TerminateRequests {
public:
    virtual ~TerminateRequests() = default;
    // Once the application's event loop exists: from then on each request calls `handler` on the
    // calling thread instead of ending the process at once.
    virtual void StartReceiving(std::function<void()> handler) = 0;
};

}  // namespace ostrel
