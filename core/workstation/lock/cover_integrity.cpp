/*
 * Turns one look at a cover window into a list of faults, names those faults, and keeps a
 * rate-limited loss log. CoverFaultsOf checks the facts in enum order. CoverLossLog::Update takes
 * the faults of a look, drops kCovered, sets Lost, and returns a line only at the start of a loss
 * episode.
 */
#include "core/workstation/lock/cover_integrity.h"

namespace ostrel {

std::vector<CoverFault> CoverFaultsOf(const CoverWindowFacts& facts, const ScreenRect& expected) {
    // A destroyed window's other facts are not examined.
    if (!facts.exists) return {CoverFault::kDestroyed};
    std::vector<CoverFault> faults;
    if (!facts.childOfRoot) faults.push_back(CoverFault::kReparented);
    if (!facts.viewable) faults.push_back(CoverFault::kUnmapped);
    if (facts.geometry != expected) faults.push_back(CoverFault::kMoved);
    if (facts.shaped) faults.push_back(CoverFault::kShaped);
    if (!facts.onTop) faults.push_back(CoverFault::kCovered);
    return faults;
}

const char* CoverFaultName(CoverFault fault) {
    switch (fault) {
        case CoverFault::kDestroyed:
            return "destroyed";
        case CoverFault::kReparented:
            return "reparented";
        case CoverFault::kUnmapped:
            return "unmapped";
        case CoverFault::kMoved:
            return "moved or resized";
        case CoverFault::kShaped:
            return "shaped";
        case CoverFault::kCovered:
            return "covered";
    }
    // Reached only for a value outside the enum.
    return "";
}

std::optional<std::string> CoverLossLog::Update(const std::vector<CoverFault>& faults,
                                                std::int64_t nowMs) {
    // Another window above the lock is the restacker's daily work, not a lost cover.
    std::string how;
    for (const CoverFault fault : faults) {
        // Duplicates are skipped by checking whether the name is already in the text, so faults
        // from several windows name each kind once.
        if (fault == CoverFault::kCovered || how.find(CoverFaultName(fault)) != std::string::npos) {
            continue;
        }
        if (!how.empty()) how += ", ";
        how += CoverFaultName(fault);
    }
    // Only faults other than kCovered count, so a look that finds the window merely covered leaves
    // Lost false.
    lost_ = !how.empty();
    // The episode ends once its latest lost look is kQuietMs or more old, and this check runs
    // before the lost check. Losses at 0, 3000 and 7000 give one line; losses at 0 and 5000 give
    // two.
    if (lastLostMs_ && nowMs - *lastLostMs_ >= kQuietMs) lastLostMs_.reset();
    if (!lost_) return std::nullopt;
    const bool episodeGoesOn = lastLostMs_.has_value();
    lastLostMs_ = nowMs;
    if (episodeGoesOn) return std::nullopt;
    return "Lock screen taken away by another program (" + how + "); put back";
}

}  // namespace ostrel
