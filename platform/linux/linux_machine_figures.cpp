/*
 * Reads memory, processor, battery, system-name and kernel figures from /proc, /sys and /etc, with
 * small free parsers that work on plain text. Each class method reads one file and hands its text
 * to the matching parser. A file that cannot be opened reads as empty text, and the parser then
 * gives zero, empty or its stated default.
 */
#include "platform/linux/linux_machine_figures.h"

#include <sys/utsname.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

// /proc/meminfo counts in kB units of 1024 bytes, so "MemTotal: 16384 kB" becomes 16384 * 1024 =
// 16777216 bytes.
constexpr std::uint64_t kKibibyte = 1024;

// A missing or unreadable file gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Strips blanks, line ends and double quotes at both ends, so os-release values lose their quotes:
// ` "abc"\n` gives `abc`. Text made only of these characters gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n\"");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n\"");
    return text.substr(first, last - first + 1);
}

// from_chars reads the leading number and ignores what follows, so "3400.000" read as int gives
// 3400. Text that does not start with a number gives the fallback.
template <typename Number>
Number NumberOf(std::string_view text, Number fallback = 0) {
    text = Trimmed(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : fallback;
}

// The value of the first "key<separator>value" line, trimmed; nothing when there is none.
std::optional<std::string> LineValue(std::string_view text, std::string_view key, char separator) {
    // Only the first separator splits a line, so "a=b=c" has key "a" and value "b=c".
    for (const std::string& line : TextLines(text)) {
        const std::string_view view = line;
        const std::size_t at = view.find(separator);
        if (at != std::string_view::npos && Trimmed(view.substr(0, at)) == key) {
            return std::string(Trimmed(view.substr(at + 1)));
        }
    }
    return std::nullopt;
}

// A value reads like "8048576 kB"; the part before the first blank is the number. A missing key
// gives 0.
std::uint64_t KibibytesOf(std::string_view meminfo, std::string_view key) {
    const auto value = LineValue(meminfo, key, ':');
    return value ? NumberOf<std::uint64_t>(std::string_view(*value).substr(0, value->find(' '))) *
                       kKibibyte
                 : 0;
}

}  // namespace

MemoryFigures ParseMemInfo(std::string_view text) {
    MemoryFigures figures;
    figures.totalPhysical = KibibytesOf(text, "MemTotal");
    // MemAvailable's presence is tested on its own because KibibytesOf gives 0 both for a missing
    // key and a real zero. A present "MemAvailable: 0 kB" is therefore kept, not replaced by
    // MemFree.
    figures.freePhysical = LineValue(text, "MemAvailable", ':') ? KibibytesOf(text, "MemAvailable")
                                                                : KibibytesOf(text, "MemFree");
    figures.totalSwap = KibibytesOf(text, "SwapTotal");
    figures.freeSwap = KibibytesOf(text, "SwapFree");
    return figures;
}

ProcessorTimes ParseProcStat(std::string_view text) {
    ProcessorTimes times;
    for (const std::string& line : TextLines(text)) {
        // The trailing blank picks the machine-wide line; the per-processor lines "cpu0", "cpu1"
        // and so on are skipped.
        if (!line.starts_with("cpu ")) continue;
        std::istringstream fields(line.substr(4));
        // user nice system idle iowait irq softirq steal (guest and guest_nice follow)
        std::uint64_t value = 0;
        // Adds up at most eight fields and stops early at a missing or non-numeric field.
        // Zero-based fields 3 and 4 (idle, iowait) also go to idle: "cpu 10 0 5 80 5 0 0 0" gives
        // total 100, idle 85.
        for (int field = 0; field < 8 && fields >> value; ++field) {
            times.total += value;
            if (field == 3 || field == 4) times.idle += value;
        }
        // Only the first aggregate line is read.
        break;
    }
    return times;
}

std::string ParseProcessorName(std::string_view cpuinfo) {
    return LineValue(cpuinfo, "model name", ':').value_or("");
}

int ParseProcessorMHz(std::string_view cpuinfo) {
    const auto value = LineValue(cpuinfo, "cpu MHz", ':');
    // The text "2400.000" is parsed as a double and cut to 2400.
    return value ? static_cast<int>(NumberOf<double>(*value)) : 0;
}

std::string ParseOsPrettyName(std::string_view osRelease) {
    const auto value = LineValue(osRelease, "PRETTY_NAME", '=');
    // A PRETTY_NAME that is present but empty also gives "Linux".
    return value && !value->empty() ? *value : "Linux";
}

BatteryFigures BatteryFromSupply(std::string_view capacity, std::string_view status,
                                 std::string_view energyNow, std::string_view powerNow) {
    BatteryFigures figures;
    // A capacity that does not parse leaves kUnknownPercent.
    figures.percent = NumberOf<int>(capacity, BatteryFigures::kUnknownPercent);
    const double energy = NumberOf<double>(energyNow);
    const double power = NumberOf<double>(powerNow);
    // Both figures must be positive, so there is no division by zero. energy / power is in hours:
    // 30000000 / 10000000 = 3 hours, which is 10800 seconds.
    if (Trimmed(status) == "Discharging" && energy > 0 && power > 0) {
        figures.secondsLeft = static_cast<std::int64_t>(energy / power * 3600);
    }
    return figures;
}

MemoryFigures LinuxMachineFigures::Memory() const {
    return ParseMemInfo(ReadText("/proc/meminfo"));
}

ProcessorTimes LinuxMachineFigures::Processors() const {
    return ParseProcStat(ReadText("/proc/stat"));
}

BatteryFigures LinuxMachineFigures::Battery() const {
    std::error_code error;
    // The error_code form means a missing folder gives no entries instead of throwing; no battery
    // gives default figures.
    for (const auto& entry :
         std::filesystem::directory_iterator("/sys/class/power_supply", error)) {
        const std::filesystem::path& supply = entry.path();
        // Mains and other non-battery supplies are skipped. Only the first battery found is
        // reported.
        if (Trimmed(ReadText(supply / "type")) != "Battery") continue;
        // Batteries that report charge (charge_now, current_now) instead of energy get the
        // matching pair. The ratio is still in hours.
        const bool hasEnergy = std::filesystem::exists(supply / "energy_now", error);
        return BatteryFromSupply(ReadText(supply / "capacity"), ReadText(supply / "status"),
                                 ReadText(supply / (hasEnergy ? "energy_now" : "charge_now")),
                                 ReadText(supply / (hasEnergy ? "power_now" : "current_now")));
    }
    return {};
}

std::string LinuxMachineFigures::ProcessorName() const {
    return ParseProcessorName(ReadText("/proc/cpuinfo"));
}

int LinuxMachineFigures::ProcessorMHz() const {
    constexpr int kKilohertzPerMegahertz = 1000;
    // cpufreq gives kHz, so 2400000 becomes 2400 MHz. A missing file parses as 0 and falls back to
    // /proc/cpuinfo.
    const int baseKHz =
        NumberOf<int>(ReadText("/sys/devices/system/cpu/cpu0/cpufreq/base_frequency"));
    if (baseKHz > 0) return baseKHz / kKilohertzPerMegahertz;
    return ParseProcessorMHz(ReadText("/proc/cpuinfo"));
}

std::string LinuxMachineFigures::OsName() const {
    return ParseOsPrettyName(ReadText("/etc/os-release"));
}

std::string LinuxMachineFigures::KernelRelease() const {
    utsname names{};
    // A failing uname gives an empty release.
    return uname(&names) == 0 ? names.release : "";
}

}  // namespace ostrel
