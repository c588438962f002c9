/*
 * Builds and opens the lock form's pop-up menu. Fill rebuilds every item from nothing, wiring each
 * to its LockMenuItems callback, and keeps a closure over the items whose caption or visibility
 * depend on the session. Open runs that closure each time, just before measuring the menu and
 * placing it by the button. The caption is one disabled widget action kept across refills, into
 * which SetTitle writes. The button looks pressed from Open until the menu hides.
 */
#include "gui/workstation/lock/lock_menu.h"

#include <QLabel>
#include <QScreen>
#include <QWidgetAction>
#include <algorithm>

#include "gui/workstation/lock/slf_layouts_menu.h"

namespace ostrel {

LockMenu::LockMenu(QToolButton& button, EventLog& log, LockMenuItems items)
    : button_(button), log_(log), items_(std::move(items)) {
    menu_.setObjectName("pop1");
    // Releases the button that Open pressed, whether an item was chosen or the menu was dismissed.
    connect(&menu_, &QMenu::aboutToHide, this, [this] { button_.setDown(false); });
    auto* caption = new QLabel(&menu_);
    caption->setObjectName("pop1Caption");
    caption->setStyleSheet(
        "QLabel { background: #000080; color: white; font-weight: bold; padding: 3px 6px; }");
    // Parented to this object rather than the menu, so the clear in Fill removes the caption
    // without deleting it, and Fill adds it back as the first item.
    caption_ = new QWidgetAction(this);
    caption_->setDefaultWidget(caption);
    caption_->setEnabled(false);  // a caption, passed over by the arrow keys
}

void LockMenu::Fill(const std::vector<SaverEntry>& savers,
                    const std::vector<LayoutMenuEntry>& layouts) {
    // Each call drops the previous actions and submenus with their connections; layoutsMenu_ and
    // showItems_ are replaced below.
    menu_.clear();
    menu_.addAction(caption_);
    connect(menu_.addAction("Change Away Message"), &QAction::triggered, this,
            [this] { items_.changeAwayMessage(); });
    auto* messages = menu_.addAction("No Messages");
    messages->setObjectName("Messages2");
    connect(messages, &QAction::triggered, this, [this] { items_.readMessages(); });
    QMenu* saversMenu = menu_.addMenu("ScreenSavers");
    saversMenu->setObjectName("ScreenSavers1");
    for (std::size_t i = 0; i < savers.size(); ++i) {
        QAction* item = saversMenu->addAction(QString::fromStdString(savers[i].name));
        // Names follow the saver's index: screensv0, screensv1 and so on.
        item->setObjectName(QString("screensv%1").arg(i));
        item->setStatusTip(QString::fromStdString(savers[i].path));
        item->setToolTip(QString::fromStdString(savers[i].path));
        // The path is copied into the lambda, so the item stays usable after the savers vector is
        // gone.
        connect(item, &QAction::triggered, this,
                [this, path = savers[i].path] { items_.runSaver(path); });
    }
    // Kept so TickLayout can find the submenu; it points into the menu built by the latest Fill.
    layoutsMenu_ = menu_.addMenu("Layouts");
    LayoutsIntoMenu(*layoutsMenu_, layouts,
                    [this](const std::string& path) { items_.changeLayout(path); });
    connect(menu_.addAction("Edit this Layout's Code (F11)"), &QAction::triggered, this,
            [this] { items_.editLayoutCode(); });
    QMenu* power = menu_.addMenu("Power");
    connect(power->addAction("Monitor Off"), &QAction::triggered, this,
            [this] { items_.monitorOff(); });
    connect(power->addAction("Standby"), &QAction::triggered, this,
            [this] { items_.sleep(AuthAction::kStandby); });
    connect(power->addAction("Hibernate"), &QAction::triggered, this,
            [this] { items_.sleep(AuthAction::kHibernate); });
    connect(menu_.addAction("Options"), &QAction::triggered, this, [this] { items_.options(); });
    auto* logs = menu_.addAction("Ostrel Logs");
    logs->setObjectName("OstrelLogs1");
    connect(logs, &QAction::triggered, this, [this] { items_.logs(); });
    QMenu* help = menu_.addMenu("Help");
    help->setObjectName("Help1");
    connect(help->addAction("User's Manual (Complete Help)"), &QAction::triggered, this,
            [this] { items_.manual(); });
    connect(help->addAction("Ostrel 3.0 Layout Guide"), &QAction::triggered, this,
            [this] { items_.layoutGuide(); });
    connect(help->addAction("Readme.txt"), &QAction::triggered, this, [this] { items_.readme(); });
    auto* homepage = help->addAction("Visit Ostrel homepage");
    homepage->setObjectName("VisitHomepage1");
    connect(homepage, &QAction::triggered, this, [this] { items_.homepage(); });
    connect(help->addAction("About..."), &QAction::triggered, this, [this] { items_.about(); });
    auto* unlock = menu_.addAction("Unlock Ostrel");
    unlock->setObjectName("UnlockOstrel1");
    connect(unlock, &QAction::triggered, this, [this] { items_.unlock(); });
    auto* lock = menu_.addAction("Lock Ostrel");
    lock->setObjectName("LockOstrel1");
    connect(lock, &QAction::triggered, this, [this] { items_.lock(); });
    // The doubled ampersand shows one literal ampersand and "&x" makes X the mnemonic, so this
    // reads "Unlock & Exit".
    auto* exit = menu_.addAction("Unlock && E&xit");
    exit->setObjectName("UnlockExit1");
    connect(exit, &QAction::triggered, this, [this] { items_.unlockExit(); });
    // The captured action pointers stay valid until the next Fill clears them, and that Fill
    // replaces this closure too.
    showItems_ = [this, messages, unlock, lock, exit, homepage] {
        log_.DebugLog("pop1.popup");
        const int count = items_.messageCount();
        log_.DebugLog("tml.count : " + std::to_string(count));
        // A count of 3 shows "View Messages (3)", enabled; 0 shows "No Messages", disabled.
        messages->setText(count > 0 ? QString("View Messages (%1)").arg(count) : "No Messages");
        messages->setEnabled(count > 0);
        const bool locked = items_.locked();
        // Exactly one of Unlock and Lock shows; when unlocked, the exit item drops the unlock
        // part.
        unlock->setVisible(locked);
        lock->setVisible(!locked);
        exit->setText(locked ? "Unlock && E&xit" : "E&xit");
        homepage->setVisible(items_.homepageSet());
        log_.DebugLog("end pop1.popup");
    };
}

void LockMenu::SetTitle(const std::string& caption) {
    menu_.setTitle(QString::fromStdString(caption));
    // The caption action's default widget is the QLabel made in the constructor, so this cast
    // matches it.
    static_cast<QLabel*>(caption_->defaultWidget())->setText(QString::fromStdString(caption));
}

void LockMenu::TickLayout(const std::string& path) {
    // Before the first Fill there is no Layouts submenu, and nothing is ticked.
    if (layoutsMenu_ != nullptr) TickLayoutItem(*layoutsMenu_, path);
}

void LockMenu::Open() {
    // With the button disabled, nothing is traced and the button is not pressed.
    if (!button_.isEnabled()) return;
    log_.DebugLog("tbOstrelClick");
    button_.setDown(true);
    if (showItems_) showItems_();
    // The button's top-left corner, 6 pixels left (not below 0) and 10 up; where the menu does
    // not fit below that point (the bar sits at the bottom), it opens upwards from it.
    const QPoint corner = button_.mapToGlobal(QPoint(0, 0));
    // For a button at (3, 700): x = max(3 - 6, 0) = 0 and y = 690.
    QPoint at(std::max(corner.x() - kMenuLeftShift, 0), corner.y() - kMenuUpShift);
    // Measured after showItems_ has run, so items it hid do not count toward the height.
    const int height = menu_.sizeHint().height();
    const QScreen* screen = button_.screen();
    // With a height of 300 and a screen bottom of 767, 690 + 300 exceeds 767, so y becomes 390 and
    // the menu ends at 690; with no screen it opens downwards.
    if (screen != nullptr && at.y() + height > screen->geometry().bottom()) at.ry() -= height;
    menu_.popup(at);
}

}  // namespace ostrel
