#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/workstation/lock/lock_session_parts.h"

namespace ostrel {

class EventLog;
class FileSystem;

// The desktop measures of one lock session together with the guard of its lock window: the
// keyboard and pointer held for the window while the system keys are hooked, and the lock
// raised again when another window comes up above it.
class LockDesktop : public LockdownDesktop {
public:
    // The native id of the window the grabs belong to; set before HookSystemKeys.
    virtual void SetLockWindow(std::uint64_t windowId) = 0;
    // Raises the lock and its covers above everything else.
    virtual void SetRestack(std::function<void()> restack) = 0;
    virtual bool InputHeld() const = 0;
};

// Gives each lock session desktop measures of its own.
class LockDesktopFactory {
public:
    virtual ~LockDesktopFactory() = default;
    virtual std::unique_ptr<LockDesktop> CreateLockDesktop(EventLog& log, FileSystem& files) = 0;
};

}  // namespace ostrel
