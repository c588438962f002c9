/*
 * Estimates the time left from the average time per item so far, and formats one progress line
 * from ProgressFigures.
 */
#include "core/console/progress_line.h"

namespace ostrel {

std::optional<std::int64_t> EstimatedMsLeft(std::uint64_t done, std::uint64_t total,
                                            std::int64_t elapsedMs) {
    // A done of 0 would divide by zero, and a done above total would wrap the unsigned total -
    // done.
    if (done == 0 || done > total || elapsedMs < 0) return std::nullopt;
    const long double perItem = static_cast<long double>(elapsedMs) / done;
    // Example: 1200 of 65536 done in 2000 ms gives 2000 / 1200 * 64336, about 107226 ms after
    // truncation.
    return static_cast<std::int64_t>(perItem * static_cast<long double>(total - done));
}

std::string ProgressLine(const ProgressFigures& figures) {
    std::string line(figures.activity);
    if (figures.total > 0) {
        line += ' ' + std::to_string(figures.done) + '/' + std::to_string(figures.total);
    }
    line += ", " + std::to_string(figures.found) + " found";
    // With the example above, (107226 + 999) / 1000 shows as 108 s.
    if (figures.msLeft) {
        // Whole seconds, rounded up: "0 s left" only when nothing is left.
        line += ", " + std::to_string((*figures.msLeft + 999) / 1000) + " s left";
    }
    return line;
}

}  // namespace ostrel
