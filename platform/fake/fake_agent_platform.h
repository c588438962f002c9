/*
 * Gives tests an AgentPlatform held entirely in memory. The services every caller shares are
 * public members, returned by reference, so a test arranges and inspects them directly. The Create
 * methods make a new fake or recording part on each call and hand its ownership to the caller.
 * Through Keep they also store a raw pointer to the newest part of each kind in the matching
 * public member. The constructor prepares the file system before any part can look at it.
 */
#pragma once

#include <memory>
#include <string>

#include "core/workstation/agent_platform.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_early_cover.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_folder_listing.h"
#include "platform/fake/fake_idle_sources.h"
#include "platform/fake/fake_machine_figures.h"
#include "platform/fake/fake_power_events.h"
#include "platform/fake/fake_process_snapshot.h"
#include "platform/fake/fake_removable_drives.h"
#include "platform/fake/fake_system_info.h"
#include "platform/fake/fake_terminate_requests.h"
#include "platform/fake/recording_datagram_sender.h"
#include "platform/fake/recording_document_editor.h"
#include "platform/fake/recording_file_manager.h"
#include "platform/fake/recording_hot_keys.h"
#include "platform/fake/recording_keeper_link.h"
#include "platform/fake/recording_lock_parts.h"
#include "platform/fake/recording_notifications.h"
#include "platform/fake/recording_power_control.h"
#include "platform/fake/recording_process_launcher.h"
#include "platform/fake/recording_screen_saver_preview.h"
#include "platform/fake/recording_window_order.h"
#include "platform/fake/recording_workstation_machine.h"

namespace ostrel {

// The agent's platform in memory: files, folders and facts the test sets, starts and datagrams
// recorded, and recording desktop parts. The program, data and configuration folders exist, the
// program folder with an empty screen-saver catalog. The
// pointers name the desktop parts made last; their takers own them, so a pointer holds while its
// taker lives.
class FakeAgentPlatform : public AgentPlatform {
public:
    FakeAgentPlatform() {
        // Members are built before this body runs, so the folder names from system are ready to
        // use here.
        files.AddDirectories(system.programFolder);
        files.AddDirectories(system.dataFolder);
        files.AddDirectories(system.configFolder);
        // A catalog, so that a lock starts without searching for screen savers.
        files.SetFile(system.programFolder + "screensavers.dat", "[ScreenSavers]\r\n");
    }

    // Every getter returns a member, so whatever a test sets beforehand is what the agent reads.
    FileSystem& Files() override { return files; }
    const Clock& Time() const override { return clock; }
    const SystemInfo& System() const override { return system; }
    // The workgroup is the one the test sets.
    void StartWorkgroupLookup() override {}
    const FolderListing& Folders() const override { return folders; }
    const MachineFigures& Figures() const override { return figures; }
    ProcessLauncher& Launcher() override { return launcher; }
    const ProcessSnapshot& Processes() const override { return processes; }
    DocumentEditor& Editor() override { return editor; }
    FileManager& FileBrowser() override { return fileManager; }
    DatagramSender& Datagrams() override { return datagrams; }
    ScreenSaverPreview& Preview() override { return preview; }
    // The platform keeps a raw pointer; the caller receives ownership.
    std::unique_ptr<EarlyCover> CreateEarlyCover() override {
        return Keep(std::make_unique<FakeEarlyCover>(), earlyCover);
    }
    // Not passed through Keep, so a test has no pointer to the terminate requests.
    std::unique_ptr<TerminateRequests> CreateTerminateRequests() override {
        return std::make_unique<FakeTerminateRequests>();
    }
    LockKeeperLink& Keeper() override { return keeper; }

    // The Trace argument is ignored by every factory that takes one.
    std::unique_ptr<PowerControl> CreatePower(Trace) override {
        return Keep(std::make_unique<RecordingPowerControl>(), power);
    }
    std::unique_ptr<HotKeys> CreateHotKeys(Trace) override {
        return Keep(std::make_unique<RecordingHotKeys>(), hotKeys);
    }
    std::unique_ptr<PowerEvents> CreatePowerEvents(Trace) override {
        return Keep(std::make_unique<FakePowerEvents>(), powerEvents);
    }
    std::unique_ptr<RemovableDrives> CreateRemovableDrives(Trace) override {
        return Keep(std::make_unique<FakeRemovableDrives>(), removableDrives);
    }
    std::unique_ptr<DesktopIdleSources> CreateIdleSources(Trace) override {
        // Every source made reads the same idle member and holds the counter's address, so this
        // platform must outlive every idle source it creates.
        return Keep(std::make_unique<FakeDesktopIdleSources>(idle, &idleSourcesAlive), idleSources);
    }
    std::unique_ptr<WorkstationMachine> CreateMachine(Trace) override {
        return Keep(std::make_unique<RecordingWorkstationMachine>(), machine);
    }
    std::unique_ptr<WindowOrder> CreateWindowOrder() override {
        return Keep(std::make_unique<RecordingWindowOrder>(), windowOrder);
    }
    // The name argument is ignored.
    std::unique_ptr<DesktopNotifications> CreateNotifications(const std::string&) override {
        return Keep(std::make_unique<RecordingNotifications>(), notifications);
    }
    // The log and file system are ignored; the recording parts stand in for the lock desktop.
    std::unique_ptr<LockDesktop> CreateLockDesktop(EventLog&, FileSystem&) override {
        return Keep(std::make_unique<RecordingLockParts>(), lockDesktop);
    }
    // Returns coverStands as the test sets it; by default the cover is reported as standing.
    bool LockCoverStands() const override { return coverStands; }

    FakeFileSystem files;
    FakeClock clock;
    FakeSystemInfo system;
    FakeFolderListing folders;
    FakeMachineFigures figures;
    FakeProcessSnapshot processes;
    RecordingProcessLauncher launcher;
    RecordingDocumentEditor editor;
    RecordingFileManager fileManager;
    RecordingDatagramSender datagrams;
    RecordingScreenSaverPreview preview;
    RecordingKeeperLink keeper;
    // What every idle source made reads.
    FakeIdleSources idle;

    // Each pointer is null until the first matching Create call and is overwritten by each later
    // one. After its taker frees the part, the pointer dangles and must not be used.
    FakeEarlyCover* earlyCover = nullptr;
    RecordingPowerControl* power = nullptr;
    RecordingHotKeys* hotKeys = nullptr;
    FakePowerEvents* powerEvents = nullptr;
    FakeRemovableDrives* removableDrives = nullptr;
    // The last idle sources made, and how many made are still there.
    FakeDesktopIdleSources* idleSources = nullptr;
    // Starts at zero.
    int idleSourcesAlive = 0;
    RecordingWorkstationMachine* machine = nullptr;
    RecordingNotifications* notifications = nullptr;
    RecordingWindowOrder* windowOrder = nullptr;
    RecordingLockParts* lockDesktop = nullptr;
    bool coverStands = true;

private:
    template <typename Part>
    static std::unique_ptr<Part> Keep(std::unique_ptr<Part> part, Part*& last) {
        last = part.get();
        return part;
    }
};

}  // namespace ostrel
