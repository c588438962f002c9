#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/common/authorization.h"
#include "core/common/event_log.h"
#include "core/common/security_event_reporter.h"
#include "core/common/settings_store.h"
#include "core/common/user_list.h"
#include "core/platform/document_editor.h"
#include "core/platform/folder_listing.h"
#include "core/platform/idle_sources.h"
#include "core/platform/machine_figures.h"
#include "core/platform/system_info.h"
#include "core/platform/power_control.h"
#include "core/platform/process_launcher.h"
#include "core/platform/process_snapshot.h"
#include "core/workstation/lock/lock_desktop.h"
#include "core/workstation/lock/lock_session.h"
#include "core/workstation/messages/away_presets.h"
#include "core/workstation/messages/pending_remote_message.h"
#include "core/workstation/remote/last_remote_user.h"
#include "gui/workstation/lock/layout_browser.h"

class QWidget;

namespace ostrel {

// What the lock screen's pages and status panel show besides the session's own state.
struct LockPageSources {
    // Makes the page's browser; empty where there is no web engine (the credentials are then
    // drawn as plain boxes).
    LayoutBrowserFactory browsers;
    const MachineFigures* figures = nullptr;
    const SystemInfo* system = nullptr;
    // "Locked", "Unlocked" or "Unlocking", as the status report says it.
    std::function<std::string()> statusWord;
    std::function<std::int64_t()> systemIdleMs;
    // The time since the last input the program saw.
    std::function<std::int64_t()> appIdleMs;
    // Clock tick of this lock's launch.
    std::function<std::int64_t()> lockStartTick;
    const ProcessSnapshot* processes = nullptr;
    // Answers a lock page's form for this computer's unlock path (its encoded fields) as the
    // remote-control server would, in-process; empty where there is no server.
    std::function<void(const std::string& formText)> localUnlock;
};

// What the lock form is given by the tray controller that creates it.
struct LockFormServices {
    EventLog& log;
    OstrelSettingsStore& settings;
    UserList& users;
    const Clock& clock;
    FileSystem& files;
    const FolderListing& folders;
    Dialogs& dialogs;
    const Authenticator& authenticator;
    Authorizer& authorizer;
    const SecurityEventReporter& reporter;
    // The wrong passwords typed at this workstation, on the lock screen and in its dialogs.
    GuessBackoff& guesses;
    ProcessLauncher& launcher;
    DocumentEditor& documentEditor;
    LockDesktopFactory& lockDesktops;
    PowerControl& power;
    TrayLink& tray;
    AwayPresets& awayPresets;
    PendingRemoteMessage& pendingMessage;
    const LastRemoteUser& lastRemoteUser;
    // Fills the options dialog from the settings and shows it modally over the parent; true on
    // OK. Not given: the Options item stops after the permission check.
    std::function<bool(QWidget* parent)> openOptions = {};
    // Opens the log viewer over the parent and returns at once. Not given: the Ostrel Logs item
    // stops after the permission check.
    std::function<void(QWidget* parent)> openLogViewer = {};
    // Fills the deployment folder, its progress on the console. Not given: the deployoptions
    // command stops after the permission check.
    std::function<void()> makeDeployFolder = {};
    LockPageSources page = {};
    // Clock tick of the program's start, for the about box's uptime.
    std::int64_t programStartTick = 0;
    // The desktop's idle sources for the lock's own idle detector; not given: no detector.
    std::function<std::unique_ptr<DesktopIdleSources>()> idleSources = {};
};

}  // namespace ostrel
