#pragma once

#include <QDialog>
#include <string>

#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"
#include "core/workstation/admin/saver_catalog.h"

class QLabel;
class QTreeWidget;

namespace ostrel {

// Where the search looks for hacks and their descriptions.
struct HackPlaces {
    std::string descriptionFolder = kHackDescriptionFolder;
    std::string hackFolder = kHackFolder;
};

// The search window: builds the catalog from the hacks installed, listing each as it is found,
// and closes itself when done. It runs on the GUI thread and lets pending events run between
// descriptions.
class SaverSearchForm : public QDialog {
public:
    SaverSearchForm(FileSystem& files, const FolderListing& folders, HackPlaces places,
                    QWidget* parent = nullptr);

    // Shows the window, writes the catalog at `catalogPath`, closes the window. False when the
    // catalog could not be written.
    bool Search(const std::string& catalogPath);

private:
    FileSystem& files_;
    const FolderListing& folders_;
    const HackPlaces places_;
    QTreeWidget* list_;
    QLabel* searching_;
    QLabel* found_;
};

}  // namespace ostrel
