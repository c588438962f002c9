#pragma once

#include "core/platform/machine_figures.h"

namespace ostrel {

// Processor load in whole percent between two samples of the processors' idle and total time:
// 100 - (idle share x 100) + 0.5, rounded to the nearest whole number, halves to even, kept
// within 0..100. The first measurement gives 0; a measurement without time passed keeps the
// previous load.
class CpuLoadMeter {
public:
    int Measure(const ProcessorTimes& now);

private:
    ProcessorTimes previous_;
    int load_ = 0;
};

}  // namespace ostrel
