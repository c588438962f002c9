/*
 * Stands in for a remote workstation in tests. The four state queries return fields the test
 * writes, and each request appends one text to a CallRecord; Calls hands those texts back as a
 * vector in arrival order. Each text carries the request's arguments so a test can compare whole
 * lines: ShowBalloon with title "Lock" and text "soon" gives "ShowBalloon Lock|soon".
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/workstation/remote/remote_workstation.h"
#include "platform/fake/call_record.h"

namespace ostrel {

// A workstation whose state the test sets; the requests it gets are recorded as texts.
class RecordingRemoteWorkstation : public RemoteWorkstation {
public:
    bool LockScreenUp() const override { return lockScreenUp; }
    bool LockCoverStands() const override { return coverStands; }
    std::int64_t LockStartTick() const override { return lockStartTick; }
    std::uint32_t SystemIdleMs() const override { return idleMs; }

    void StartLock() override { Record("StartLock"); }
    void PostLockCommand(const std::string& word) override { Record("PostLockCommand " + word); }
    void ShowBalloon(const std::string& title, const std::string& text) override {
        Record("ShowBalloon " + title + "|" + text);
    }
    void ShowWarning(const std::string& text) override { Record("ShowWarning " + text); }
    void Terminate() override { Record("Terminate"); }
    void StandBy() override { Record("StandBy"); }
    void Hibernate() override { Record("Hibernate"); }
    bool RunUpdateScript(const std::string& path, bool hidden) override {
        Record("RunUpdateScript " + path + (hidden ? " hidden" : " shown"));
        // The call is recorded either way; scriptStarts only decides what the caller is told.
        return scriptStarts;
    }
    bool ShutdownComputer(const ShutdownRequest& request) override {
        // The action is written as its underlying integer, so expected texts must use the enum's
        // number rather than its name.
        Record("ShutdownComputer " + std::to_string(static_cast<int>(request.action)));
        return shutdownAccepted;
    }

    std::vector<std::string> Calls() const { return record_.Calls(); }

    // Atomic, so a test thread may change the screen and idle state while another thread reads it
    // through the getters.
    std::atomic<bool> lockScreenUp{false};
    std::atomic<bool> coverStands{true};
    std::atomic<std::int64_t> lockStartTick{0};
    std::atomic<std::uint32_t> idleMs{0};
    bool scriptStarts = true;
    bool shutdownAccepted = true;

private:
    void Record(std::string call) { record_.Add(std::move(call)); }

    CallRecord record_;
};

}  // namespace ostrel
