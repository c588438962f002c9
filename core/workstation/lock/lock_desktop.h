#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/workstation/lock/cover_integrity.h"
#include "core/workstation/lock/lock_session_parts.h"

namespace ostrel {

class EventLog;
class FileSystem;

// What the lock's guard asks of the lock form.
struct LockWindowHandlers {
    // Raises the lock and its covers above everything else.
    std::function<void()> restack;
    // A cover window with this id was destroyed by another program: build it again (and guard
    // the new set of windows).
    std::function<void(std::uint64_t)> recreate;
    // The keyboard became the lock's (true) or another program's (false).
    std::function<void(bool)> keyboardHeld;
};

// The desktop measures of one lock session together with the guard of its windows: the keyboard
// and pointer held for the lock from before its cover is mapped until the session ends, the
// cover put back when another program takes it away, and the lock raised again when another
// window comes up above it.
class LockDesktop : public LockdownDesktop {
public:
    virtual void SetHandlers(LockWindowHandlers handlers) = 0;
    // Takes the keyboard and pointer now, before any cover window is mapped, and keeps taking
    // them until the keys are unhooked.
    virtual void HoldInput() = 0;
    // The windows that make the cover now (an earlier set is forgotten); watched until the keys
    // are unhooked. The first is the lock form: it takes the keys the focus sends nowhere else.
    virtual void GuardCover(const std::vector<CoverWindow>& windows) = 0;
    virtual bool InputHeld() const = 0;
    // The next window another program maps within a few seconds (the desktop's editor an
    // administrator opened from the lock) stands above the lock, with the keyboard, until it
    // closes; then the lock holds the input and stands on top again.
    virtual void AdmitGuestWindow() = 0;
    // While such a window is awaited or open the lock does not take the focus back.
    virtual bool GuestAdmitted() const = 0;
    // When the guest window is open: puts it at the top and the lock form right below it, and
    // says true; the lock form is then not to be raised over it.
    virtual bool KeepGuestAbove() = 0;
};

// Gives each lock session desktop measures of its own.
class LockDesktopFactory {
public:
    virtual ~LockDesktopFactory() = default;
    virtual std::unique_ptr<LockDesktop> CreateLockDesktop(EventLog& log, FileSystem& files) = 0;
    // False while a lock session's cover is taken away; any thread.
    virtual bool LockCoverStands() const = 0;
};

}  // namespace ostrel
