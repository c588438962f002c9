/*
 * Backs the options dialog's screen saver page with the catalog file at ownFilesFolder plus
 * kSaverCatalogFile. Each call reads the file afresh; Remove writes it back, and Rescan deletes it
 * and rebuilds it through a search window over the dialog. EnsureSaverCatalog builds the file only
 * when none exists.
 */
#include "gui/workstation/savers/saver_catalog_file.h"

#include <QThread>

namespace ostrel {

namespace {

constexpr int kPreviewDelayMs = 50;

}  // namespace

SaverCatalogFile::SaverCatalogFile(Services services, std::string ownFilesFolder, QWidget* dialog,
                                   HackPlaces places)
    : services_(services),
      path_(ownFilesFolder + kSaverCatalogFile),
      dialog_(dialog),
      places_(std::move(places)) {}

std::vector<SaverEntry> SaverCatalogFile::Entries() const {
    services_.log.DebugLog("PopulateScreenSavers");
    const auto catalog = ReadSaverCatalog(services_.files, path_);
    // A missing or unreadable file yields an empty list rather than an error.
    return catalog ? catalog->Entries() : std::vector<SaverEntry>{};
}

void SaverCatalogFile::Remove(const SaverEntry& entry) {
    auto catalog = ReadSaverCatalog(services_.files, path_);
    // Nothing is written if the file cannot be read or holds no entry of that name.
    if (!catalog || !catalog->Remove(entry.name)) return;
    if (!WriteSaverCatalog(services_.files, path_, *catalog)) {
        services_.dialogs.ShowMessageBox({"Cannot write " + path_, "Ostrel", MessageIcon::kError});
    }
}

void SaverCatalogFile::Configure(const SaverEntry&) {
    // The hacks take their settings on their command line; this desktop has no settings window
    // for one hack.
    services_.dialogs.ShowMessageBox({"Configuring a screen saver is not available yet.",
                                      "Ostrel", MessageIcon::kInformation});
}

void SaverCatalogFile::Preview(const SaverEntry& entry) {
    // Blocks the calling thread for 50 ms before starting the hack.
    QThread::msleep(kPreviewDelayMs);
    // Without a window to draw into, a hack opens a window of its own.
    services_.launcher.Start(entry.path, {});
}

void SaverCatalogFile::Rescan() {
    const MessageReply reply = services_.dialogs.ShowMessageBox(
        {"This will erase any changes you have made since the last scan.\r\rIf you have added "
         "custom any screensavers, you will need to add them again.",
         "Re-Scan for ScreenSavers", MessageIcon::kWarning, MessageButtons::kOkCancel});
    // Any reply other than OK leaves the catalog untouched.
    if (reply != MessageReply::kOk) return;
    // Deleted first, so if the search fails to write, no catalog is left and EnsureSaverCatalog
    // builds one when the next lock starts.
    services_.files.DeleteFile(path_);
    SaverSearchForm search(services_.files, services_.folders, places_, dialog_);
    search.Search(path_);
}

void EnsureSaverCatalog(FileSystem& files, const FolderListing& folders,
                        const std::string& ownFilesFolder, const HackPlaces& places) {
    const std::string path = ownFilesFolder + kSaverCatalogFile;
    // Any existing file is kept as it is, even one that lists no savers.
    if (files.FileExists(path)) return;
    SaverSearchForm search(files, folders, places);
    search.Search(path);
}

}  // namespace ostrel
