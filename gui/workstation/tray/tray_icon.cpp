/*
 * Draws the tray icon and manages its balloons. Refresh creates the QSystemTrayIcon only once a
 * notification area exists; after that it returns true without redoing anything. ShowBalloon first
 * takes down any earlier balloon, then prefers desktop notifications and falls back to the icon's
 * own message. When no icon exists, it writes a console line instead. trayMessageUp_ marks that
 * only the icon's own message needs an explicit takedown.
 */
#include "gui/workstation/tray/tray_icon.h"

#include <QPainter>
#include <QPixmap>

namespace ostrel {

namespace {

// A green padlock on black, the lock screen's colours.
QIcon LockIcon() {
    // A 32x32 transparent pixmap; the arc spans 180 degrees in Qt's sixteenths (180*16), forming
    // the shackle above the body.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 200, 0), 4));
    painter.drawArc(QRect(8, 2, 16, 20), 0, 180 * 16);
    painter.drawLine(8, 12, 8, 16);
    painter.drawLine(24, 12, 24, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 200, 0));
    painter.drawRoundedRect(QRect(4, 14, 24, 17), 3, 3);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(13, 18, 6, 6));
    painter.drawRect(QRect(15, 22, 2, 6));
    return QIcon(pixmap);
}

}  // namespace

TrayIcon::TrayIcon(EventLog& log, std::unique_ptr<DesktopNotifications> notifications, QMenu& menu,
                   QObject* parent)
    : QObject(parent), log_(log), notifications_(std::move(notifications)), menu_(menu) {}

TrayIcon::~TrayIcon() {
    HideBalloon();
}

bool TrayIcon::Refresh() {
    // Once created, the icon stays, so repeated calls do nothing; until then, each call checks for
    // a tray again.
    if (icon_ != nullptr) return true;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    icon_ = std::make_unique<QSystemTrayIcon>(LockIcon());
    icon_->setToolTip(kHint);
    icon_->setContextMenu(&menu_);
    connect(icon_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) emit DoubleClicked();
            });
    icon_->show();
    return true;
}

void TrayIcon::ShowBalloon(const std::string& title, const std::string& text, bool information,
                           int timeoutMs) {
    HideBalloon();
    if (icon_ == nullptr) {
        log_.ConsoleLog(title + ": " + text);
        log_.DebugLog("no notification area: balloon on the console");
        return;
    }
    // When the desktop notification succeeds, the icon's message is not used and trayMessageUp_
    // stays false.
    if (notifications_->Show(title, text, information, timeoutMs)) return;
    icon_->showMessage(QString::fromStdString(title), QString::fromStdString(text),
                       information ? QSystemTrayIcon::Information : QSystemTrayIcon::NoIcon,
                       timeoutMs);
    trayMessageUp_ = true;
}

void TrayIcon::HideBalloon() {
    notifications_->Withdraw();
    if (trayMessageUp_ && icon_ != nullptr) {
        // An empty message takes the icon's own balloon down.
        icon_->showMessage(QString(), QString(), QSystemTrayIcon::NoIcon, 0);
    }
    trayMessageUp_ = false;
}

}  // namespace ostrel
