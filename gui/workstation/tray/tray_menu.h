#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "core/common/authorization.h"
#include "core/common/event_log.h"
#include "core/common/settings_store.h"
#include "core/platform/clock.h"
#include "core/workstation/process/tray_menu_targets.h"
#include "gui/workstation/tray/tray_dialogs.h"

namespace ostrel {

// What the tray menu is given: the services its own items use.
struct TrayMenuServices {
    EventLog& log;
    const OstrelSettingsStore& settings;
    const Clock& clock;
    Authorizer& authorizer;
    const TrayDialogs& dialogs;
    TrayFolders folders;
    // Clock tick of the program's start, for the About box's uptime.
    std::int64_t startTick = 0;
};

// The items that act on the tray controller.
struct TrayMenuItems {
    std::function<void()> launch;
    // The options dialog closed with OK.
    std::function<void()> optionsApplied;
    // Exit granted.
    std::function<void()> exit;
    std::function<void()> showConsole;
    std::function<bool()> showDebug;
    std::function<void(bool on)> setShowDebug;
};

// The tray icon's pop-up menu ("traypop", a child of the console window) and what its items do:
// open folders, logs, help and the maker's pages, the options and the log viewer after the
// permission check, the console, About and exit.
class TrayMenu : public QObject {
    Q_OBJECT

public:
    TrayMenu(QWidget& window, TrayMenuServices services, TrayMenuItems items);

    QMenu& Menu() { return *menu_; }

private:
    void Build();
    void OptionsClick();
    void LogManagerClick();
    void ExitClick();

    QWidget& window_;
    TrayMenuServices services_;
    TrayMenuItems items_;
    QMenu* menu_;
    QAction* showDebugItem_ = nullptr;
};

}  // namespace ostrel
