/*
 * One object acts as the lock form, the lock desktop and the tray link, so a single list shows how
 * a session interleaves calls across all three. Most actions go through Note, which appends a call
 * string and then runs afterCall. Measures go through Measure, which also looks the string up in
 * failingMeasures to choose the outcome. Queries such as GetGlobalAutoRunSetting, HasMessages,
 * InputHeld and LostSession return test-set fields without being written. ConsoleAppend and
 * Repaint do nothing at all.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/workstation/lock/lock_desktop.h"
#include "core/workstation/lock/lock_session_parts.h"

namespace ostrel {

// The lock form, the desktop and the tray controller in one, writing every call into one list so
// that tests see the order of a whole session.
class RecordingLockParts : public LockFormView, public LockDesktop, public TrayLink {
public:
    std::vector<std::string> calls;
    // SetGlobalAutoRunSetting only records its value and never changes this field, so later reads
    // still give the starting value; disableAutoPlay behaves the same way.
    int globalAutoRun = 149;
    int disableAutoPlay = 0;
    // HasMessages is true for any count above zero.
    int messageCount = 0;
    bool writeStartupDataWorks = true;
    bool inputHeld = true;
    // Called with each call once it is written: tests answer the session's questions here, or
    // send it requests in the middle of a step.
    std::function<void(const std::string& call)> afterCall = [](const std::string&) {};
    // `StartupFinished` is no step of the sequence: counted, not written into `calls`.
    int startupsFinished = 0;
    // What the form asked the guard: its handlers and the cover windows of the latest call.
    LockWindowHandlers handlers;
    // Replaced by each GuardCover call, not appended to.
    std::vector<CoverWindow> guarded;
    // What LostSession gives; the last record kept by RecordLockedSession (dropped by Clear).
    std::optional<LockedSessionRecord> lostSession;
    std::optional<LockedSessionRecord> recordedSession;
    // Measures that do not take effect, by their recorded call ("SetNetworkAccess false"), with
    // the reason they give.
    std::map<std::string, std::string> failingMeasures;

    void PrepareScreen(const TOstrelSettings&) override { Note("PrepareScreen"); }
    void ShowNetworkState(bool suspended) override { Note("ShowNetworkState", suspended); }
    void CoverScreens() override { Note("CoverScreens"); }
    void FillMenus() override { Note("FillMenus"); }
    void ShowLayout(const TOstrelSettings&) override { Note("ShowLayout"); }
    void Navigate(const std::string& url) override { Note("Navigate " + url); }
    void CollectAwayMessage() override { Note("CollectAwayMessage"); }
    void SetUpMasterPassword() override { Note("SetUpMasterPassword"); }
    void WithdrawQuestion() override { Note("WithdrawQuestion"); }
    void StartupFinished() override { ++startupsFinished; }
    void PlaceWindows(const TOstrelSettings&) override { Note("PlaceWindows"); }
    void ShowLockScreen(const std::string& caption) override { Note("ShowLockScreen " + caption); }
    void ReadyBar(bool console) override { Note("ReadyBar", console); }
    void ShowReady(const std::string& url) override { Note("ShowReady " + url); }
    bool HasPlugins() override { return false; }
    void FocusForm() override { Note("FocusForm"); }
    void ShowLockState(bool locked) override { Note("ShowLockState", locked); }
    void ConsoleAppend(const std::string&) override {}
    void StopCommands() override { Note("StopCommands"); }
    void StopPlugins() override { Note("StopPlugins"); }
    bool HasMessages() override { return messageCount > 0; }
    void ShowMessages() override { Note("ShowMessages"); }
    void ReleaseScreens() override { Note("ReleaseScreens"); }
    void FreeIdleDetector() override { Note("FreeIdleDetector"); }
    void FreeLayout() override { Note("FreeLayout"); }
    void Repaint() override {}

    void MinimizeAll() override { Note("MinimizeAll"); }
    // The call is written before failingMeasures is consulted. A failing measure therefore still
    // appears in calls, and afterCall sees it before the outcome is returned.
    MeasureOutcome HideTaskBar() override { return Measure("HideTaskBar"); }
    MeasureOutcome ShowTaskBar() override { return Measure("ShowTaskBar"); }
    int GetGlobalAutoRunSetting() override { return globalAutoRun; }
    // The value is part of the recorded string, such as "SetGlobalAutoRunSetting 5", which is also
    // the key a failingMeasures entry must use.
    MeasureOutcome SetGlobalAutoRunSetting(int value) override {
        return Measure("SetGlobalAutoRunSetting " + std::to_string(value));
    }
    int GetDisableAutoPlaySetting() override { return disableAutoPlay; }
    MeasureOutcome SetDisableAutoPlaySetting(int value) override {
        return Measure("SetDisableAutoPlaySetting " + std::to_string(value));
    }
    MeasureOutcome SetSessionPolicies(bool on) override {
        return Measure(std::string("SetSessionPolicies ") + (on ? "true" : "false"));
    }
    void CloseTaskManagers() override { Note("CloseTaskManagers"); }
    // Written as one string such as "SetTaskManagerCloser true 500", not through the bool
    // overload.
    void SetTaskManagerCloser(bool on, int intervalMs) override {
        Note("SetTaskManagerCloser " + std::string(on ? "true " : "false ") +
             std::to_string(intervalMs));
    }
    void SetAutoMinimize(bool on) override { Note("SetAutoMinimize", on); }
    // Kept in handlers without a call entry.
    void SetHandlers(LockWindowHandlers given) override { handlers = std::move(given); }
    void HoldInput() override { Note("HoldInput"); }
    // The entry holds only the window count; the windows themselves go to guarded.
    void GuardCover(const std::vector<CoverWindow>& windows) override {
        Note("GuardCover " + std::to_string(windows.size()));
        guarded = windows;
    }
    // HoldInput leaves this unchanged; only the test sets inputHeld.
    bool InputHeld() const override { return inputHeld; }
    void AdmitGuestWindow() override { Note("AdmitGuestWindow"); }
    bool GuestAdmitted() const override { return false; }
    bool KeepGuestAbove() override { return false; }
    void HookSystemKeys() override { Note("HookSystemKeys"); }
    void UnhookSystemKeys() override { Note("UnhookSystemKeys"); }
    MeasureOutcome SetNetworkAccess(bool resume) override {
        return Measure(std::string("SetNetworkAccess ") + (resume ? "true" : "false"));
    }
    MeasureOutcome LockWorkStation() override { return Measure("LockWorkStation"); }
    // Recorded only; no file is removed.
    void DeleteFile(const std::string& path) override { Note("DeleteFile " + path); }

    void ActivateUdpClient() override { Note("ActivateUdpClient"); }
    void RegisterHotKey() override { Note("RegisterHotKey"); }
    void SetLockScreenUp(bool up) override { Note("SetLockScreenUp", up); }
    void SetCanCloseOstrel(bool canClose) override { Note("SetCanCloseOstrel", canClose); }
    void CloseMainForm() override { Note("CloseMainForm"); }
    void HideControllerForm() override { Note("HideControllerForm"); }
    bool WriteStartupData() override {
        Note("WriteStartupData");
        return writeStartupDataWorks;
    }
    void StartRestartProgram() override { Note("StartRestartProgram"); }
    void TerminateProcess() override { Note("TerminateProcess"); }
    // Returned as the test set it and not recorded. It is independent of recordedSession, so
    // RecordLockedSession does not change what this gives.
    std::optional<LockedSessionRecord> LostSession() override { return lostSession; }
    void RecordLockedSession(const LockedSessionRecord& record) override {
        Note("RecordLockedSession");
        recordedSession = record;
    }
    void ClearLockedSession() override {
        Note("ClearLockedSession");
        recordedSession.reset();
    }

private:
    // afterCall runs after the push_back. A callback that causes further calls finds its own call
    // already in the list, and the nested calls land after it.
    void Note(const std::string& call) {
        calls.push_back(call);
        afterCall(call);
    }
    // A call with no failingMeasures entry gives Done; a listed one gives NotDone with the stored
    // reason.
    MeasureOutcome Measure(const std::string& call) {
        Note(call);
        const auto failing = failingMeasures.find(call);
        if (failing == failingMeasures.end()) return MeasureOutcome::Done();
        return MeasureOutcome::NotDone(failing->second);
    }
    // Appends " true" or " false", giving entries such as "SetLockScreenUp false" or
    // "ShowNetworkState true".
    void Note(const std::string& call, bool value) { Note(call + (value ? " true" : " false")); }
};

}  // namespace ostrel
