#pragma once

#include <cstdint>

#include "core/workstation/keeper/lock_keeper.h"

struct xcb_connection_t;

namespace ostrel {

// The lock keeper's cover and grabs on plain xcb, through a connection of its own to the display
// of $DISPLAY (made when first needed, and again after the display went away). The cover is a
// black override-redirect window from the root's origin as large as X allows, so a framebuffer
// grown later is covered already. It stays mapped against other clients; it is kept directly below
// the lock (CoverSiblingOf), or above every window from CoverAll until the input is let go.
class X11KeeperScreen : public KeeperScreen {
public:
    X11KeeperScreen() = default;
    ~X11KeeperScreen() override;
    X11KeeperScreen(const X11KeeperScreen&) = delete;
    X11KeeperScreen& operator=(const X11KeeperScreen&) = delete;

    void CoverBelowLock(std::uint32_t lockWindow) override;
    void CoverAll() override;
    void Uncover() override;
    bool HoldInput() override;
    // Also ends CoverAll's raising: the cover stays where it stands.
    void ReleaseInput() override;

    // The connection's descriptor to wait on, -1 without one; HandleEvents when it is readable.
    int Descriptor() const;
    void HandleEvents();

private:
    enum class Place { kNone, kBelowLock, kTop, kStay };

    bool Connected();
    void ShowCover();
    void PutInPlace();

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t cover_ = 0;
    std::uint32_t resourceIdMask_ = 0;
    std::uint32_t lockWindow_ = 0;
    Place place_ = Place::kNone;
};

}  // namespace ostrel
