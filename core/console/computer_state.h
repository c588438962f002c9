#pragma once

#include <string_view>

#include "core/console/computer_list.h"

namespace ostrel {

// What a row shows at a glance.
enum class ComputerState { kUnlocked, kLocked, kUnreachable };

// Unreachable while its last status query brought no report; otherwise locked exactly when its
// report said "Locked".
ComputerState StateOf(const TComputer& computer, bool unreachable);

// "Unlocked", "Locked", "Unreachable".
std::string_view StateWord(ComputerState state);

// The caption of the lock button for a row: "Unlock" for a locked one, else "Lock".
std::string_view LockButtonCaption(const TComputer& computer);

}  // namespace ostrel
