#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <map>
#include <string>

#include "core/platform/removable_drives.h"

class QDBusMessage;

namespace ostrel {

// Removable drives through UDisks2 on the system bus: a block device with a file system whose
// drive is removable (or sits on USB) counts once one of its mount points is known; it counts as
// removed when it is unmounted or its object goes. Each object that changes is read afresh.
class LinuxRemovableDrives : public QObject, public RemovableDrives {
    Q_OBJECT

public:
    using Trace = std::function<void(const std::string&)>;

    LinuxRemovableDrives(const QDBusConnection& bus, Trace trace);

    // Known once UDisks2 has answered the first question StartWatching asks.
    std::vector<RemovableDrive> Mounted() const override;
    void StartWatching(Handler inserted, Handler removed) override;

private slots:
    void ObjectChanged(const QDBusMessage& message);
    void ObjectRemoved(const QDBusMessage& message);

private:
    // Reads the block device's drive and mount point and reports a change of its mount.
    void Consider(const QString& path, bool report);
    QVariant Property(const QString& path, const QString& interface, const QString& name) const;

    QDBusConnection bus_;
    Trace trace_;
    Handler inserted_;
    Handler removed_;
    std::map<QString, RemovableDrive> mounted_;  // by block device object
};

}  // namespace ostrel
