#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ostrel {

// A removable drive with a mounted file system; the mount point (ending with "/") stands for the
// drive letter.
struct RemovableDrive {
    std::string deviceType;    // how it is attached ("usb", ...)
    std::string driverName;    // its block device ("/dev/sdb1")
    std::string friendlyName;  // maker and model
    std::string mountPoint;
};

// Removable drives as they come and go.
class RemovableDrives {
public:
    using Handler = std::function<void(const RemovableDrive&)>;

    virtual ~RemovableDrives() = default;
    // The removable drives mounted now.
    virtual std::vector<RemovableDrive> Mounted() const = 0;
    // From now on, on the GUI thread: `inserted` when a removable drive's file system is
    // mounted, `removed` when it is unmounted or the drive goes.
    virtual void StartWatching(Handler inserted, Handler removed) = 0;
};

}  // namespace ostrel
