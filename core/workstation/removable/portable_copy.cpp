/*
 * Writes a portable copy of the program's files and settings to removable media, and Export picks
 * the drive path or the folder path by media kind. Each path drives a CopyJob, which collects the
 * paths it could not write instead of stopping. The drive path also reports progress through the
 * Status callback. Both hand the failures to Finish, which shows either the success text or a
 * warning listing them. The drive's settings file is a fresh copy of the current settings, with
 * its USB section edited afterwards.
 */
#include "core/workstation/removable/portable_copy.h"

#include "core/common/ini_file.h"
#include "core/workstation/admin/copy_job.h"
#include "core/workstation/admin/update_script.h"
#include "core/workstation/removable/usb_key.h"

namespace ostrel {

namespace {

constexpr const char* kCaption = "Ostrel2Go Export successful";
constexpr const char* kAutoRunName = "AUTORUN.INF";

// The auto-run file of Windows computers, in its Windows form.
std::string AutoRunText(const std::string& action, const std::string& folder) {
    // Lines end in CR LF, and the action line appears only for a non-empty action: AutoRunText("",
    // "") gives "[autorun]\r\nopen=ostrel3.exe\r\nicon=ostrel.ico\r\n".
    std::string text = "[autorun]\r\n";
    if (!action.empty()) text += "action=" + action + "\r\n";
    return text + "open=" + folder + "ostrel3.exe\r\nicon=" + folder + "ostrel.ico\r\n";
}

void WriteText(CopyJob& job, const std::string& path, const std::string& text) {
    // A failed write is recorded under its path and the export goes on.
    if (!job.Files().WriteFileAtomic(path, text)) job.Failed(path);
}

std::string WithSlash(const std::string& folder) {
    // "/media/key" becomes "/media/key/", a path already ending in '/' is kept, and an empty one
    // becomes "/".
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

PortableCopy::PortableCopy(FileSystem& fileSystem, const FolderListing& folders, EventLog& log,
                           Dialogs& dialogs, OstrelSettingsStore& settings,
                           DeploymentPlaces places)
    : fileSystem_(fileSystem),
      folders_(folders),
      log_(log),
      dialogs_(dialogs),
      settings_(settings),
      places_(std::move(places)) {}

bool PortableCopy::Export(const ExportChoices& choices, const Status& status) {
    log_.DebugLog("Exporting to removable drive");
    bool written = true;
    // kFloppy matches neither branch, so it writes nothing and returns true; the final status line
    // is sent whatever happened.
    if (choices.media == ExportMedia::kUsb) written = ExportToDrive(choices, status);
    if (choices.media == ExportMedia::kCd) written = ExportToFolder(choices);
    status("Ostrel2Go Export complete!");
    return written;
}

bool PortableCopy::ExportToDrive(const ExportChoices& choices, const Status& status) {
    CopyJob job(fileSystem_, folders_, log_);
    const std::string& program = places_.program;
    const std::string root = WithSlash(choices.target);
    const std::string copy = root + kPortableFolderName;
    // Listed parent first: the copy folder itself (the empty suffix) comes before plugins, and
    // layouts comes before its two subfolders.
    for (const char* folder : {"", "plugins", "layouts", "layouts/slf/", "layouts/html/"}) {
        job.CreateFolder(copy + folder);
    }
    status("Copying minibrowser.html");
    job.CopyIfPresent(program + "minibrowser.html", copy + "minibrowser.html");
    status("Copying userlist.dat");
    job.CopyIfPresent(places_.machine + "userlist.dat", copy + "userlist.dat");
    status("Copying settings.ini");
    const std::string settingsPath = copy + "settings.ini";
    // The no-op edit saves the current settings unchanged under the new path.
    bool settingsWritten = settings_.SaveINIAs(settingsPath, [](TOstrelSettings&) {});
    if (settingsWritten) {
        IniFile drive(fileSystem_, settingsPath);
        // Runs only after the save worked; the insert switches go in as "1" or "0" and the
        // username is cleared.
        settingsWritten = drive.Update([&choices](IniDocument& file) {
            file.SetValue(kUsbSection, "lockOnInsert", choices.lockOnInsert ? "1" : "0");
            file.SetValue(kUsbSection, "unlockOnInsert", choices.unlockOnInsert ? "1" : "0");
            file.SetValue(kUsbSection, "username", "");
            if (!choices.noPassword) file.SetValue(kUsbSection, "password", "");
        });
    }
    // One failure entry covers both the save and the edit.
    if (!settingsWritten) job.Failed(settingsPath);
    status("Copying ostrel.ico");
    job.CopyIfPresent(program + "ostrel.ico", copy + "ostrel.ico");
    if (choices.copyProgram) {
        status("Copying ostrel.exe");
        job.Copy(places_.executable, copy + kAgentFileName);
        status("Copying ostrellaunch.scr");
        job.CopyIfPresent(places_.system + "ostrellaunch.scr", copy + "ostrellaunch.scr");
        if (choices.currentLayoutOnly) {
            job.CopyCurrentLayout(settings_.Get()->LayoutFile, copy, status);
        } else {
            job.CopyAllLayouts(program, copy, status);
        }
    }
    if (choices.autoRun) {
        status("Making AutoRun.INF");
        // Written at the drive root, not inside the copy folder, with a Windows-style path
        // pointing into it.
        WriteText(job, root + kAutoRunName, AutoRunText("Lock down with Ostrel", "Ostrel2Go\\"));
    }
    if (job.Failures().empty()) status("Success!");
    return Finish(job.Failures(), "Ostrel2Go Export successful.\r\rFiles have been written to " +
                                      copy + "\r");
}

bool PortableCopy::ExportToFolder(const ExportChoices& choices) {
    CopyJob job(fileSystem_, folders_, log_);
    const std::string& program = places_.program;
    const std::string folder = WithSlash(choices.target);
    // This path sends no status, and the settings are saved without the drive's USB section edits.
    job.CreateFolderPath(folder);
    job.CreateFolder(folder);
    if (!settings_.SaveINIAs(folder + "settings.ini", [](TOstrelSettings&) {})) {
        job.Failed(folder + "settings.ini");
    }
    job.Copy(places_.executable, folder + kAgentFileName);
    job.CopyIfPresent(places_.system + "ostrellaunch.scr", folder + "ostrellaunch.scr");
    job.CopyIfPresent(program + "ostrel.ico", folder + "ostrel.ico");
    // Empty action and folder, because the files sit at the root of the burnt CD.
    WriteText(job, folder + kAutoRunName, AutoRunText("", ""));
    return Finish(job.Failures(),
                  "Ostrel2Go Export successful.\r\rTo make a Ostrel auto-lock CD, please burn the "
                  "entire contents of " +
                      folder +
                      " to the ROOT folder of the CD.\rThe Ostrel will automatically lock the "
                      "computer upon inserting the CD.");
}

bool PortableCopy::Finish(const std::vector<std::string>& failures,
                          const std::string& successText) {
    if (failures.empty()) {
        dialogs_.ShowMessageBox(
            {successText, kCaption, MessageIcon::kInformation, MessageButtons::kOk, true});
        return true;
    }
    std::string text = "The Ostrel2Go export is incomplete. These entries are missing or old:";
    // Each failed path goes on its own CR-separated line after the heading.
    for (const std::string& failure : failures) text += "\r" + failure;
    dialogs_.ShowMessageBox(
        {text, "Ostrel2Go Export", MessageIcon::kWarning, MessageButtons::kOk, true});
    return false;
}

}  // namespace ostrel
