#pragma once

#include <QWidget>
#include <vector>

#include "core/workstation/admin/layout_list.h"
#include "gui/workstation/options/options_services.h"

class QRadioButton;
class QTreeWidget;

namespace ostrel {

// The Layouts page: the layout files of the chosen mode with their titles; choosing a row makes
// it the lock screen's layout at once (and previews it on a running lock screen); files can be
// edited, copied and deleted.
class LayoutsPage : public QWidget {
    Q_OBJECT

public:
    explicit LayoutsPage(const OptionsServices& services);

    // Checks the mode's button and searches its folder.
    void ShowMode(int layoutMode);
    int Mode() const;
    // Lists the mode's layouts and selects the current layout file (else the first row).
    void SearchLayouts();

private:
    // The selected row's path, empty when none is selected.
    std::string SelectedPath() const;
    void SetAsLayout();
    void RowClicked();
    void EditNow();
    void CopyToNew();
    void DeleteLayout();
    // A layout file that could not be copied or deleted: said in the console and a box.
    void Refused(const std::string& text);

    const OptionsServices& services_;
    QRadioButton* normal_;
    QRadioButton* html_;
    QTreeWidget* list_;
    std::vector<LayoutListRow> rows_;
};

}  // namespace ostrel
