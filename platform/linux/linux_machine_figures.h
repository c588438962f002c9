#pragma once

#include <string>
#include <string_view>

#include "core/platform/machine_figures.h"

namespace ostrel {

// /proc/meminfo: MemTotal, MemAvailable (MemFree on kernels without it), SwapTotal, SwapFree.
MemoryFigures ParseMemInfo(std::string_view text);
// The "cpu" line of /proc/stat: idle and iowait as idle; user to steal as the total (guest time
// is inside user and nice already).
ProcessorTimes ParseProcStat(std::string_view text);
// The first "model name" of /proc/cpuinfo.
std::string ParseProcessorName(std::string_view cpuinfo);
// The first "cpu MHz" of /proc/cpuinfo, whole; 0 when there is none. (Read where the processor
// has no cpufreq base frequency to report.)
int ParseProcessorMHz(std::string_view cpuinfo);
// PRETTY_NAME of /etc/os-release, unquoted; "Linux" when it has none.
std::string ParseOsPrettyName(std::string_view osRelease);
// A battery of /sys/class/power_supply: its capacity and, while discharging, the time its
// energy (or charge) lasts at the present rate. Unknown figures stay at BatteryFigures' defaults.
BatteryFigures BatteryFromSupply(std::string_view capacity, std::string_view status,
                                 std::string_view energyNow, std::string_view powerNow);

// The figures read from /proc, /sys and /etc.
class LinuxMachineFigures : public MachineFigures {
public:
    MemoryFigures Memory() const override;
    ProcessorTimes Processors() const override;
    BatteryFigures Battery() const override;
    std::string ProcessorName() const override;
    int ProcessorMHz() const override;
    std::string OsName() const override;
    std::string KernelRelease() const override;
};

}  // namespace ostrel
