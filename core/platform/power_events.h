#pragma once

#include <functional>

namespace ostrel {

// Power broadcasts of the computer: suspend, resume and a battery that turns low, numbered as in
// sleep_events.h.
class PowerEvents {
public:
    virtual ~PowerEvents() = default;
    virtual void SetHandler(std::function<void(int event)> handler) = 0;
};

}  // namespace ostrel
