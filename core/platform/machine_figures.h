#pragma once

#include <cstdint>
#include <string>

namespace ostrel {

// Memory in bytes. Swap stands in for the page file.
struct MemoryFigures {
    std::uint64_t totalPhysical = 0;
    // What programs can still have without swapping (MemAvailable).
    std::uint64_t freePhysical = 0;
    std::uint64_t totalSwap = 0;
    std::uint64_t freeSwap = 0;
};

// Processor time accumulated since start, summed over all processors, in any fixed unit.
struct ProcessorTimes {
    std::uint64_t idle = 0;
    std::uint64_t total = 0;
};

// The power status's battery figures; the same numbers a power status gives for "unknown" when
// there is no battery.
struct BatteryFigures {
    static constexpr int kUnknownPercent = 255;
    int percent = kUnknownPercent;
    // Seconds of charge left; -1 when unknown (on mains, no battery).
    std::int64_t secondsLeft = -1;
};

// Live figures of this machine the HTML tags and the status panel show. Each reads the system
// anew; none waits on the network.
class MachineFigures {
public:
    virtual ~MachineFigures() = default;
    virtual MemoryFigures Memory() const = 0;
    virtual ProcessorTimes Processors() const = 0;
    virtual BatteryFigures Battery() const = 0;
    // The processor's model name; empty when unknown.
    virtual std::string ProcessorName() const = 0;
    // The processor's nominal frequency in MHz; 0 when unknown.
    virtual int ProcessorMHz() const = 0;
    // The operating system's pretty name ("Debian GNU/Linux 12 (bookworm)").
    virtual std::string OsName() const = 0;
    // The kernel release ("6.1.0-18-amd64").
    virtual std::string KernelRelease() const = 0;
};

}  // namespace ostrel
