// The lock form's menu on the offscreen platform: its caption bar and where it opens, the hint of
// the message count, and "Lock Ostrel" during a re-lock countdown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include "tests/gui/launched_lock_test.h"

namespace ostrel {
namespace {

// The upper bound in milliseconds for the qWaitFor polls.
constexpr int kWaitMs = 5000;

class LockFormMenuTest : public LaunchedLockTest {
protected:
    // The tbOstrel button becomes enabled only some time after launch, so every test waits for it
    // before clicking.
    void SetUp() override {
        InstallTestLayout("[Layout]\r\nTitle=Test\r\n[MESSAGECOUNTLABEL]\r\nleft=10\r\ntop=10\r\n");
        LaunchLock("-tray");
        auto* button = form_->findChild<QToolButton*>("tbOstrel");
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, kWaitMs));
    }

    // Looks for the menu by the object name "pop1" among all of the application's widgets rather
    // than among the form's children, and gives nullptr if there is none.
    QMenu* Menu() const {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == "pop1") return qobject_cast<QMenu*>(widget);
        }
        return nullptr;
    }

    // Looks up a menu action by its object name and gives nullptr when there is no match.
    QAction* Item(const char* name) const {
        for (QAction* action : Menu()->findChildren<QAction*>()) {
            if (action->objectName() == name) return action;
        }
        return nullptr;
    }

    // Reads today's daily log file, or gives "" if the file does not exist.
    std::string Log() const {
        return platform_.files
            .ReadFile(environment_->Log().LogFolder() + DailyLogFileName(platform_.clock.Now()))
            .value_or("");
    }
};

TEST_F(LockFormMenuTest, OpensWithItsCaptionBarSixLeftAndTenAboveTheButton) {
    auto* button = form_->findChild<QToolButton*>("tbOstrel");
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kWaitMs));

    // The first action is a widget action whose label makes up the caption bar; its text ends in
    // three spaces.
    auto* caption = qobject_cast<QWidgetAction*>(menu->actions().front());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(static_cast<QLabel*>(caption->defaultWidget())->text(), "Ostrel 3.0   ");
    // The bar lies at the bottom of the screen: the menu opens upwards from that point.
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    // The left edge is 6 pixels left of the button but never below 0, so a button at x=3 gives
    // max(-3, 0) = 0.
    EXPECT_EQ(menu->geometry().left(), std::max(corner.x() - 6, 0));
    // QRect::bottom is top + height - 1, so bottom + 1 is the lower edge; with the button at
    // y=1040 the menu ends at y=1030.
    EXPECT_EQ(menu->geometry().bottom() + 1, corner.y() - 10);
    menu->close();
}

TEST_F(LockFormMenuTest, MessageCountHintsThatReadingAsksForAPassword) {
    auto* count = form_->findChild<QLabel*>("lblMessageCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->toolTip(), "Click to view messages (requires authorization)");
}

TEST_F(LockFormMenuTest, LockOstrelLocksQuietlyAndTheCountdownGoesOn) {
    // Marking the session unlocked makes the re-lock countdown label visible.
    form_->Session().MarkUnlocked();
    auto* timeToLock = form_->findChild<QLabel*>("lblTimeToLock");
    ASSERT_NE(timeToLock, nullptr);
    ASSERT_FALSE(timeToLock->isHidden());
    // The log's length at this point lets the later search skip every earlier line.
    const std::string before = Log();

    QTest::mouseClick(form_->findChild<QToolButton*>("tbOstrel"), Qt::LeftButton);
    QAction* lock = Item("LockOstrel1");
    ASSERT_TRUE(lock->isVisible());
    lock->trigger();
    EXPECT_TRUE(form_->Session().Locked());
    // A lock made from the menu writes no "Ostrel Locked" line after that point.
    EXPECT_EQ(Log().find("Ostrel Locked", before.size()), std::string::npos);
    Menu()->close();
    EXPECT_FALSE(timeToLock->isHidden());  // the countdown locks again, now logged
}

TEST_F(LockFormMenuTest, HomepageItemShowsOnlyWithAnAddressSet) {
    // The empty address must hide the item and the set address must show it; SCOPED_TRACE names
    // the case that failed.
    for (const char* url : {"", "https://example.invalid/"}) {
        SCOPED_TRACE(url);
        environment_->Settings().Modify([url](TOstrelSettings& s) { s.HomepageUrl = url; });
        QTest::mouseClick(form_->findChild<QToolButton*>("tbOstrel"), Qt::LeftButton);
        QAction* homepage = Item("VisitHomepage1");
        ASSERT_NE(homepage, nullptr);
        EXPECT_EQ(homepage->isVisible(), *url != '\0');
        Menu()->close();
    }
}

}  // namespace
}  // namespace ostrel
