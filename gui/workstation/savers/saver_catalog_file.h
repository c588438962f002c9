#pragma once

#include <QWidget>
#include <string>

#include "core/common/event_log.h"
#include "core/platform/dialogs.h"
#include "core/platform/process_launcher.h"
#include "gui/workstation/options/saver_catalog_link.h"
#include "gui/workstation/savers/saver_search_form.h"

namespace ostrel {

// The catalog file in the program's own-files folder (SystemInfo::OwnFilesFolder) behind the options dialog's ScreenSavers page.
class SaverCatalogFile : public SaverCatalogLink {
public:
    struct Services {
        EventLog& log;
        FileSystem& files;
        const FolderListing& folders;
        Dialogs& dialogs;
        ProcessLauncher& launcher;
    };
    // `dialog` is the options dialog the search window opens over.
    SaverCatalogFile(Services services, std::string ownFilesFolder, QWidget* dialog,
                     HackPlaces places = {});

    std::vector<SaverEntry> Entries() const override;
    void Remove(const SaverEntry& entry) override;
    void Configure(const SaverEntry& entry) override;
    void Preview(const SaverEntry& entry) override;
    void Rescan() override;

private:
    Services services_;
    const std::string path_;
    QWidget* dialog_;
    const HackPlaces places_;
};

// Builds the catalog when the own-files folder has none, as a lock starts.
void EnsureSaverCatalog(FileSystem& files, const FolderListing& folders,
                        const std::string& ownFilesFolder, const HackPlaces& places = {});

}  // namespace ostrel
