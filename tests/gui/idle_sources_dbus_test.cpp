// logind and the desktop screen saver as the idle detector sees them, against python3-dbusmock
// services on a private bus.
#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/sleep_events.h"
#include "core/workstation/process/idle_change_log.h"
#include "gui/workstation/process/idle_detector_host.h"
#include "platform/linux/idle_desktop_screen_saver.h"
#include "platform/linux/linux_idle_sources.h"
#include "platform/linux/logind_watcher.h"
#include "tests/support/private_bus.h"

namespace ostrel {
namespace {

// Names of the logind and screen saver services as the mocks register them on the private bus.
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
const QString kSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
// Upper bound for each wait on a signal or state coming over the bus.
constexpr int kWaitMs = 10000;

// A desktop screen saver that starts as the parameter "active" says.
constexpr char kSaverTemplate[] = R"(
BUS_NAME = 'org.freedesktop.ScreenSaver'
MAIN_OBJ = '/org/freedesktop/ScreenSaver'
MAIN_IFACE = 'org.freedesktop.ScreenSaver'
SYSTEM_BUS = False

def load(mock, parameters):
    mock.active = parameters.get('active', False)
    mock.AddMethods(MAIN_IFACE, [
        ('GetActive', '', 'b', 'ret = self.active'),
        ('SetActive', 'b', '', 'self.active = args[0]; '
                               'self.EmitSignal("", "ActiveChanged", "b", [args[0]])'),
    ])
)";

// Sets an environment variable for one test.
class ScopedEnv {
public:
    // A null value unsets the variable, while a non-null value, even an empty one, sets it.
    // Whether the variable was set before is recorded so the destructor can restore it.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // Puts back the old value, or unsets the variable if it was unset before.
    ~ScopedEnv() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object. String literals do.
    const char* name_;
    bool had_;
    QByteArray old_;
};

class IdleBusTest : public PrivateBusTest {
protected:
    // logind with the session "c1", optionally found by process id.
    void StartLogind() {
        // Starts logind with session "c1" and adds GetSessionByPID returning that session's path.
        // This lets the watcher find c1 by process id when XDG_SESSION_ID is unset.
        StartMock({"-t", "logind"}, kLogind);
        Call(kLogind, kLogindPath, kMock, "AddSession", {"c1", "seat0", 1000u, "tester", true});
        Call(kLogind, kLogindPath, kMock, "AddMethod",
             {kManager, "GetSessionByPID", "u", "o", "ret = '" + kSessionPath + "'"});
    }

    // Writes the screen saver template into the temporary folder and starts it with "active" set
    // as asked.
    QProcess& StartSaver(bool active) {
        const QString path = templates_.filePath(QStringLiteral("desktop_saver.py"));
        QFile file(path);
        // An EXPECT rather than an ASSERT, because ASSERT only works in functions that return
        // void, and this one returns a reference.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kSaverTemplate) > 0);
        file.close();
        return StartMock(
            {"-t", path, "-p", active ? R"({"active": true})" : R"({"active": false})"}, kSaver);
    }

    // logind sends PrepareForSleep with true before sleeping and false after waking.
    void PrepareForSleep(bool start) {
        Call(kLogind, kLogindPath, kMock, "EmitSignal",
             {kManager, "PrepareForSleep", "b", QVariantList{start}});
    }

    void SetLockedHint(bool locked) {
        Call(kLogind, kSessionPath, "org.freedesktop.login1.Session", "SetLockedHint", {locked});
    }

    // Collects every trace line the watcher or sources write, so tests can expect none or exact
    // ones.
    LogindWatcher::Trace Recorder() {
        return [this](const std::string& line) { traces_.push_back(line); };
    }

    QTemporaryDir templates_;
    std::vector<std::string> traces_;
};

TEST_F(IdleBusTest, PrepareForSleepGivesSuspendThenResume) {
    StartLogind();
    LogindWatcher watcher(bus_, Recorder());
    QSignalSpy events(&watcher, &LogindWatcher::PowerEvent);
    PrepareForSleep(true);
    PrepareForSleep(false);
    // The watcher is expected to turn the true and false signals into a suspend event and then a
    // resume event.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, kWaitMs));
    EXPECT_EQ(events.at(0).at(0).toInt(), kPowerSuspend);
    EXPECT_EQ(events.at(1).at(0).toInt(), kPowerResumeSuspend);
    EXPECT_TRUE(traces_.empty());
}

TEST_F(IdleBusTest, SessionLockFollowsLockedHint) {
    StartLogind();
    // The session is named by the environment, or else found by this process's id.
    for (const QByteArray& sessionId : {QByteArray("c1"), QByteArray()}) {
        SCOPED_TRACE(sessionId.isNull() ? "by process" : "by id");
        const ScopedEnv env("XDG_SESSION_ID", sessionId);
        // The hint is set before the watcher is built, so a true reading comes from the
        // constructor's first look.
        SetLockedHint(true);
        LogindWatcher watcher(bus_, Recorder());
        EXPECT_TRUE(watcher.SessionLocked());
        SetLockedHint(false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.SessionLocked(); }, kWaitMs));
        SetLockedHint(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.SessionLocked(); }, kWaitMs));
        EXPECT_TRUE(traces_.empty());
    }
}

