#include "gui/workstation/lock/process_cpu_load.h"

#include "core/workstation/lock/cpu_load.h"

namespace ostrel {

int ProcessCpuLoad(const MachineFigures& figures) {
    static CpuLoadMeter meter;
    return meter.Measure(figures.Processors());
}

}  // namespace ostrel
