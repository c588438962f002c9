#include "core/workstation/lock/cpu_load.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

int CpuLoadMeter::Measure(const ProcessorTimes& now) {
    const bool firstSample = previous_.idle == 0 && previous_.total == 0;
    const ProcessorTimes before = previous_;
    previous_ = now;
    if (firstSample) return load_ = 0;
    // A counter that went back (a fake, a reset) counts as no time passed.
    if (now.total <= before.total) return load_;
    const double idle = now.idle >= before.idle ? static_cast<double>(now.idle - before.idle) : 0;
    const double total = static_cast<double>(now.total - before.total);
    const double load = std::nearbyint(100.0 - idle / total * 100.0 + 0.5);
    return load_ = static_cast<int>(std::clamp(load, 0.0, 100.0));
}

}  // namespace ostrel
