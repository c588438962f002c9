#pragma once

#include <functional>

#include "core/platform/power_events.h"

namespace ostrel {

// Power broadcasts the test sends with Send.
class FakePowerEvents : public PowerEvents {
public:
    void SetHandler(std::function<void(int event)> handler) override {
        handler_ = std::move(handler);
    }
    void Send(int event) const {
        if (handler_) handler_(event);
    }

private:
    std::function<void(int)> handler_;
};

}  // namespace ostrel
