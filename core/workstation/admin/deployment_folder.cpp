#include "core/workstation/admin/deployment_folder.h"

#include "core/common/text_helpers.h"
#include "core/workstation/admin/update_script.h"

namespace ostrel {

namespace {

constexpr const char* kCaption = "Pre-Deployment";
constexpr const char* kSlfLayouts = "layouts/slf/";
constexpr const char* kHtmlLayouts = "layouts/html/";

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

std::string IncompleteText(const std::string& deployFolder,
                           const std::vector<std::string>& failures) {
    std::string text = "Ostrel could not be fully prepared for deployment in the folder " +
                       deployFolder + "\r\n\r\nThese entries are missing or old:";
    for (const std::string& failure : failures) text += "\r\n" + failure;
    return text;
}

}  // namespace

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
    failures_.clear();
    const bool fromDialog = caller == DeploymentCaller::kOptionsDialog;
    const std::string& program = places_.program;
    const std::shared_ptr<const TOstrelSettings> settings = settings_.Get();
    const std::string deployFolder = DeployFolderOf(*settings, places_.data);

    CreateFolders(deployFolder);
    if (fromDialog) progress("Copying settings.ini");
    // Written straight into the deployment folder: the program's own settings.ini stays as it is.
    if (!settings_.SaveINIAs(deployFolder + "settings.ini", [](TOstrelSettings& s) {
            s.importINI = true;
            s.allowRemoteUnlocking = true;
        })) {
        Failed(deployFolder + "settings.ini");
    }
    CopyIfPresent(program + "ostrel3", deployFolder + "ostrel3");
    CopyIfPresent(program + "ostrelsetup.exe", deployFolder + "ostrelsetup.exe");
    progress("Copying ostrellaunch.scr");
    CopyIfPresent(places_.system + "ostrellaunch.scr", deployFolder + "ostrellaunch.scr");
    progress("Copying minibrowser.html");
    CopyIfPresent(program + "minibrowser.html", deployFolder + "minibrowser.html");
    progress("Copying userlist.dat");
    CopyIfPresent(program + "userlist.dat", deployFolder + "userlist.dat");

    if (fromDialog && currentLayoutOnly) {
        progress("Creating layout directories...");
        CopyCurrentLayout(settings->LayoutFile, deployFolder);
    } else {
        CopyLayoutFolder(kSlfLayouts, deployFolder, "Copying SLF Layouts...", progress);
        CopyLayoutFolder(kHtmlLayouts, deployFolder, "Copying HTML Layouts...", progress);
    }
    CopyIfPresent(program + "ostrelcopy.exe", deployFolder + "ostrelcopy.exe");
    WriteUpdateScript(*settings, deployFolder);

    for (const std::string& failure : failures_) progress("Could not write " + failure);
    if (failures_.empty()) {
        dialogs_.ShowMessageBox({PreparedText(deployFolder), kCaption, MessageIcon::kInformation});
    } else {
        dialogs_.ShowMessageBox(
            {IncompleteText(deployFolder, failures_), kCaption, MessageIcon::kWarning});
    }
    return failures_.empty();
}

void DeploymentFolder::CreateFolders(const std::string& deployFolder) {
    // Every level of the path, so that a folder the administrator names may be new.
    for (std::size_t slash = deployFolder.find('/', 1); slash != std::string::npos;
         slash = deployFolder.find('/', slash + 1)) {
        fileSystem_.CreateDirectory(deployFolder.substr(0, slash));
    }
    for (const char* folder : {"plugins", "layouts", kSlfLayouts, kHtmlLayouts}) {
        if (!fileSystem_.CreateDirectory(deployFolder + folder)) Failed(deployFolder + folder);
    }
}

void DeploymentFolder::CopyIfPresent(const std::string& source, const std::string& target) {
    if (!fileSystem_.FileExists(source)) return;
    if (!fileSystem_.CopyFile(source, target)) Failed(target);
}

void DeploymentFolder::CopyCurrentLayout(const std::string& layoutFile,
                                         const std::string& deployFolder) {
    const bool slf = LowerCaseAscii(layoutFile).find(kSlfLayouts) != std::string::npos;
    log_.DebugLog(slf ? "current layout is norm, copy to drive"
                      : "current layout is html, copy to drive");
    CopyIfPresent(layoutFile,
                  deployFolder + (slf ? kSlfLayouts : kHtmlLayouts) + FileNameOf(layoutFile));
}

void DeploymentFolder::CopyLayoutFolder(const std::string& subfolder,
                                        const std::string& deployFolder,
                                        const std::string& progressText,
                                        const Progress& progress) {
    const std::string source = places_.program + subfolder;
    const std::string target = deployFolder + subfolder;
    log_.DebugLog("CopyDir: " + source + "*.* -> " + target);
    progress(progressText);
    for (const std::string& name : folders_.EntryNames(source).value_or(std::vector<std::string>{})) {
        // Files only: subfolders are not copied.
        CopyIfPresent(source + name, target + name);
    }
}

void DeploymentFolder::WriteUpdateScript(const TOstrelSettings& settings,
                                         const std::string& deployFolder) {
    const std::string path = deployFolder + kUpdateScriptName;
    const std::optional<std::string> script = UpdateScriptText(
        UpdateSourceOf(settings.UpdateSource, settings.MasterIP, deployFolder), settings.MasterIP);
    if (!script) {
        Failed(path + " (no update source: set the Master IP or UpdateSource)");
    } else if (!fileSystem_.WriteFileAtomic(path, *script)) {
        Failed(path);
    }
}

void DeploymentFolder::Failed(const std::string& entry) {
    log_.DebugLog("deploy: could not write " + entry);
    failures_.push_back(entry);
}

}  // namespace ostrel
