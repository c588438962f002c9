/*
 * Builds the deployment folder in one pass: it resolves the folder from the settings, creates it
 * and its subfolders, writes a settings.ini marked for import, copies the agent, the shipped files
 * and the layouts, then writes the update script. A single CopyJob gathers every failed entry on
 * the way, and both the closing message box and the return value depend on whether that list
 * stayed empty.
 */
#include "core/workstation/admin/deployment_folder.h"

#include "core/workstation/admin/copy_job.h"
#include "core/workstation/admin/update_script.h"

namespace ostrel {

namespace {

constexpr const char* kCaption = "Pre-Deployment";

std::string PreparedText(const std::string& deployFolder) {
    return "Ostrel has been prepared for deployment in the folder " + deployFolder +
           "\r\n\r\nThis folder contains the files and settings that will be copied over to other "
           "computers.\r\nIf there are any layouts files you don't want available to users, "
           "delete them from this directory.\r\nTo proceed with deployment, copy the contents of "
           "the folder to the computers you want to install Ostrel on. \r\nThen, run "
           "ostrelsetup.exe for a guided installation, or SilentDeploy.bat to have a silent, "
           "automatic setup.\r\nTo make this folder work with " +
           kUpdateScriptName +
           " file and OstrelManager, share it on your network as read-only.\r\n\r\nFor more "
           "information, see the Installation/Deployment section of the User Manual.";
}

// Puts each failed entry on its own line after the heading, with the same CR-LF breaks the success
// message uses.
std::string IncompleteText(const std::string& deployFolder,
                           const std::vector<std::string>& failures) {
    std::string text = "Ostrel could not be fully prepared for deployment in the folder " +
                       deployFolder + "\r\n\r\nThese entries are missing or old:";
    for (const std::string& failure : failures) text += "\r\n" + failure;
    return text;
}

}  // namespace

// A set folder gets a trailing "/" when it lacks one ("/srv/deploy" gives "/srv/deploy/"), so
// callers can append file and folder names directly.
std::string DeployFolderOf(const TOstrelSettings& settings, const std::string& dataFolder) {
    if (settings.DeployFolder.empty()) return dataFolder + "OstrelDeploy/";
    return settings.DeployFolder.back() == '/' ? settings.DeployFolder
                                               : settings.DeployFolder + "/";
}

DeploymentFolder::DeploymentFolder(FileSystem& fileSystem, const FolderListing& folders,
                                   EventLog& log, Dialogs& dialogs, OstrelSettingsStore& settings,
                                   DeploymentPlaces places)
    : fileSystem_(fileSystem),
      folders_(folders),
      log_(log),
      dialogs_(dialogs),
      settings_(settings),
      places_(std::move(places)) {}

bool DeploymentFolder::Run(DeploymentCaller caller, bool currentLayoutOnly,
                           const Progress& progress) {
    CopyJob job(fileSystem_, folders_, log_);
    const bool fromDialog = caller == DeploymentCaller::kOptionsDialog;
    const std::string& program = places_.program;
    // One snapshot of the settings serves the whole run, so the folder, the layout file and the
    // update source all come from the same values.
    const std::shared_ptr<const TOstrelSettings> settings = settings_.Get();
    const std::string deployFolder = DeployFolderOf(*settings, places_.data);

    // Each parent level is created first, since the folder named by the setting may not exist yet;
    // the four subfolders after it are checked and reported one by one.
    job.CreateFolderPath(deployFolder);
    for (const char* folder : {"plugins", "layouts", "layouts/slf/", "layouts/html/"}) {
        job.CreateFolder(deployFolder + folder);
    }
    if (fromDialog) progress("Copying settings.ini");
    // Written straight into the deployment folder: the program's own settings.ini stays as it is.
    if (!settings_.SaveINIAs(deployFolder + "settings.ini", [](TOstrelSettings& s) {
            s.importINI = true;
            s.allowRemoteUnlocking = true;
        })) {
        job.Failed(deployFolder + "settings.ini");
    }
    // The running executable is copied under the agent's file name and must exist; the sources
    // copied below are optional.
    job.Copy(places_.executable, deployFolder + kAgentFileName);
    job.CopyIfPresent(program + "ostrelsetup.exe", deployFolder + "ostrelsetup.exe");
    progress("Copying ostrellaunch.scr");
    job.CopyIfPresent(places_.system + "ostrellaunch.scr", deployFolder + "ostrellaunch.scr");
    progress("Copying minibrowser.html");
    job.CopyIfPresent(program + "minibrowser.html", deployFolder + "minibrowser.html");
    progress("Copying userlist.dat");
    job.CopyIfPresent(places_.machine + "userlist.dat", deployFolder + "userlist.dat");

    // Only the options dialog honours currentLayoutOnly; a run from the lock form always copies
    // every layout.
    if (fromDialog && currentLayoutOnly) {
        job.CopyCurrentLayout(settings->LayoutFile, deployFolder, progress);
    } else {
        job.CopyAllLayouts(program, deployFolder, progress);
    }
    job.CopyIfPresent(program + "ostrelcopy.exe", deployFolder + "ostrelcopy.exe");
    WriteUpdateScript(*settings, deployFolder, job);

    // Each failure also goes to the progress function before the summary box is shown.
    const std::vector<std::string>& failures = job.Failures();
    for (const std::string& failure : failures) progress("Could not write " + failure);
    if (failures.empty()) {
        dialogs_.ShowMessageBox({PreparedText(deployFolder), kCaption, MessageIcon::kInformation});
    } else {
        dialogs_.ShowMessageBox(
            {IncompleteText(deployFolder, failures), kCaption, MessageIcon::kWarning});
    }
    return failures.empty();
}

void DeploymentFolder::WriteUpdateScript(const TOstrelSettings& settings,
                                         const std::string& deployFolder, CopyJob& job) {
    // A missing update source becomes a failure entry with a hint, so the closing warning tells
    // the user what to set; a failed atomic write is reported by its path alone.
    const std::string path = deployFolder + kUpdateScriptName;
    const std::optional<std::string> script = UpdateScriptText(
        UpdateSourceOf(settings.UpdateSource, settings.MasterIP, deployFolder), settings.MasterIP);
    if (!script) {
        job.Failed(path + " (no update source: set the Master IP or UpdateSource)");
    } else if (!fileSystem_.WriteFileAtomic(path, *script)) {
        job.Failed(path);
    }
}

}  // namespace ostrel
