/*
 * Follows the lock's hold on keyboard and pointer across grab attempts. It reports keyboard
 * changes to the caller and logs one line when the hold is lost and one when it is back.
 */
#include "core/workstation/lock/input_hold.h"

namespace ostrel {

namespace {

std::string LossLine(GrabResult keyboard, GrabResult pointer) {
    // A keyboard taken by another program is named before the pointer; the generic retry line is
    // used only when neither failure is a foreign hold.
    if (keyboard == GrabResult::kHeldByOther) {
        return "Another program holds the keyboard; the lock takes it once it is let go";
    }
    if (pointer == GrabResult::kHeldByOther) {
        return "Another program holds the mouse; the lock takes it once it is let go";
    }
    return "Keyboard and mouse are not held by the lock; retrying";
}

}  // namespace

InputHold::Change InputHold::Update(GrabResult keyboard, GrabResult pointer) {
    Change change;
    const bool keyboardHeld = keyboard == GrabResult::kHeld;
    // The first update always reports the keyboard state, even false, so the caller starts from a
    // known value; later updates report it only when it changes.
    if (!started_ || keyboardHeld != keyboardHeld_) change.keyboardHeld = keyboardHeld;
    started_ = true;
    keyboardHeld_ = keyboardHeld;
    pointerHeld_ = pointer == GrabResult::kHeld;
    // lossReported_ makes the loss line appear once per loss and the recovery line once after it;
    // a first update with both devices held logs nothing.
    if (!Held() && !lossReported_) {
        change.logLine = LossLine(keyboard, pointer);
        lossReported_ = true;
    } else if (Held() && lossReported_) {
        change.logLine = "Keyboard and mouse are held by the lock";
        lossReported_ = false;
    }
    return change;
}

}  // namespace ostrel
