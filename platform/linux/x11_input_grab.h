#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>

#include "core/workstation/lock/input_hold.h"

namespace ostrel {

// The keyboard and pointer held for the lock, so that no key or click reaches another program.
// The grabs belong to the root window: they hold before any lock window is mapped and stay while
// another program unmaps one; with owner events on, the lock's own windows get their input as
// usual. The focus events a grab of the root causes are kept from the toolkit: the focus has not
// moved, and the toolkit would otherwise take the lock as inactive and close its open menu. On a
// platform other than X11 there is nothing to hold and both count as held.
class X11InputGrab : public QAbstractNativeEventFilter {
public:
    struct Results {
        GrabResult keyboard;
        GrabResult pointer;
    };

    ~X11InputGrab() override { Release(); }

    // Grabs both devices (again, when held already; a process's early cover hands its grabs over).
    Results Grab();
    void Release();
    // The lock window that takes the keys while the focus is on none of the lock's windows (just
    // after the cover is mapped, before the window has the focus); XCB_NONE for none.
    void SetKeyWindow(std::uint32_t window) { keyWindow_ = window; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool grabbed_ = false;
    std::uint16_t grabSequence_ = 0;  // of the latest keyboard grab or release
    std::uint32_t root_ = 0;
    std::uint32_t keyWindow_ = 0;
};

}  // namespace ostrel
