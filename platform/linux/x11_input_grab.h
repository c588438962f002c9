#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <vector>

#include "core/workstation/lock/input_hold.h"

namespace ostrel {

// The keyboard and pointer held for the lock, so that no key or click reaches another program.
// The grabs belong to the root window: they hold before any lock window is mapped and stay while
// another program unmaps one; with owner events on, the lock's own windows get their input as
// usual. The keyboard is grabbed through XInput2 and the pointer through the core protocol: the
// toolkit's pop-up menus grab the keyboard through the core protocol and the pointer through
// XInput2, and the server neither lets a grab of the other kind replace the lock's nor lets its
// ungrab release them, so a menu opening and closing on the lock never frees either device. A
// key the grab reports to the root (the focus is on no window of the lock's, say another program
// took it) goes to the lock window rather than being lost. The focus events a grab of the root
// causes are kept from the toolkit: the focus has not moved, and the toolkit would otherwise take
// the lock as inactive and close its open menu. On a platform other than X11 there is nothing to
// hold and both count as held.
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
    // The lock window that takes the keys while the focus is on none of the lock's windows;
    // XCB_NONE for none.
    void SetKeyWindow(std::uint32_t window) { keyWindow_ = window; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Whether the event is a key this grab sent on to its key window (sent events carry the
    // send-event bit, as those of other programs do; ours carry this grab's mark).
    bool IsOwnForward(const void* message) const;

private:
    static std::uint32_t NewForwardMark();
    // Sends a key the grab reported to the root on to the key window; true when it did.
    bool ForwardRootKey(const void* message) const;

    bool grabbed_ = false;
    std::uint32_t root_ = 0;
    std::uint32_t keyWindow_ = 0;
    // Written into the unused child field of each forwarded key; a sent event reaches only the
    // window's own client, so no other program learns it.
    const std::uint32_t forwardMark_ = NewForwardMark();
    std::uint16_t grabSequence_ = 0;        // of the latest keyboard grab or release
    std::vector<std::uint16_t> keyboards_;  // the master keyboards at the latest grab
};

}  // namespace ostrel
