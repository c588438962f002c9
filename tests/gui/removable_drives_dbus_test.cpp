// Removable drives as UDisks2 reports them, against a python3-dbusmock UDisks2 on a private bus:
// a USB stick mounted is inserted, unmounted or unplugged is removed; a fixed disk is no drive.
#include "platform/linux/linux_removable_drives.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/support/private_bus.h"

namespace ostrel {
namespace {

// Bus name, object path and manager interface under which the UDisks2 template runs on the private
// bus.
const QString kUdisks = QStringLiteral("org.freedesktop.UDisks2");
const QString kUdisksPath = QStringLiteral("/org/freedesktop/UDisks2");
const QString kManager = QStringLiteral("org.freedesktop.UDisks2.Manager");

class RemovableDrivesTest : public PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // The mock is started only if the private bus came up; a skipped or failed base setup
        // leaves nothing to start.
        if (IsSkipped() || HasFatalFailure()) return;
        StartMock({"-t", QStringLiteral(QT_TESTCASE_SOURCEDIR "/support/udisks2_drives.py")},
                   kUdisks);
    }

    // Plug, Mount and Unplug are methods of the mock's manager, called with positional arguments.
    void Udisks(const QString& method, const QVariantList& arguments) {
        Call(kUdisks, kUdisksPath, kManager, method, arguments);
    }
    // Each callback is recorded as "inserted" or "removed" plus the mount point, in the order it
    // arrives.
    void Watch(LinuxRemovableDrives& drives) {
        drives.StartWatching(
            [this](const RemovableDrive& d) { events_.push_back("inserted " + d.mountPoint); },
            [this](const RemovableDrive& d) { events_.push_back("removed " + d.mountPoint); });
    }
    // Runs the event loop until count events have arrived or kBusWaitMs has passed; it returns
    // false on time-out.
    bool WaitForEvents(std::size_t count) {
        return QTest::qWaitFor([&] { return events_.size() >= count; }, kBusWaitMs);
    }

    std::vector<std::string> events_;
};

TEST_F(RemovableDrivesTest, AUsbStickComesAndGoesAFixedDiskDoesNot) {
    LinuxRemovableDrives drives(bus_, [](const std::string&) {});
    Watch(drives);
    // sda is plugged with false and "ata" and mounted at "/", yet it must produce no event; sdb,
    // plugged with true and "usb", is the only drive.
    Udisks("Plug", {"sda", false, "ata"});
    Udisks("Mount", {"sda", "/"});
    Udisks("Plug", {"sdb", true, "usb"});
    Udisks("Mount", {"sdb", "/media/u/KEY"});
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_EQ(drives.Mounted().size(), 1u);
    const RemovableDrive stick = drives.Mounted().front();
    // The mount point is reported with a trailing slash added.
    EXPECT_EQ(stick.mountPoint, "/media/u/KEY/");
    EXPECT_EQ(stick.deviceType, "usb");
    // The drive is plugged as sdb but reported as the partition device.
    EXPECT_EQ(stick.driverName, "/dev/sdb1");
    EXPECT_EQ(stick.friendlyName, "SanDisk Cruzer");

    // Mounting at an empty path unmounts the drive, which gives the second event, "removed".
    Udisks("Mount", {"sdb", ""});
    ASSERT_TRUE(WaitForEvents(2));
    Udisks("Mount", {"sdb", "/media/u/KEY"});
    // A drive that is gone before it could be read was never there.
    ASSERT_TRUE(WaitForEvents(3));
    // Unplugging the drive while it is mounted gives the fourth event.
    Udisks("Unplug", {"sdb"});
    ASSERT_TRUE(WaitForEvents(4)) << testing::PrintToString(events_);
    // An extra 100 ms lets any surplus event show up in the comparison.
    QTest::qWait(100);
    EXPECT_EQ(events_, (std::vector<std::string>{"inserted /media/u/KEY/", "removed /media/u/KEY/",
                                                 "inserted /media/u/KEY/",
                                                 "removed /media/u/KEY/"}));
    EXPECT_TRUE(drives.Mounted().empty());
}

TEST_F(RemovableDrivesTest, DrivesMountedBeforeTheStartAreKnownNotReported) {
    // The stick is plugged and mounted before the drives object exists.
    Udisks("Plug", {"sdc", true, "usb"});
    Udisks("Mount", {"sdc", "/media/u/OLD"});
    LinuxRemovableDrives drives(bus_, [](const std::string&) {});
    Watch(drives);
    // Mounted fills asynchronously after start, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drives.Mounted().empty(); }, kBusWaitMs));
    EXPECT_EQ(drives.Mounted().front().mountPoint, "/media/u/OLD/");
    // After a further 200 ms, the drive that was already mounted must still not have been
    // reported.
    QTest::qWait(200);
    EXPECT_TRUE(events_.empty());
}

TEST_F(RemovableDrivesTest, WithoutUdisksNothingIsKnownAndItSaysSo) {
    std::vector<std::string> traces;
    // A separately named connection to the same private bus, closed by that name at the end.
    QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("no-udisks"));
    // Stopping the mock leaves no UDisks2 name on the bus.
    StopProcess(*mocks_.front());
    LinuxRemovableDrives drives(bus, [&traces](const std::string& line) { traces.push_back(line); });
    Watch(drives);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !traces.empty(); }, kBusWaitMs));
    EXPECT_TRUE(drives.Mounted().empty());
    // The missing service is reported exactly once.
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_TRUE(traces[0].starts_with("removable drives: UDisks2 is not there")) << traces[0];
    QDBusConnection::disconnectFromBus(QStringLiteral("no-udisks"));
}

}  // namespace
}  // namespace ostrel
