#pragma once

#include <string>
#include <vector>

#include "core/platform/desktop_notifications.h"

namespace ostrel {

// Records the notifications asked for: "Show <title>|<text>" and "Withdraw". Without a service
// (the default) Show gives false, as on a desktop that offers none.
class RecordingNotifications : public DesktopNotifications {
public:
    bool Show(const std::string& title, const std::string& text, bool, int) override {
        calls.push_back("Show " + title + "|" + text);
        return serviceUp;
    }
    void Withdraw() override { calls.push_back("Withdraw"); }

    std::vector<std::string> calls;
    bool serviceUp = false;
};

}  // namespace ostrel
