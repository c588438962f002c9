/*
 * Checks the Linux parsers for meminfo, stat, cpuinfo and os-release style texts and for battery
 * supply values, using fixed strings, then reads the running machine through LinuxMachineFigures.
 * Each parse function takes a whole file text, so each case feeds a literal, and only the last
 * test touches the real system.
 */
#include "platform/linux/linux_machine_figures.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(LinuxMachineFigures, ReadsMemoryAndProcessorTimesFromProcTexts) {
    const MemoryFigures memory = ParseMemInfo(
        "MemTotal:        8000000 kB\nMemFree:          100000 kB\n"
        "MemAvailable:    2000000 kB\nSwapTotal:       1000000 kB\nSwapFree:         250000 kB\n");
    // kB values are multiplied by 1024: 8000000 kB gives 8,192,000,000 bytes.
    EXPECT_EQ(memory.totalPhysical, 8'192'000'000u);
    // freePhysical comes from MemAvailable when it is present, not MemFree: 2000000 × 1024 =
    // 2,048,000,000.
    EXPECT_EQ(memory.freePhysical, 2'048'000'000u);
    EXPECT_EQ(memory.totalSwap, 1'024'000'000u);
    EXPECT_EQ(memory.freeSwap, 256'000'000u);
    // An old kernel without MemAvailable: what is free.
    EXPECT_EQ(ParseMemInfo("MemTotal: 10 kB\nMemFree: 4 kB\n").freePhysical, 4096u);

    // user nice system idle iowait irq softirq steal guest guest_nice
    const ProcessorTimes times =
        ParseProcStat("cpu  100 20 30 400 50 6 7 8 90 10\ncpu0 1 2 3 4 5 6 7 8 9 10\n");
    // Idle counts idle plus iowait: 400 + 50 = 450.
    EXPECT_EQ(times.idle, 450u);
    // Total sums the first eight fields and leaves out guest and guest_nice:
    // 100+20+30+400+50+6+7+8 = 621; the per-core cpu0 line adds nothing.
    EXPECT_EQ(times.total, 621u);
    // Empty text gives a zero total.
    EXPECT_EQ(ParseProcStat("").total, 0u);
}

TEST(LinuxMachineFigures, ReadsNamesAndBattery) {
    const char* cpuinfo =
        "processor\t: 0\nmodel name\t: Test CPU @ 2.40GHz\ncpu MHz\t\t: 2394.456\n"
        "processor\t: 1\nmodel name\t: Test CPU @ 2.40GHz\n";
    EXPECT_EQ(ParseProcessorName(cpuinfo), "Test CPU @ 2.40GHz");
    // The MHz figure is truncated, not rounded: 2394.456 gives 2394, and text with no cpu MHz line
    // gives 0.
    EXPECT_EQ(ParseProcessorMHz(cpuinfo), 2394);
    EXPECT_EQ(ParseProcessorMHz(""), 0);
    EXPECT_EQ(
        ParseOsPrettyName("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
        "Debian GNU/Linux 12 (bookworm)");
    // Without PRETTY_NAME the name falls back to Linux.
    EXPECT_EQ(ParseOsPrettyName("NAME=x\n"), "Linux");

    struct Case {
        const char* capacity;
        const char* status;
        const char* energy;
        const char* power;
        int percent;
        std::int64_t seconds;
    };
    // When discharging, energy over power gives the hours left: 40000000 / 20000000 = 2 h = 7200
    // s. Charging or a zero rate gives -1, unreadable values give percent 255, and values parse
    // with or without a trailing newline.
    const Case cases[] = {
        {"80\n", "Discharging\n", "40000000\n", "20000000\n", 80, 7200},
        {"80\n", "Charging\n", "40000000\n", "20000000\n", 80, -1},
        {"55", "Discharging", "1", "0", 55, -1},  // no rate: unknown
        {"", "", "", "", 255, -1},                // unreadable
    };
    for (const Case& c : cases) {
        const BatteryFigures battery = BatteryFromSupply(c.capacity, c.status, c.energy, c.power);
        EXPECT_EQ(battery.percent, c.percent) << c.capacity << c.status;
        EXPECT_EQ(battery.secondsLeft, c.seconds) << c.capacity << c.status;
    }
}

// Reads the machine it runs on, so only non-zero and non-empty results are checked.
TEST(LinuxMachineFigures, ReadsThisMachine) {
    const LinuxMachineFigures figures;
    EXPECT_GT(figures.Memory().totalPhysical, 0u);
    EXPECT_GT(figures.Processors().total, 0u);
    EXPECT_FALSE(figures.KernelRelease().empty());
    EXPECT_FALSE(figures.OsName().empty());
}

}  // namespace
}  // namespace ostrel
