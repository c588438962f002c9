/*
 * Reads the wall clock as local calendar fields with milliseconds, plus a millisecond tick counted
 * from boot.
 */
#include "platform/linux/linux_clock.h"

#include <time.h>

namespace ostrel {

LocalDateTime LinuxClock::Now() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            local.tm_sec,
            static_cast<int>(now.tv_nsec / 1000000)};
}

std::int64_t LinuxClock::TickMs() const {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    // CLOCK_BOOTTIME keeps counting through suspend. For example, 12 s and 345678901 ns give
    // 12345.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace ostrel
