#pragma once

#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>
#include <functional>
#include <string>
#include <vector>

#include "core/common/auth_actions.h"
#include "core/common/event_log.h"
#include "core/workstation/admin/saver_catalog.h"
#include "core/workstation/lock/slf_layout_menu.h"

namespace ostrel {

// What the items of the lock form's menu do, and what the menu shows of the session.
struct LockMenuItems {
    std::function<void()> changeAwayMessage;
    std::function<void()> readMessages;
    std::function<void(const std::string& path)> runSaver;
    std::function<void(const std::string& path)> changeLayout;
    std::function<void()> editLayoutCode;
    std::function<void()> monitorOff;
    std::function<void(AuthAction action)> sleep;
    std::function<void()> options;
    std::function<void()> logs;
    std::function<void()> manual;
    std::function<void()> layoutGuide;
    std::function<void()> readme;
    std::function<void()> homepage;
    std::function<void()> about;
    std::function<void()> unlock;
    std::function<void()> lock;
    std::function<void()> unlockExit;
    std::function<int()> messageCount;
    std::function<bool()> locked;
    std::function<bool()> homepageSet;
};

// The lock form's menu, opened upwards from the Ostrel bar's menu button.
class LockMenu : public QObject {
public:
    LockMenu(QToolButton& button, EventLog& log, LockMenuItems items);

    void Fill(const std::vector<SaverEntry>& savers, const std::vector<LayoutMenuEntry>& layouts);
    void SetTitle(const std::string& caption);
    // Ticks the layout in force in the Layouts menu.
    void TickLayout(const std::string& path);
    // Opens the menu while the button is enabled.
    void Open();

    static constexpr int kMenuLeftShift = 6;
    static constexpr int kMenuUpShift = 10;

private:
    QToolButton& button_;
    EventLog& log_;
    LockMenuItems items_;
    QMenu menu_;
    QMenu* layoutsMenu_ = nullptr;
    // The caption bar above the items.
    QWidgetAction* caption_ = nullptr;
    // Writes the opening traces and sets the items' captions and visibility from the session.
    std::function<void()> showItems_;
};

}  // namespace ostrel
