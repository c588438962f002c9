#pragma once

#include <QString>
#include <functional>

#include "gui/workstation/options/mapped_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace ostrel {

// The plain pages of the options dialog, their mapped controls made through `mapped`. Controls
// with handlers of the dialog's own are handed back through the pointers.
QWidget* GeneralPage(MappedControls& mapped, QComboBox** updates, QLabel** hotKeyLabel);
// The links "Change Ostrel Password" and "Manage accounts..." run the two functions.
QWidget* SecurityPage(MappedControls& mapped, QStackedWidget** unlockPages,
                      const std::function<void()>& changePassword,
                      const std::function<void()>& manageAccounts,
                      const std::function<void()>& openExport);
QWidget* NetworkPage(MappedControls& mapped, const QString& address);
QWidget* LoggingPage(MappedControls& mapped);
QWidget* NotesPage(MappedControls& mapped);
QWidget* RemoteNotifyPage();
QWidget* AdvancedPage(MappedControls& mapped);
// The Deployment page's controls the dialog works with.
struct DeploymentControls {
    QLineEdit* masterAddress = nullptr;
    QPushButton* makeFolder = nullptr;
    QCheckBox* currentLayoutOnly = nullptr;
    QPlainTextEdit* progress = nullptr;
};
// Without `canDeploy` the deployment folder's button says the tool is not available, as does
// the export's without `openExport`.
QWidget* DeploymentPage(DeploymentControls& controls, bool canDeploy,
                        const std::function<void()>& openExport);

// A page: its heading in bold above the content.
QWidget* HeadedPage(const char* heading, QLayout* content);
// A line edit or memo that takes only digits, ".", "*", Enter and Backspace.
void LimitToAddressPatterns(QWidget* box);
// The note beside a button whose tool is not built yet.
QLabel* NotAvailableNote(const QString& tool);
// The button that opens the export dialog, or says the export is not available.
QWidget* ExportButton(const char* caption, const std::function<void()>& openExport);

}  // namespace ostrel
