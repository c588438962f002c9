#pragma once

#include <memory>
#include <string>

#include "core/common/event_log.h"
#include "core/common/settings_store.h"
#include "core/common/user_list.h"
#include "core/workstation/admin/deployment_folder.h"
#include "core/workstation/agent_platform.h"
#include "core/workstation/messages/away_presets.h"
#include "core/workstation/messages/pending_remote_message.h"
#include "core/workstation/remote/last_remote_user.h"
#include "gui/common/qt_dialogs.h"
#include "gui/workstation/lock/layout_browser.h"

namespace ostrel {

// What the agent holds for the life of the process: the platform it is given, the daily log,
// the settings and the user list, in the order they come to life.
class AgentEnvironment {
public:
    explicit AgentEnvironment(AgentPlatform& platform);

    // Creates the data folder and its Logs folder and the registry store's folder.
    void CreateFolders();
    // Loads the settings from the live store and applies the log switches they govern. The
    // user list opens afterwards, as it may live in the program folder the settings name.
    void LoadSettings();

    AgentPlatform& Platform() { return platform_; }
    FileSystem& Files() { return platform_.Files(); }
    const Clock& Time() const { return platform_.Time(); }
    Dialogs& UserDialogs() { return dialogs_; }
    const SystemInfo& System() const { return platform_.System(); }
    EventLog& Log() { return log_; }
    OstrelSettingsStore& Settings() { return *settings_; }
    UserList& Users() { return *users_; }
    // The remote message waiting for the lock form; the network thread writes it.
    PendingRemoteMessage& PendingMessage() { return pendingRemoteMessage_; }
    // The live away-message presets; the settings store saves their stored form.
    AwayPresets& Presets() { return awayPresets_; }
    LastRemoteUser& RemoteUser() { return remoteUser_; }
    // The program, system and data folders a deployment or an export copies from and to.
    DeploymentPlaces Places() const;
    // Fills the deployment folder from the live settings (the lock form's F3 and the options
    // dialog's button).
    void MakeDeployFolder(DeploymentCaller caller, bool currentLayoutOnly,
                          const DeploymentFolder::Progress& progress);
    // The browser of HTML lock pages; none unless the program has a web engine.
    const LayoutBrowserFactory& LayoutBrowsers() const { return layoutBrowsers_; }
    void SetLayoutBrowsers(LayoutBrowserFactory browsers) { layoutBrowsers_ = std::move(browsers); }

private:
    AgentPlatform& platform_;
    LayoutBrowserFactory layoutBrowsers_;
    QtDialogs dialogs_;
    EventLog log_;
    std::unique_ptr<OstrelSettingsStore> settings_;
    std::unique_ptr<UserList> users_;
    PendingRemoteMessage pendingRemoteMessage_;
    AwayPresets awayPresets_;
    LastRemoteUser remoteUser_;
};

}  // namespace ostrel
