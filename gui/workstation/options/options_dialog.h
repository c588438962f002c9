#pragma once

#include <QDialog>
#include <memory>

#include "gui/workstation/options/mapped_controls.h"
#include "gui/workstation/options/options_pages.h"
#include "gui/workstation/options/options_services.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTreeWidget;

namespace ostrel {

class AccountsPage;
class AwayPage;
class BarPage;
class LayoutsPage;
class SaversPage;

// The options dialog: a tree of pages on the left, the page on the right, OK and Cancel. It
// keeps no copy of the settings: SettingsToControls fills it from the live settings before it is
// shown, and OK copies the controls back (ControlsToSettings), checks them and saves the live
// store. The account list, the chosen layout, layout files, presets and the master address
// write through at once; Cancel (or Esc) undoes none of those.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    explicit OptionsDialog(OptionsServices services, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    void SettingsToControls();
    void ControlsToSettings(TOstrelSettings& settings) const;

    // Shows the page of that tree entry.
    void ShowPage(const QString& entry);
    QString CurrentPage() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildFrame();
    QWidget* WrapPage(const OptionPage& page, QWidget* content);
    void AddPage(const OptionPage& page, QWidget* content);
    void OkClick();
    // Copies the controls to the settings and saves the user list; false, with the dialog's
    // refusal shown, when multi-user mode has no administrator.
    bool TakeControls();
    // Saves the settings and the start-up entries and closes the dialog with OK.
    void SaveAndAccept();
    void MakeDeployFolderClick();
    void UnlockMethodChosen(int method);

    OptionsServices services_;
    MappedControls mapped_;
    QTreeWidget* tree_ = nullptr;
    QStackedWidget* book_ = nullptr;
    QComboBox* updates_ = nullptr;
    QLabel* hotKeyLabel_ = nullptr;
    QStackedWidget* unlockPages_ = nullptr;
    DeploymentControls deployment_;
    AccountsPage* accounts_ = nullptr;
    LayoutsPage* layouts_ = nullptr;
    AwayPage* away_ = nullptr;
    SaversPage* savers_ = nullptr;
    BarPage* bar_ = nullptr;
    bool checkingAddress_ = false;
};

// Opens the options dialog modally over the parent, filled from the settings; true on OK.
bool RunOptionsDialog(const OptionsServices& services, QWidget* parent);

}  // namespace ostrel
