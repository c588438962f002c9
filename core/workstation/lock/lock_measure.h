#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace ostrel {

// What a lock measure did on the desktop: it took effect, or it did not and why.
class MeasureOutcome {
public:
    static MeasureOutcome Done() { return MeasureOutcome(true, {}); }
    static MeasureOutcome NotDone(std::string reason) {
        return MeasureOutcome(false, std::move(reason));
    }

    bool TookEffect() const { return done_; }
    const std::string& Reason() const { return reason_; }

private:
    MeasureOutcome(bool done, std::string reason) : done_(done), reason_(std::move(reason)) {}

    bool done_;
    std::string reason_;
};

// The names of the lock's measures as the log and the console report them.
inline constexpr std::string_view kNetworkSuspended = "Network access suspended";
inline constexpr std::string_view kNetworkResumed = "Network access resumed";
inline constexpr std::string_view kTaskbarHidden = "Taskbar hidden";
inline constexpr std::string_view kTaskbarShown = "Taskbar shown";
inline constexpr std::string_view kAutoRunSet = "New AutoRun parameters set";
inline constexpr std::string_view kAutoRunRestored = "AutoRun setting restored";
inline constexpr std::string_view kShutdownBlocked = "Shut-down and power keys blocked";
inline constexpr std::string_view kWorkstationLocked = "Desktop session locked";

// "Network access suspended could not be done: NetworkManager is not running".
std::string MeasureNotDoneText(std::string_view measure, std::string_view reason);

}  // namespace ostrel
