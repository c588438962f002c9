#pragma once

#include "common/authorization.h"
#include "common/event_log.h"
#include "common/security_event_reporter.h"
#include "common/settings_store.h"
#include "common/user_list.h"
#include "platform/folder_listing.h"
#include "platform/power_control.h"
#include "platform/process_launcher.h"
#include "workstation/lock/lock_desktop.h"
#include "workstation/lock/lock_session.h"
#include "workstation/messages/away_presets.h"
#include "workstation/messages/pending_remote_message.h"
#include "workstation/remote/last_remote_user.h"

namespace ostrel {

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
    ProcessLauncher& launcher;
    LockDesktopFactory& lockDesktops;
    PowerControl& power;
    TrayLink& tray;
    AwayPresets& awayPresets;
    PendingRemoteMessage& pendingMessage;
    const LastRemoteUser& lastRemoteUser;
};

}  // namespace ostrel
