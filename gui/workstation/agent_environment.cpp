/*
 * Builds the agent's long-lived pieces from the platform it is given. The log is constructed with
 * the data and own-files folders. CreateFolders makes the data folder chain, the log folder and
 * the registry store folder. LoadSettings then creates the settings store, links the away presets
 * and the log switch to it, and opens the user list. Settings(), Users() and MakeDeployFolder
 * dereference objects that only LoadSettings creates, so it must run before them.
 */
#include "gui/workstation/agent_environment.h"

namespace ostrel {

namespace {

// Where the default screen saver lives.
constexpr const char* kSystemFolder = "/usr/libexec/xscreensaver";

// Expects a folder ending in '/'. It drops that last character and cuts after the previous '/'.
// For example, "/home/u/.local/share/ostrel/" gives "/home/u/.local/share/".
std::string ParentFolder(const std::string& folder) {
    const std::string trimmed = folder.substr(0, folder.size() - 1);
    return trimmed.substr(0, trimmed.rfind('/') + 1);
}

}  // namespace

AgentEnvironment::AgentEnvironment(AgentPlatform& platform)
    : platform_(platform),
      log_(platform.Files(), platform.Time(), platform.System().DataFolder(),
           platform.System().OwnFilesFolder()) {}

void AgentEnvironment::CreateFolders() {
    const std::string data = System().DataFolder();
    // Two levels up from the data folder, created first so the folders go in from the outermost
    // level down.
    Files().CreateDirectory(ParentFolder(ParentFolder(data)));  // ~/.local when missing
    Files().CreateDirectory(ParentFolder(data));
    Files().CreateDirectory(data);
    Files().CreateDirectory(log_.LogFolder());
    PrepareRegistryStoreFolder(Files(), System().ConfigFolder());
}

void AgentEnvironment::LoadSettings() {
    const SettingsContext context{System().ProgramFolder(), kSystemFolder,
                                  System().ComputerAddress(), System().MachineFolder()};
    settings_ = std::make_unique<OstrelSettingsStore>(Files(), log_, dialogs_, context,
                                                      System().ConfigFolder());
    settings_->Start();
    // Loaded here, not only when a lock form applies the settings: a save before the first lock
    // would otherwise write an empty list.
    awayPresets_.Load(settings_->Get()->awayMessages);
    // The store asks for the presets' stored form whenever it saves, so a save always writes the
    // live presets.
    settings_->SetAwayPresetsSource([this] { return awayPresets_.StoredForm(); });
    log_.SetDoLog(settings_->Get()->DoLog);
    users_ = std::make_unique<UserList>(Files(), System().MachineFolder() + "userlist.dat");
}

DeploymentPlaces AgentEnvironment::Places() const {
    return {System().ExecutableFile(), System().ProgramFolder(), std::string(kSystemFolder) + "/",
            System().DataFolder(), System().MachineFolder()};
}

void AgentEnvironment::MakeDeployFolder(DeploymentCaller caller, bool currentLayoutOnly,
                                        const DeploymentFolder::Progress& progress) {
    // Each call builds a fresh deployment over the current settings; settings_ must already exist.
    DeploymentFolder deployment(Files(), platform_.Folders(), log_, dialogs_, *settings_,
                                Places());
    deployment.Run(caller, currentLayoutOnly, progress);
}

}  // namespace ostrel
