/*
 * Decides what the tray does when a removable drive arrives, and logs arrivals and removals.
 * Inserted reads the drive's portable settings file, found through PortableSettingsPath, and
 * returns an InsertionAction. Removed only traces the drive and, when the settings ask for it,
 * logs the removal.
 */
#include "core/workstation/removable/usb_key.h"

#include "core/common/ini_file.h"

namespace ostrel {

namespace {

void TraceDrive(EventLog& log, const std::string& event, const RemovableDrive& drive) {
    log.DebugLog("USB " + event + " - Device Type = " + drive.deviceType);
    log.DebugLog("Driver Name = " + drive.driverName);
    log.DebugLog("Friendly Name = " + drive.friendlyName);
}

}  // namespace

std::string PortableSettingsPath(const std::string& mountPoint) {
    // The mount point must end in '/': "/media/key/" gives "/media/key/Ostrel2Go/settings.ini".
    return mountPoint + kPortableFolderName + "settings.ini";
}

UsbKeyHandler::UsbKeyHandler(FileSystem& fileSystem, EventLog& log,
                             const OstrelSettingsStore& settings)
    : fileSystem_(fileSystem), log_(log), settings_(settings) {}

InsertionAction UsbKeyHandler::Inserted(const RemovableDrive& drive, bool lockScreenUp) {
    TraceDrive(log_, "Inserted", drive);
    log_.DebugLog("Drive Letter = " + drive.mountPoint);
    const std::string path = PortableSettingsPath(drive.mountPoint);
    // An export is offered only when all three hold; a missing file with no lock screen up falls
    // through to the reads below, each defaulting to false.
    if (!fileSystem_.FileExists(path) && lockScreenUp && settings_.Get()->USBprompt) {
        return InsertionAction::kOfferExport;
    }
    const IniFile file(fileSystem_, path);
    if (file.SectionExists(kUsbSection)) log_.ConsoleLog("Ostrel USB drive found.");
    const bool unlockOnInsert = file.ReadBool(kUsbSection, "unlockOnInsert", false);
    const bool lockOnInsert = file.ReadBool(kUsbSection, "lockOnInsert", false);
    // While locked, every drive gives kNothing, whatever its settings say.
    if (lockScreenUp) {
        log_.DebugLog(":currently locked");
        // The drive's unlockOnInsert, username and password unlock nothing: a file anyone can
        // write is no key to open the lock.
        if (unlockOnInsert) log_.DebugLog(":unlock on insert = true");
        return InsertionAction::kNothing;
    }
    if (!lockOnInsert) return InsertionAction::kNothing;
    log_.DebugLog(":usb wants lock on insertion");
    log_.WriteLog("Locked by USB Drive insertion");
    return InsertionAction::kLock;
}

void UsbKeyHandler::Removed(const RemovableDrive& drive) {
    TraceDrive(log_, "Removed", drive);
    log_.DebugLog("usb drive: " + drive.mountPoint);
    // A removal reaches the daily log only under the LogCDinsertion setting.
    if (settings_.Get()->LogCDinsertion) {
        log_.WriteLog("USB Removed: " + drive.deviceType + " (" + drive.friendlyName + ")");
    }
}

}  // namespace ostrel
