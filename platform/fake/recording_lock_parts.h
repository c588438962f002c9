#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "workstation/lock/lock_session_parts.h"

namespace ostrel {

// The lock form, the desktop and the tray controller in one, writing every call into one list so
// that tests see the order of a whole session.
class RecordingLockParts : public LockFormView, public LockdownDesktop, public TrayLink {
public:
    std::vector<std::string> calls;
    int globalAutoRun = 149;
    int disableAutoPlay = 0;
    int messageCount = 0;
    bool writeStartupDataWorks = true;
    // Runs inside the first-run dialog; returns whether its Exit button was used.
    std::function<bool()> firstRunDialog = [] { return false; };
    // What LostSession gives; the last record kept by RecordLockedSession (dropped by Clear).
    std::optional<LockedSessionRecord> lostSession;
    std::optional<LockedSessionRecord> recordedSession;
    // Measures that do not take effect, by their recorded call ("SetNetworkAccess false"), with
    // the reason they give.
    std::map<std::string, std::string> failingMeasures;

    void ResetSession() override { Note("ResetSession"); }
    void ClearStatusLabels() override { Note("ClearStatusLabels"); }
    void ShowConsolePage(bool console) override { Note("ShowConsolePage", console); }
    void ShowSysInfoPanel(bool show) override { Note("ShowSysInfoPanel", show); }
    void PrepareBar() override { Note("PrepareBar"); }
    void FillScreen() override { Note("FillScreen"); }
    void ProcessEvents() override {}
    void FillMenus() override { Note("FillMenus"); }
    void ApplySettings(const TOstrelSettings&) override { Note("ApplySettings"); }
    void Navigate(const std::string& url) override { Note("Navigate " + url); }
    void SetLoadSaverTimer(bool running) override { Note("SetLoadSaverTimer", running); }
    void PickAwayMessage() override { Note("PickAwayMessage"); }
    bool RunFirstRunDialog() override {
        Note("RunFirstRunDialog");
        return firstRunDialog();
    }
    void BringToForeground() override { Note("BringToForeground"); }
    void LayOutBar() override { Note("LayOutBar"); }
    void MakeTopmost() override { Note("MakeTopmost"); }
    void HideBar(bool entirely) override { Note("HideBar", entirely); }
    void StartStatusTimers(const std::string& caption) override {
        Note("StartStatusTimers " + caption);
    }
    void SetNetworkIndicator(bool suspended) override { Note("SetNetworkIndicator", suspended); }
    void SetConsoleToggle(bool console) override { Note("SetConsoleToggle", console); }
    void EnableMenuButton() override { Note("EnableMenuButton"); }
    void OpenMiniBrowser(const std::string& url) override { Note("OpenMiniBrowser " + url); }
    void FocusDocument() override { Note("FocusDocument"); }
    void FocusForm() override { Note("FocusForm"); }
    void SetLockedGlyph(bool locked) override { Note("SetLockedGlyph", locked); }
    void StartRelockCountdown() override { Note("StartRelockCountdown"); }
    void ConsoleAppend(const std::string&) override {}
    void StopCommandTimer() override { Note("StopCommandTimer"); }
    int MessageCount() override { return messageCount; }
    void RunMessageReader() override { Note("RunMessageReader"); }
    int PluginCount() override { return 0; }
    void StopPlugins() override { Note("StopPlugins"); }
    void CloseProcessList() override { Note("CloseProcessList"); }
    void ReleaseBlackouts() override { Note("ReleaseBlackouts"); }
    void FreeLayoutControls() override { Note("FreeLayoutControls"); }
    void InvalidateScreen() override {}

    void MinimizeAll() override { Note("MinimizeAll"); }
    MeasureOutcome HideTaskBar() override { return Measure("HideTaskBar"); }
    MeasureOutcome ShowTaskBar() override { return Measure("ShowTaskBar"); }
    int GetGlobalAutoRunSetting() override { return globalAutoRun; }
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
    void SetTaskManagerCloser(bool on, int intervalMs) override {
        Note("SetTaskManagerCloser " + std::string(on ? "true " : "false ") +
             std::to_string(intervalMs));
    }
    void SetAutoMinimize(bool on) override { Note("SetAutoMinimize", on); }
    void HookSystemKeys() override { Note("HookSystemKeys"); }
    void UnhookSystemKeys() override { Note("UnhookSystemKeys"); }
    MeasureOutcome SetNetworkAccess(bool resume) override {
        return Measure(std::string("SetNetworkAccess ") + (resume ? "true" : "false"));
    }
    MeasureOutcome LockWorkStation() override { return Measure("LockWorkStation"); }
    void DeleteFile(const std::string& path) override { Note("DeleteFile " + path); }

    void ActivateUdpClient() override { Note("ActivateUdpClient"); }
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
    void Note(const std::string& call) { calls.push_back(call); }
    MeasureOutcome Measure(const std::string& call) {
        Note(call);
        const auto failing = failingMeasures.find(call);
        if (failing == failingMeasures.end()) return MeasureOutcome::Done();
        return MeasureOutcome::NotDone(failing->second);
    }
    void Note(const std::string& call, bool value) {
        calls.push_back(call + (value ? " true" : " false"));
    }
};

}  // namespace ostrel
