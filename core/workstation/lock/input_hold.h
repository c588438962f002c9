#pragma once

#include <optional>
#include <string>

namespace ostrel {

// What the screen of a lock says while another program holds the keyboard.
inline constexpr const char* kForeignGrabWarning =
    "Another program holds the keyboard - do not type your password here";

// The outcome of one attempt to take a device.
enum class GrabResult { kHeld, kHeldByOther, kFailed };

// The lock's hold on the keyboard and pointer over its attempts to take them: whether the
// keyboard is the lock's, and the log lines, once when the hold is lost (naming why) and once
// when it is back.
class InputHold {
public:
    struct Change {
        std::optional<std::string> logLine;
        // Set when the keyboard became the lock's or stopped being it.
        std::optional<bool> keyboardHeld;
    };

    // The session starts with nothing held and nothing said.
    Change Update(GrabResult keyboard, GrabResult pointer);
    bool KeyboardHeld() const { return keyboardHeld_; }
    bool Held() const { return keyboardHeld_ && pointerHeld_; }

private:
    bool keyboardHeld_ = false;
    bool pointerHeld_ = false;
    bool lossReported_ = false;
    bool started_ = false;
};

}  // namespace ostrel
