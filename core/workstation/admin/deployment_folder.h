#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/common/event_log.h"
#include "core/common/settings_store.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"

namespace ostrel {

class CopyJob;

// Folders end with "/".
struct DeploymentPlaces {
    std::string executable;  // the running agent's file (SystemInfo::ExecutableFile)
    std::string program;     // the shipped files: the layouts, the mini-browser page
    std::string system;      // the screen-saver launcher
    std::string data;        // holds the deployment folder unless a setting names another
    std::string machine;     // settings.ini and userlist.dat
};

// The setting DeployFolder, else "OstrelDeploy/" in the data folder; ends with "/".
std::string DeployFolderOf(const TOstrelSettings& settings, const std::string& dataFolder);

enum class DeploymentCaller { kOptionsDialog, kLockForm };

// Fills the deployment folder other computers update from: the program, the settings marked for
// a one-time import, the user list, the layouts and update.sh. A source that does not exist is
// skipped; an entry that cannot be written is reported.
class DeploymentFolder {
public:
    using Progress = std::function<void(const std::string&)>;

    DeploymentFolder(FileSystem& fileSystem, const FolderListing& folders, EventLog& log,
                     Dialogs& dialogs, OstrelSettingsStore& settings, DeploymentPlaces places);

    // Progress lines go to the progress function; ends with the "Pre-Deployment" message, or a
    // warning naming what could not be written. True when everything was written.
    bool Run(DeploymentCaller caller, bool currentLayoutOnly, const Progress& progress);

private:
    void WriteUpdateScript(const TOstrelSettings& settings, const std::string& deployFolder,
                           CopyJob& job);

    FileSystem& fileSystem_;
    const FolderListing& folders_;
    EventLog& log_;
    Dialogs& dialogs_;
    OstrelSettingsStore& settings_;
    const DeploymentPlaces places_;
};

}  // namespace ostrel
