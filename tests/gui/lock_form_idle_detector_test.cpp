// The lock form's own idle detector on the offscreen platform: the suspend and resume it is told
// of while the lock is up become daily-log lines, and it goes with the session.
#include <gtest/gtest.h>

#include <QTest>

#include "core/common/passwords.h"
#include "core/platform/sleep_events.h"
#include "tests/gui/launched_lock_test.h"

namespace ostrel {
namespace {

class LockFormIdleDetectorTest : public LaunchedLockTest {
protected:
    std::string Log() const {
        return platform_.files
            .ReadFile(environment_->Log().LogFolder() + DailyLogFileName(platform_.clock.Now()))
            .value_or("");
    }
};

TEST_F(LockFormIdleDetectorTest, PowerChangesWhileLockedAreLoggedUntilTheSessionEnds) {
    const std::string program = platform_.system.programFolder;
    platform_.files.SetFile(program + "settings.ini",
                            "[Security]\r\npasswordHash=" + HashPassword("secret") + "\r\n");
    LaunchLock("-tray");
    FakeDesktopIdleSources* lockSources = platform_.idleSources;
    ASSERT_NE(lockSources, nullptr);
    const int detectors = platform_.idleSourcesAlive;

    lockSources->events.Send(kPowerSuspend);
    lockSources->events.Send(kPowerResumeSuspend);
    const std::string log = Log();
    const std::size_t suspended = log.find("] Power Suspended\r\n");
    ASSERT_NE(suspended, std::string::npos);
    EXPECT_NE(log.find("] Power Resumed\r\n", suspended), std::string::npos);

    form_->PostCommand("shutdown");
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Session().Ended(); }, 5000));
    EXPECT_EQ(platform_.idleSourcesAlive, detectors - 1);  // the tray's stays
}

}  // namespace
}  // namespace ostrel
