#pragma once

#include <functional>
#include <string>

#include "core/common/event_log.h"
#include "core/common/settings_store.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"
#include "core/workstation/admin/deployment_folder.h"

namespace ostrel {

enum class ExportMedia { kUsb, kCd, kFloppy };

// The export dialog's choices.
struct ExportChoices {
    ExportMedia media = ExportMedia::kUsb;
    std::string target;  // the drive's mount point for USB, the folder for a CD; ends with "/"
    bool lockOnInsert = true;
    bool unlockOnInsert = true;
    bool copyProgram = true;
    bool autoRun = true;  // AUTORUN.INF, for Windows computers the drive goes to
    bool noPassword = true;
    bool currentLayoutOnly = false;
};

// Writes the portable copy ("Ostrel2Go") to a removable drive, or the files of a key CD into a
// folder to be burnt: the settings (with the drive's [USB] section), the user list, the
// mini-browser page, the icon and, when chosen, the program and the layouts. The program's own
// settings.ini is never touched. Ends with the success message, or a warning naming what could
// not be written.
class PortableCopy {
public:
    using Status = std::function<void(const std::string&)>;

    PortableCopy(FileSystem& fileSystem, const FolderListing& folders, EventLog& log,
                 Dialogs& dialogs, OstrelSettingsStore& settings, DeploymentPlaces places);

    // True when everything was written.
    bool Export(const ExportChoices& choices, const Status& status);

private:
    bool ExportToDrive(const ExportChoices& choices, const Status& status);
    bool ExportToFolder(const ExportChoices& choices);
    bool Finish(const std::vector<std::string>& failures, const std::string& successText);

    FileSystem& fileSystem_;
    const FolderListing& folders_;
    EventLog& log_;
    Dialogs& dialogs_;
    OstrelSettingsStore& settings_;
    const DeploymentPlaces places_;
};

}  // namespace ostrel
