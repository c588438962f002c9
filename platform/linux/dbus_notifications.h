#pragma once

#include <cstdint>
#include <string>

#include "core/platform/desktop_notifications.h"

namespace ostrel {

// Notifications through the desktop's notification service on the session bus
// (org.freedesktop.Notifications).
class DbusNotifications : public DesktopNotifications {
public:
    explicit DbusNotifications(std::string appName) : appName_(std::move(appName)) {}

    bool Show(const std::string& title, const std::string& text, bool information,
              int timeoutMs) override;
    void Withdraw() override;

private:
    std::string appName_;
    std::uint32_t notificationId_ = 0;
};

}  // namespace ostrel
