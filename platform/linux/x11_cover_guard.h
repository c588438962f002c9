#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "core/workstation/lock/cover_integrity.h"
#include "platform/linux/x11_cover_backdrop.h"

namespace ostrel {

// Keeps the lock's cover windows standing against other programs on the display: any program
// may unmap, destroy, move, resize, reparent or shape another's window, and X tells the owner
// afterwards. Each such event of a cover window, and a look a few times a second besides, finds
// what is wrong (CoverFaultsOf) and puts it right at once: mapped again, reparented to the root,
// its place and size back, its shape cleared, raised; a destroyed window is built again by the
// form. The windows are painted black by the server whenever they are exposed, and a black
// backdrop over the whole framebuffer stands right below them, guarded the same way.
class X11CoverGuard : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> restack;
        std::function<void(std::uint64_t)> recreate;
        std::function<void(const std::string&)> log;
        // The cover stands (true) or is taken away (false), told when that changes.
        std::function<void(bool)> standing;
    };
    static constexpr int kCheckMs = 200;

    explicit X11CoverGuard(Handlers handlers);
    ~X11CoverGuard() override;

    // Guards these windows (places in device pixels; the first is the lowest in the stack) from
    // now on; an empty set stops the guard.
    void Guard(const std::vector<CoverWindow>& windows);
    // Puts the backdrop right below the lock's windows again, after they were raised.
    void StackBackdrop();
    // A top-level window that may stand above the cover, with the other programs' pop-ups (its
    // menus); XCB_NONE for none.
    void AllowAbove(xcb_window_t window) { allowedAbove_ = window; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const CoverWindow* Guarded(xcb_window_t window) const;
    // Puts right at once what the event says another program did to the window.
    void RepairAfter(const xcb_generic_event_t* event, const CoverWindow& window);
    void Check();
    CoverWindowFacts Look(const CoverWindow& window, const std::vector<xcb_window_t>& stack);
    bool Shaped(xcb_window_t window, const ScreenRect& geometry);
    void Repair(const CoverWindow& window, const std::vector<CoverFault>& faults);
    // The backdrop shown (again) and guarded with the lock's windows.
    void ShowBackdrop();

    Handlers handlers_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    std::uint8_t shapeEvent_ = 0;  // 0 without the shape extension
    std::vector<CoverWindow> windows_;  // the lock's, then the backdrop
    X11CoverBackdrop backdrop_;
    std::uint64_t backdropId_ = XCB_NONE;
    xcb_window_t allowedAbove_ = XCB_NONE;
    CoverLossLog lossLog_;
    QTimer timer_;
    QTimer checkSoon_;  // one look after a burst of events
    QElapsedTimer clock_;
    bool checking_ = false;
};

}  // namespace ostrel
