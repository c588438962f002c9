#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/idle_sources.h"
#include "platform/fake/fake_power_events.h"

namespace ostrel {

// Readings a test chooses; every field is public.
class FakeIdleSources : public IdleSources {
public:
    std::uint32_t systemIdleMs = 0;
    std::uint32_t applicationIdleMs = 0;
    bool sessionLocked = false;
    bool screenSaverRunning = false;
    std::optional<std::uint32_t> screenSaverTimeoutMs;

    std::uint32_t SystemIdleMs() const override { return systemIdleMs; }
    std::uint32_t ApplicationIdleMs() const override { return applicationIdleMs; }
    bool SessionLocked() const override { return sessionLocked; }
    bool ScreenSaverRunning() const override { return screenSaverRunning; }
    std::optional<std::uint32_t> ScreenSaverTimeoutMs() const override {
        return screenSaverTimeoutMs;
    }
};

// The desktop's idle sources reading what the test sets in `readings`; its power events are sent
// through `events`.
class FakeDesktopIdleSources : public DesktopIdleSources {
public:
    // `alive`, when given, counts the instances that exist.
    explicit FakeDesktopIdleSources(const FakeIdleSources& readings, int* alive = nullptr)
        : readings_(readings), alive_(alive) {
        if (alive_ != nullptr) ++*alive_;
    }
    ~FakeDesktopIdleSources() override {
        if (alive_ != nullptr) --*alive_;
    }
    FakeDesktopIdleSources(const FakeDesktopIdleSources&) = delete;
    FakeDesktopIdleSources& operator=(const FakeDesktopIdleSources&) = delete;

    std::uint32_t SystemIdleMs() const override { return readings_.SystemIdleMs(); }
    std::uint32_t ApplicationIdleMs() const override { return readings_.ApplicationIdleMs(); }
    bool SessionLocked() const override { return readings_.SessionLocked(); }
    bool ScreenSaverRunning() const override { return readings_.ScreenSaverRunning(); }
    std::optional<std::uint32_t> ScreenSaverTimeoutMs() const override {
        return readings_.ScreenSaverTimeoutMs();
    }
    void SetHandler(std::function<void(int event)> handler) override {
        events.SetHandler(std::move(handler));
    }

    FakePowerEvents events;

private:
    const FakeIdleSources& readings_;
    int* alive_;
};

// Records what the watch does with its timer: "start <ms>" and "stop".
class RecordingIdleWatchTimer : public IdleWatchTimer {
public:
    std::vector<std::string> calls;

    void Start(std::uint32_t intervalMs) override {
        calls.push_back("start " + std::to_string(intervalMs));
    }
    void Stop() override { calls.push_back("stop"); }
};

}  // namespace ostrel
