/*
 * Derives what a row shows from a record: the unreachable flag wins, otherwise the state and the
 * lock button caption follow from whether the report's status equals kStatusLocked.
 */
#include "core/console/computer_state.h"

#include "core/protocol/remote_protocol.h"

namespace ostrel {

ComputerState StateOf(const TComputer& computer, bool unreachable) {
    if (unreachable) return ComputerState::kUnreachable;
    return computer.status == kStatusLocked ? ComputerState::kLocked : ComputerState::kUnlocked;
}

std::string_view StateWord(ComputerState state) {
    switch (state) {
        case ComputerState::kLocked:
            return kStatusLocked;
        case ComputerState::kUnreachable:
            return "Unreachable";
        case ComputerState::kUnlocked:
            // kUnlocked leaves the switch and shares the final return with any value outside the
            // three.
            break;
    }
    return kStatusUnlocked;
}

std::string_view LockButtonCaption(const TComputer& computer) {
    return computer.status == kStatusLocked ? "Unlock" : "Lock";
}

}  // namespace ostrel
