#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/console/command_client.h"
#include "core/console/computer_list.h"
#include "core/console/console_settings.h"
#include "core/console/manager_log.h"
#include "gui/console/computer_table_model.h"
#include "gui/console/console_network.h"

class QWidget;

namespace ostrel {

// What the main window's pages share: the network, the list, the log, the settings in force and
// the rows chosen in the list. GUI thread.
class ConsoleWindowContext {
public:
    ConsoleWindowContext(QWidget& window, ConsoleNetwork& network, ComputerTableModel& computers,
                         ManagerLog& log, const ConsoleSettings& settings);

    QWidget& Window() const { return window_; }
    ConsoleNetwork& Network() const { return network_; }
    ComputerTableModel& Computers() const { return computers_; }
    ManagerLog& Log() const { return log_; }
    const ConsoleSettings& Settings() const { return settings_; }

    // The row at the list's current item; nothing when none is selected.
    std::optional<TComputer> Current() const;
    // The selected rows in display order.
    std::vector<TComputer> Selected() const;
    // Every row in display order.
    std::vector<TComputer> All() const;
    void SetSelection(std::function<std::optional<TComputer>()> current,
                      std::function<std::vector<TComputer>()> selected);

    // Sends the command to the address; a connection that failed or timed out is shown in a
    // message box. `done` gets whether a reply came.
    void Send(const std::string& address, const CommandRequest& request,
              std::function<void(bool replied, const HttpOutcome&)> done = nullptr) const;

    // Short texts in the window's status bar.
    std::function<void(const QString&)> showStatus;

private:
    QWidget& window_;
    ConsoleNetwork& network_;
    ComputerTableModel& computers_;
    ManagerLog& log_;
    const ConsoleSettings& settings_;
    std::function<std::optional<TComputer>()> current_;
    std::function<std::vector<TComputer>()> selected_;
};

}  // namespace ostrel
