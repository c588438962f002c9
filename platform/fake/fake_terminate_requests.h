#pragma once

#include <functional>

#include "core/platform/terminate_requests.h"

namespace ostrel {

// No request ever comes: tests ask the tray controller to terminate directly.
class FakeTerminateRequests : public TerminateRequests {
public:
    void StartReceiving(std::function<void()>) override {}
};

}  // namespace ostrel
