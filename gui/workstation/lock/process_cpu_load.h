#pragma once

#include "core/platform/machine_figures.h"

namespace ostrel {

// The processors' load since the sample before, in whole percent; the samples are the agent's
// own, whoever takes them (the tray's start takes the first, the lock's status and page the
// others). The first gives 0. GUI thread.
int ProcessCpuLoad(const MachineFigures& figures);

}  // namespace ostrel
