/*
 * Holds the agent's Linux platform services. Services that last for the process are members,
 * handed out by reference, so they live as long as the platform. Services that need a Trace or
 * other arguments are built anew by the Create methods. The keeper link is built from the channel
 * descriptor passed to the constructor.
 */
#pragma once

#include <atomic>
#include <optional>

#include "core/workstation/agent_platform.h"
#include "platform/linux/linux_clock.h"
#include "platform/linux/linux_document_editor.h"
#include "platform/linux/linux_file_manager.h"
#include "platform/linux/linux_file_system.h"
#include "platform/linux/linux_folder_listing.h"
#include "platform/linux/linux_lock_keeper_link.h"
#include "platform/linux/linux_machine_figures.h"
#include "platform/linux/linux_process_launcher.h"
#include "platform/linux/linux_process_snapshot.h"
#include "platform/linux/linux_system_info.h"
#include "platform/linux/screen_saver_preview.h"
#include "platform/linux/udp_datagram_sender.h"

namespace ostrel {

// The agent's platform on a Linux desktop: POSIX files, processes and sockets, the X display of
// the toolkit and the system and session buses.
class LinuxAgentPlatform : public AgentPlatform {
public:
    // `keeperChannel`: the descriptor of the keeper's channel the agent inherited, if any.
    explicit LinuxAgentPlatform(std::optional<int> keeperChannel) : keeper_(keeperChannel) {}

    // Every accessor returns a member by reference; callers must not keep these past the
    // platform's lifetime.
    FileSystem& Files() override { return files_; }
    const Clock& Time() const override { return clock_; }
    const SystemInfo& System() const override { return system_; }
    // Only starts the lookup in system_; the result is read through System().
    void StartWorkgroupLookup() override { system_.StartWorkgroupLookup(); }
    const FolderListing& Folders() const override { return folders_; }
    const MachineFigures& Figures() const override { return figures_; }
    ProcessLauncher& Launcher() override { return launcher_; }
    const ProcessSnapshot& Processes() const override { return processes_; }
    DocumentEditor& Editor() override { return editor_; }
    FileManager& FileBrowser() override { return fileManager_; }
    DatagramSender& Datagrams() override { return datagrams_; }
    ScreenSaverPreview& Preview() override { return preview_; }
    std::unique_ptr<EarlyCover> CreateEarlyCover() override;
    std::unique_ptr<TerminateRequests> CreateTerminateRequests() override;
    // The link was built from the channel descriptor given to the constructor, which may be
    // absent.
    LockKeeperLink& Keeper() override { return keeper_; }

    std::unique_ptr<PowerControl> CreatePower(Trace trace) override;
    std::unique_ptr<HotKeys> CreateHotKeys(Trace trace) override;
    std::unique_ptr<PowerEvents> CreatePowerEvents(Trace trace) override;
    std::unique_ptr<RemovableDrives> CreateRemovableDrives(Trace trace) override;
    std::unique_ptr<DesktopIdleSources> CreateIdleSources(Trace trace) override;
    std::unique_ptr<WorkstationMachine> CreateMachine(Trace trace) override;
    std::unique_ptr<WindowOrder> CreateWindowOrder() override;
    std::unique_ptr<DesktopNotifications> CreateNotifications(const std::string& appName) override;
    std::unique_ptr<LockDesktop> CreateLockDesktop(EventLog& log, FileSystem& files) override;
    // Reads the flag that CreateLockDesktop handed to the lockdown.
    bool LockCoverStands() const override { return coverStands_; }

private:
    // Declared before files_ because members initialise in declaration order, and files_ takes
    // system_.DataFolder(); moving it below files_ would read an object not yet built.
    LinuxSystemInfo system_;
    // What the agent writes in its data folder (logs, typed user names) is the user's alone.
    LinuxFileSystem files_{system_.DataFolder()};
    LinuxClock clock_;
    LinuxFolderListing folders_;
    LinuxMachineFigures figures_;
    LinuxProcessSnapshot processes_;
    LinuxProcessLauncher launcher_;
    LinuxDocumentEditor editor_;
    LinuxFileManager fileManager_;
    UdpDatagramSender datagrams_;
    X11ScreenSaverPreview preview_;
    LinuxLockKeeperLink keeper_;
    // Starts true, and the lockdown built by CreateLockDesktop shares it.
    std::atomic<bool> coverStands_ = true;
};

}  // namespace ostrel
