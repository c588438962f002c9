#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>
#include <string>

#include "core/common/event_log.h"
#include "core/platform/desktop_notifications.h"

namespace ostrel {

// The notification-area icon with its pop-up menu and balloons. A balloon goes through the
// desktop's notifications where it has them, else through the icon. Where the desktop has no
// notification area there is no icon, and a balloon is a console line.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kHint = "Ostrel 3.0";

    TrayIcon(EventLog& log, std::unique_ptr<DesktopNotifications> notifications, QMenu& menu,
             QObject* parent = nullptr);
    ~TrayIcon() override;

    // Puts the icon up once the desktop has a notification area (it may come after this
    // program). True when the icon shows.
    bool Refresh();
    bool Shown() const { return icon_ != nullptr; }

    void ShowBalloon(const std::string& title, const std::string& text, bool information,
                     int timeoutMs);
    void HideBalloon();

signals:
    // A double click on the icon, which runs the menu's default item.
    void DoubleClicked();

private:
    EventLog& log_;
    std::unique_ptr<DesktopNotifications> notifications_;
    QMenu& menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    bool trayMessageUp_ = false;
};

}  // namespace ostrel
