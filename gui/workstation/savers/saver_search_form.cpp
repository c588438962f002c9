/*
 * Searches for screen saver hacks in a small always-on-top window. Search shows the form, walks
 * the description files found in places_.descriptionFolder, turns each into an entry with
 * HackEntry, and lists and collects the ones it finds. It then writes the catalog in one go, shows
 * "Search complete" briefly and closes. All of this runs on the caller's thread, which keeps the
 * window responsive by processing events after each file.
 */
#include "gui/workstation/savers/saver_search_form.h"

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ostrel {

namespace {

// The finished search stays on screen this long.
constexpr int kCompleteShownMs = 400;

}  // namespace

SaverSearchForm::SaverSearchForm(FileSystem& files, const FolderListing& folders,
                                 HackPlaces places, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      files_(files),
      folders_(folders),
      places_(std::move(places)) {
    setObjectName("frmScreenSaverSearch");
    setWindowTitle("Searching for ScreenSavers");
    resize(480, 300);
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget;
    list_->setObjectName("lvSavers");
    list_->setHeaderLabels({"Description", "FileName"});
    list_->setRootIsDecorated(false);
    // Rows stay sorted by description as they are added.
    list_->setSortingEnabled(true);
    list_->sortByColumn(0, Qt::AscendingOrder);
    list_->header()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(list_, 1);
    layout->addWidget(new QLabel("Detecting ScreenSavers on your computer, please wait..."));
    auto* status = new QStatusBar;
    searching_ = new QLabel;
    searching_->setObjectName("statusSearching");
    found_ = new QLabel;
    found_->setObjectName("statusFound");
    status->addWidget(searching_, 1);
    status->addWidget(found_);
    status->setSizeGripEnabled(true);
    layout->addWidget(status);
    // Centred on the primary screen; without a screen the window keeps its default position.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

bool SaverSearchForm::Search(const std::string& catalogPath) {
    show();
    raise();
    SaverCatalog catalog;
    int count = 0;
    for (const std::string& description :
         HackDescriptionFiles(folders_, places_.descriptionFolder)) {
        searching_->setText(QString::fromStdString("Searching " + places_.descriptionFolder + "..."));
        if (const auto entry = HackEntry(files_, description, places_.hackFolder)) {
            // Entries are keyed by name.
            catalog.Put(entry->name, entry->path);
            list_->addTopLevelItem(new QTreeWidgetItem(
                {QString::fromStdString(entry->name), QString::fromStdString(entry->path)}));
            found_->setText(QString("Found %1").arg(++count));
        }
        // Lets the window repaint and handle input between files, since the search itself holds
        // the caller's thread.
        QApplication::processEvents();
    }
    // Written once, whole: a search cut short leaves no half catalog behind.
    const bool written = WriteSaverCatalog(files_, catalogPath, catalog);
    searching_->setText("Search complete");
    QApplication::processEvents();
    // A local event loop keeps the window responsive for 400 ms so the result stays visible before
    // it closes.
    QEventLoop pause;
    QTimer::singleShot(kCompleteShownMs, &pause, &QEventLoop::quit);
    pause.exec();
    close();
    // True only if the catalog was written; a search that finds nothing still writes an empty
    // catalog.
    return written;
}

}  // namespace ostrel
