#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/platform/document_editor.h"
#include "core/platform/clock.h"
#include "core/platform/datagram_sender.h"
#include "core/platform/desktop_notifications.h"
#include "core/platform/early_cover.h"
#include "core/platform/file_manager.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"
#include "core/platform/machine_figures.h"
#include "core/platform/hot_keys.h"
#include "core/platform/idle_sources.h"
#include "core/platform/lock_keeper_link.h"
#include "core/platform/power_control.h"
#include "core/platform/power_events.h"
#include "core/platform/process_launcher.h"
#include "core/platform/process_snapshot.h"
#include "core/platform/removable_drives.h"
#include "core/platform/screen_saver_preview.h"
#include "core/platform/system_info.h"
#include "core/platform/terminate_requests.h"
#include "core/platform/window_order.h"
#include "core/workstation/lock/lock_desktop.h"
#include "core/workstation/remote/workstation_machine.h"

namespace ostrel {

// The operating system as the agent uses it. The program's entry builds one and hands it down;
// no form or helper builds a platform object of its own.
class AgentPlatform : public LockDesktopFactory {
public:
    using Trace = std::function<void(const std::string&)>;

    virtual FileSystem& Files() = 0;
    virtual const Clock& Time() const = 0;
    virtual const SystemInfo& System() const = 0;
    // Starts finding the workgroup in the background; System().Workgroup() gives it once found.
    virtual void StartWorkgroupLookup() = 0;
    virtual const FolderListing& Folders() const = 0;
    // Memory, processors, battery and system names, read anew at each call.
    virtual const MachineFigures& Figures() const = 0;
    virtual ProcessLauncher& Launcher() = 0;
    virtual const ProcessSnapshot& Processes() const = 0;
    virtual DocumentEditor& Editor() = 0;
    virtual FileManager& FileBrowser() = 0;
    // Any thread.
    virtual DatagramSender& Datagrams() = 0;
    virtual ScreenSaverPreview& Preview() = 0;
    // Before the application object exists: the early cover, shown at once (nothing shows
    // without a display).
    virtual std::unique_ptr<EarlyCover> CreateEarlyCover() = 0;
    // The requests to end the program from outside; once made, they no longer end it at once.
    virtual std::unique_ptr<TerminateRequests> CreateTerminateRequests() = 0;
    // The lock keeper that started the agent (nothing is said without one).
    virtual LockKeeperLink& Keeper() = 0;

    // The desktop's parts, on the GUI thread once the application object exists. `trace` takes
    // their debug traces.
    virtual std::unique_ptr<PowerControl> CreatePower(Trace trace) = 0;
    virtual std::unique_ptr<HotKeys> CreateHotKeys(Trace trace) = 0;
    virtual std::unique_ptr<PowerEvents> CreatePowerEvents(Trace trace) = 0;
    virtual std::unique_ptr<RemovableDrives> CreateRemovableDrives(Trace trace) = 0;
    virtual std::unique_ptr<DesktopIdleSources> CreateIdleSources(Trace trace) = 0;
    virtual std::unique_ptr<WorkstationMachine> CreateMachine(Trace trace) = 0;
    virtual std::unique_ptr<WindowOrder> CreateWindowOrder() = 0;
    // `appName` names the program to the desktop.
    virtual std::unique_ptr<DesktopNotifications> CreateNotifications(
        const std::string& appName) = 0;
};

}  // namespace ostrel
