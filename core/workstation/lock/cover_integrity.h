#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/workstation/lock/screen_cover.h"

namespace ostrel {

// One window of the lock's cover (the lock form or a blackout form) and where it belongs.
struct CoverWindow {
    std::uint64_t id = 0;
    ScreenRect rect;
};

// What a look at one cover window found.
struct CoverWindowFacts {
    bool exists = true;
    bool viewable = true;
    bool childOfRoot = true;
    ScreenRect geometry;
    bool shaped = false;  // a bounding or input shape other than the whole window
    bool onTop = true;    // no other program's window above it
};

// The ways another program can take a cover window away, in the order they are repaired.
enum class CoverFault { kDestroyed, kReparented, kUnmapped, kMoved, kShaped, kCovered };

// What is wrong with the window; empty while it stands. A destroyed window has nothing else.
std::vector<CoverFault> CoverFaultsOf(const CoverWindowFacts& facts, const ScreenRect& expected);

// "unmapped", "destroyed", ...: how the cover was lost, for the log.
const char* CoverFaultName(CoverFault fault);

// Whether the cover stands, from the faults of each look at all its windows, and its log: one
// line when it is first lost, naming how; nothing more until it has stood for kQuietMs, so a
// program that attacks it in a loop gives one line, not one per attack.
class CoverLossLog {
public:
    static constexpr std::int64_t kQuietMs = 5000;

    // The line to log, if any, for the faults the look at `nowMs` found.
    std::optional<std::string> Update(const std::vector<CoverFault>& faults, std::int64_t nowMs);
    // Taken away at the latest look (another window above it is the restacker's concern).
    bool Lost() const { return lost_; }

private:
    bool lost_ = false;
    std::optional<std::int64_t> lastLostMs_;  // the episode's latest look that found it lost
};

}  // namespace ostrel
