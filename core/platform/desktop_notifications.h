#pragma once

#include <string>

namespace ostrel {

// The desktop's notification service, whose notifications can be taken back.
class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;

    // Shows a notification; false when the desktop has no such service or refused it.
    virtual bool Show(const std::string& title, const std::string& text, bool information,
                      int timeoutMs) = 0;
    // Takes the notification shown last back, when there is one.
    virtual void Withdraw() = 0;
};

}  // namespace ostrel
