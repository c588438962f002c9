#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "core/console/computer_list.h"
#include "core/platform/process_launcher.h"
#include "core/platform/program_finder.h"
#include "core/platform/wake_network.h"
#include "gui/console/window/console_window_context.h"

class QComboBox;
class QLabel;
class QToolBar;
class QAction;

namespace ostrel {

// The platform parts the power actions need.
struct PowerServices {
    WakeNetwork& wake;
    const ProgramFinder& programs;
    ProcessLauncher& launcher;
};

// The "Computer" page: the toolbar of commands for the selected row, the layout box and the
// row's details. Its actions are the ones the menus use too.
class ComputerPage : public QWidget {
    Q_OBJECT

public:
    ComputerPage(ConsoleWindowContext& context, PowerServices power, QWidget* parent = nullptr);

    // Follows a new current row: ShowRow and the row's layouts.
    void SelectionChanged();
    // The buttons, the lock caption and the details of the current row, as it is now.
    void ShowRow();

    void LockOrUnlock();
    void LeaveMessage();
    void RunUpdateScript();
    void ViewUpdateScript();
    void StandBy();
    void Hibernate();
    void Halt();
    void Shutdown();
    void WakeUp();
    void WakeOnLan();
    void RemoteDesktop(bool console);
    void ChangeAndLockNow();
    void ChangeToSelected();

    QAction* LockAction() const { return lock_; }
    QComboBox* LayoutBox() const { return layouts_; }
    QLabel* Details() const { return details_; }
    const std::vector<std::string>& LayoutPaths() const { return layoutPaths_; }

signals:
    void ViewLogsAsked();

private:
    // The command to the current row's address.
    void SendToCurrent(const CommandRequest& request);
    void ListLayouts(const TComputer& computer);
    // Every layout path holding the box's text, each sent with the request's command.
    void SendLayoutMatches(bool lock);

    ConsoleWindowContext& context_;
    PowerServices power_;
    QToolBar* toolbar_;
    QAction* lock_;
    std::vector<QAction*> rowActions_;
    QComboBox* layouts_;
    QLabel* details_;
    std::vector<std::string> layoutPaths_;
};

}  // namespace ostrel
