#pragma once

#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/common/ini_file.h"
#include "core/common/user_list.h"
#include "core/console/command_url.h"
#include "core/console/console_settings.h"
#include "core/platform/file_system.h"
#include "core/platform/system_info.h"
#include "gui/common/qt_dialogs.h"
#include "gui/console/computer_table_model.h"
#include "gui/console/console_network.h"
#include "gui/console/event_listener.h"
#include "gui/console/web/manager_web_server.h"
#include "gui/console/window/computer_page.h"
#include "gui/console/window/console_log_panel.h"
#include "gui/console/window/console_window_context.h"

class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;
class QTableView;

namespace ostrel {

class LogViewerPage;
class NetworkPage;
class OptionsPage;
class RolloutPage;
class UsersPage;

// What the console's window is given by its program's entry.
struct ManagerWindowServices {
    FileSystem& files;
    const SystemInfo& system;
    PowerServices power;
    ConsoleCredentials credentials;
    // Open descriptors the process may hold; nothing for no limit.
    std::optional<std::uint64_t> descriptorLimit;
};

// "Ostrel Manager": the computer list above the pages, the menus, the console log and the tray
// icon; the console's settings are loaded at start, saved on close and by "Save and Apply".
class ManagerWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "Ostrel Manager v0.48 Beta";
    static constexpr const char* kReadyLine = "Ostrel Manager v0.48 ready.";

    explicit ManagerWindow(ManagerWindowServices services, QWidget* parent = nullptr);
    ~ManagerWindow() override;

    // Shows the window, logs that it is ready and runs the first discovery.
    void Start();

    void LoadSettings();
    void ApplySettings();
    bool SaveSettings();
    // "Save and Apply".
    void SaveAndApply();

    const ConsoleSettings& Settings() const { return settings_; }
    ComputerTableModel& Computers() { return computers_; }
    ConsoleNetwork& Network() { return *network_; }
    ConsoleLogPanel& LogPanel() { return *log_; }
    QTableView* Table() const { return table_; }
    QTabWidget* Pages() const { return pages_; }
    ComputerPage* ComputerTab() const { return computerPage_; }
    NetworkPage* NetworkTab() const { return networkPage_; }
    OptionsPage* OptionsTab() const { return optionsPage_; }
    LogViewerPage* LogViewerTab() const { return logViewerPage_; }
    UsersPage* UsersTab() const { return usersPage_; }
    RolloutPage* RolloutTab() const { return rolloutPage_; }
    QMenu* ComputerMenu() const { return computerMenu_; }
    QMenu* ContextMenu() const { return contextMenu_; }
    QSystemTrayIcon* TrayIcon() const { return tray_; }
    const ManagerWebServer& WebServer() const { return *web_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    // Items of the "Computer" menu and the list's context menu; all but "Refresh" need a row.
    void FillComputerMenu(QMenu* menu, bool context);
    void EnableRowItems(QMenu* menu);
    void ShowOptionsPage();
    void LaunchOstrel();
    void ShowOwnMac();
    void CurrentRowChanged();
    void SortOrderChanged(int column, Qt::SortOrder order);
    void DiscoveryFinished();
    void RestoreFromTray();
    // Across a reset of the list: the selected rows and the current one, by computer name.
    void KeepSelection();
    void RestoreSelection();

    ManagerWindowServices services_;
    IniFile store_;
    UserList ownUsers_;
    QtDialogs dialogs_;
    ConsoleSettings settings_;
    ComputerTableModel computers_;
    ConsoleLogPanel* log_;
    std::unique_ptr<ConsoleNetwork> network_;
    // The web interface, on while "enablewebserver" is; goes before the network it uses.
    std::unique_ptr<ManagerWebHandler> webHandler_;
    std::unique_ptr<ManagerWebServer> web_;
    std::unique_ptr<ConsoleWindowContext> context_;
    QTableView* table_;
    QTabWidget* pages_;
    NetworkPage* networkPage_;
    ComputerPage* computerPage_;
    OptionsPage* optionsPage_;
    LogViewerPage* logViewerPage_;
    UsersPage* usersPage_;
    RolloutPage* rolloutPage_;
    QMenu* computerMenu_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QSystemTrayIcon* tray_;
    QLabel* workers_;
    // The workstations' security and power events, into the log.
    std::unique_ptr<EventListener> events_;
    std::set<std::string> keptSelection_;
    std::string keptCurrent_;
};

}  // namespace ostrel
