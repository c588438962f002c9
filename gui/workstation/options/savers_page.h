#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "gui/workstation/options/mapped_controls.h"
#include "gui/workstation/options/saver_catalog_link.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ostrel {

// The ScreenSavers page: when and how long the default saver runs, and the catalog's list from
// which the default is chosen. The catalog's own work goes through its link; without one the
// list is empty and its buttons say the catalog is not available yet.
class SaversPage : public QWidget {
    Q_OBJECT

public:
    SaversPage(MappedControls& mapped, SaverCatalogLink* catalog);

    // Refills the list from the catalog.
    void PopulateScreenSavers();
    // Selects the row of that path, if the list has one.
    void SelectSaver(const std::string& path);
    // The selected row's path; nothing when no row is selected.
    std::optional<std::string> SelectedSaver() const;

private:
    std::optional<SaverEntry> Selected() const;
    void SelectionChanged();

    SaverCatalogLink* catalog_;
    QListWidget* list_;
    QLabel* chosen_;
    std::vector<QPushButton*> rowButtons_;
    std::vector<SaverEntry> entries_;
};

}  // namespace ostrel
