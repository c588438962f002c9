/*
 * Machine readings that a test overwrites field by field: memory, processor, battery and system
 * names. Each override returns its field by value, so a later change to the field does not alter
 * what an earlier call gave.
 */
#pragma once

#include "core/platform/machine_figures.h"

namespace ostrel {

// Figures a test chooses; every field is public.
class FakeMachineFigures : public MachineFigures {
public:
    MemoryFigures memory{8'000'000'000, 2'000'000'000, 1'000'000'000, 750'000'000};
    ProcessorTimes processors;
    BatteryFigures battery;
    std::string processorName = "Test CPU @ 2.40GHz";
    int processorMHz = 2400;
    std::string osName = "Debian GNU/Linux 12 (bookworm)";
    std::string kernelRelease = "6.1.0-test";

    MemoryFigures Memory() const override { return memory; }
    ProcessorTimes Processors() const override { return processors; }
    BatteryFigures Battery() const override { return battery; }
    std::string ProcessorName() const override { return processorName; }
    int ProcessorMHz() const override { return processorMHz; }
    std::string OsName() const override { return osName; }
    std::string KernelRelease() const override { return kernelRelease; }
};

}  // namespace ostrel
