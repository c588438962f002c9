/*
 * Tests what happens when a USB drive is inserted or removed. UsbKeyHandler reads the drive's
 * portable settings file under its mount point and combines it with the lock screen state and the
 * USBprompt setting to return an action, write the log and trace to the console. AccountWorld
 * supplies the fake files, the log and the settings that each case changes.
 */
#include "core/workstation/removable/usb_key.h"

#include <gtest/gtest.h>

#include "tests/support/account_world.h"

namespace ostrel {
namespace {

constexpr const char* kMount = "/media/u/KEY/";

struct InsertionCase {
    const char* name;
    const char* driveSettings;  // the drive's Ostrel2Go/settings.ini; nullptr: none
    bool lockScreenUp;
    bool usbPrompt;
    InsertionAction action;
    std::vector<std::string> logLines;
    bool found;  // "Ostrel USB drive found." on the console
};

class UsbKeyInsertionTest : public testing::TestWithParam<InsertionCase> {};

// Each case starts from a drive folder with or without a settings file, then checks the returned
// action, the log lines and whether the console trace appeared.
TEST_P(UsbKeyInsertionTest, TheDrivesSettingsDecide) {
    const InsertionCase& c = GetParam();
    AccountWorld world;
    world.files.AddDirectories("/media/u/KEY/Ostrel2Go");
    if (c.driveSettings != nullptr) world.files.SetFile(PortableSettingsPath(kMount), c.driveSettings);
    world.Change([&c](TOstrelSettings& s) { s.USBprompt = c.usbPrompt; });
    UsbKeyHandler handler(world.files, world.log, world.settings);

    EXPECT_EQ(handler.Inserted({"Mass Storage", "usb-storage", "SanDisk Cruzer", kMount},
                               c.lockScreenUp),
              c.action);
    EXPECT_EQ(world.LogLines(), c.logLines);
    const std::vector<std::string> console = world.ConsoleLines();
    EXPECT_EQ(std::find(console.begin(), console.end(), "Ostrel USB drive found.") != console.end(),
              c.found);
}

// A drive counts as prepared when its settings have a [USB] section; from the tray, lockOnInsert=1
// then locks and logs the reason.
const char* const kLockingDrive = "[USB]\r\nlockOnInsert=1\r\nunlockOnInsert=1\r\n";
const char* const kNonLockingDrive = "[USB]\r\nlockOnInsert=0\r\n";

// A prepared drive does nothing while the lock screen is up, even with unlockOnInsert=1. An
// unprepared drive is offered for export only while locked and with USBprompt on. Settings without
// a [USB] section count as unprepared.
const InsertionCase kInsertionCases[] = {
    {"PreparedLockingDriveLocks", kLockingDrive, false, false, InsertionAction::kLock,
     {"Locked by USB Drive insertion"}, true},
    {"PreparedDriveWhileLockedOnlyTraces", kLockingDrive, true, true, InsertionAction::kNothing,
     {}, true},
    {"PreparedDriveWithoutLockSetting", kNonLockingDrive, false, false, InsertionAction::kNothing,
     {}, true},
    {"UnpreparedDriveWhileLockedIsOffered", nullptr, true, true, InsertionAction::kOfferExport,
     {}, false},
    {"UnpreparedDriveWithoutThePrompt", nullptr, true, false, InsertionAction::kNothing, {},
     false},
    {"UnpreparedDriveInTheTray", nullptr, false, true, InsertionAction::kNothing, {}, false},
    {"SettingsWithoutUsbSection", "[General]\r\nLayoutMode=1\r\n", false, true,
     InsertionAction::kNothing, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Drives, UsbKeyInsertionTest, testing::ValuesIn(kInsertionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Removal is logged only with LogCDinsertion, and the CR LF inside the drive's name becomes two
// question marks, so the entry stays on one line.
TEST(UsbKeyRemovalTest, LoggedOnlyWithLogCDinsertion) {
    for (const bool logInsertion : {false, true}) {
        AccountWorld world;
        world.Change([logInsertion](TOstrelSettings& s) { s.LogCDinsertion = logInsertion; });
        UsbKeyHandler handler(world.files, world.log, world.settings);
        handler.Removed({"Mass Storage", "usb-storage", "SanDisk\r\nCruzer", kMount});
        EXPECT_EQ(world.LogLines(),
                  logInsertion ? std::vector<std::string>{"USB Removed: Mass Storage (SanDisk??Cruzer)"}
                               : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace ostrel
