#pragma once

#include <string>

#include "core/common/event_log.h"
#include "core/common/settings_store.h"
#include "core/platform/file_system.h"
#include "core/platform/removable_drives.h"

namespace ostrel {

// The portable copy's folder on a drive, and its settings file there.
inline constexpr const char* kPortableFolderName = "Ostrel2Go/";
inline constexpr const char* kUsbSection = "USB";

// The drive's portable copy settings file.
std::string PortableSettingsPath(const std::string& mountPoint);

// What the tray does about a drive that arrived.
enum class InsertionAction {
    kNothing,
    kOfferExport,  // ask whether to prepare the drive (kUnpreparedDriveQuestion)
    kLock,         // start the lock-screen launch timer
};

inline constexpr const char* kUnpreparedDriveQuestion =
    "This USB disk has not been set up for Ostrel 2 Go. Would you like to use this flash drive "
    "with Ostrel?";
inline constexpr const char* kUnpreparedDriveCaption = "Removable Media detected";

// The tray's handlers of arriving and departing drives: the traces and log lines, and the
// decision the drive's settings make. A drive carrying a portable copy whose settings say
// lockOnInsert locks the workstation when no lock screen is up; a drive without one may be
// offered for preparing while a lock screen is up.
class UsbKeyHandler {
public:
    UsbKeyHandler(FileSystem& fileSystem, EventLog& log, const OstrelSettingsStore& settings);

    InsertionAction Inserted(const RemovableDrive& drive, bool lockScreenUp);
    void Removed(const RemovableDrive& drive);

private:
    FileSystem& fileSystem_;
    EventLog& log_;
    const OstrelSettingsStore& settings_;
};

}  // namespace ostrel