TEST_F(IdleBusTest, WithoutLogindOrBusTracesAndGoesOn) {
    const ScopedEnv env("XDG_SESSION_ID", "c1");
    // No logind mock is started, so the watcher is expected to trace one line and report the
    // session as not locked.
    LogindWatcher withoutLogind(bus_, Recorder());
    EXPECT_FALSE(withoutLogind.SessionLocked());
    ASSERT_EQ(traces_.size(), 1u);
    // rfind with position 0 checks only the start, so this tests for a prefix.
    EXPECT_EQ(traces_[0].rfind("logind: no session: ", 0), 0u) << traces_[0];

    traces_.clear();
    // A connection under an unknown name is not connected, which gives the no-bus case.
    LogindWatcher withoutBus(QDBusConnection(QStringLiteral("no such bus")), Recorder());
    EXPECT_FALSE(withoutBus.SessionLocked());
    EXPECT_EQ(traces_, std::vector<std::string>{"logind: no system bus"});
}

TEST_F(IdleBusTest, DesktopScreenSaverReadAtStart) {
    StartSaver(true);
    DesktopScreenSaver saver(bus_);
    EXPECT_EQ(saver.Active(), true);
}

TEST_F(IdleBusTest, DesktopScreenSaverFollowsTheServiceAndItsSignal) {
    // Built before any saver service exists, so Active starts as nullopt.
    DesktopScreenSaver saver(bus_);
    EXPECT_EQ(saver.Active(), std::nullopt);

    QProcess& mock = StartSaver(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return saver.Active() == false; }, kWaitMs));
    Call(kSaver, kSaverPath, kSaver, "SetActive", {true});
    EXPECT_TRUE(QTest::qWaitFor([&] { return saver.Active() == true; }, kWaitMs));

    // Once the service stops, Active must go back to nullopt.
    StopProcess(mock);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !saver.Active().has_value(); }, kWaitMs));
}

// The host hands logind's notifications and the session's state to the detector: the lock
// form's log lines come out of them.
TEST_F(IdleBusTest, HostReportsPowerLockAndSaverChanges) {
    StartLogind();
    StartSaver(false);
    const ScopedEnv env("XDG_SESSION_ID", "c1");
    // Both bus arguments get the private bus, so logind and the screen saver are found on the same
    // mock bus.
    IdleDetectorHost host(std::make_unique<LinuxIdleSources>(bus_, bus_, Recorder()));
    TmcDetectIdle& detector = host.Detector();
    std::vector<std::string> lines;
    // Collects the log lines made from each change set.
    detector.SetOnChange([&](TmcDetectIdle& sender, IdleChangeSet changes) {
        for (const std::string& line : IdleChangeLogLines(sender, changes)) lines.push_back(line);
    });

    PrepareForSleep(true);
    PrepareForSleep(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() == 2; }, kWaitMs));
    EXPECT_EQ(lines, (std::vector<std::string>{"Power Suspended", "Power Resumed"}));

    lines.clear();
    // After the timer is started, the lock and screen saver changes are expected to come out as
    // log lines.
    detector.SetTimerInterval(20);
    detector.SetTimerEnabled(true);
    SetLockedHint(true);
    Call(kSaver, kSaverPath, kSaver, "SetActive", {true});
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines.size() == 2; }, kWaitMs));
    // Waits a little longer so that an extra line would show up as more than two.
    QTest::qWait(100);
    // The two lines may arrive on one tick or on two, so they are sorted before comparing.
    std::sort(lines.begin(), lines.end());  // one tick or two
    EXPECT_EQ(lines, (std::vector<std::string>{"ScreenSaver Started", "Workstation Locked"}));
}

}  // namespace
}  // namespace ostrel
