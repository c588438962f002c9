/*
 * Tracks mounted removable drives through UDisks2 on D-Bus. StartWatching subscribes to
 * object-added, object-removed and property-change signals, then asks for every managed object
 * without waiting. Each block-device path goes to Consider, which reads its mount point and drive
 * properties with blocking calls and records or drops it in mounted_. Drives found by the first
 * scan are recorded silently; only later changes reach the handlers. Mounted copies the current
 * records.
 */
#include "platform/linux/linux_removable_drives.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace ostrel {

namespace {

using ManagedObjects = QMap<QDBusObjectPath, QMap<QString, QVariantMap>>;

const QString kUdisks = QStringLiteral("org.freedesktop.UDisks2");
const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlockPrefix = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kDrive = QStringLiteral("org.freedesktop.UDisks2.Drive");
// Consider can make up to eight blocking reads, so a stalled service can hold the caller for up to
// 16 seconds.
constexpr int kCallTimeoutMs = 2000;

// A byte string of UDisks2 ("ay", ended by a NUL) as text.
QString ByteText(const QByteArray& bytes) {
    // The text is cut at the first NUL; bytes with no NUL are kept whole.
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

// The first of the mount points ("aay").
QString FirstMountPoint(const QVariant& value) {
    // A missing property (an empty QVariant) or a value that is not an array gives no mount point.
    if (!value.canConvert<QDBusArgument>()) return {};
    const QDBusArgument argument = value.value<QDBusArgument>();
    QString first;
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray point;
        argument >> point;
        // The whole array is read so it is consumed fully, but only the first non-empty point is
        // kept.
        if (first.isEmpty()) first = ByteText(point);
    }
    argument.endArray();
    return first;
}

}  // namespace

LinuxRemovableDrives::LinuxRemovableDrives(const QDBusConnection& bus, Trace trace)
    : bus_(bus), trace_(std::move(trace)) {
    // The nested map types are registered so the GetManagedObjects reply can be decoded.
    qDBusRegisterMetaType<QVariantMap>();
    qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
    qDBusRegisterMetaType<ManagedObjects>();
}

std::vector<RemovableDrive> LinuxRemovableDrives::Mounted() const {
    std::vector<RemovableDrive> drives;
    for (const auto& [path, drive] : mounted_) drives.push_back(drive);
    return drives;
}

void LinuxRemovableDrives::StartWatching(Handler inserted, Handler removed) {
    inserted_ = std::move(inserted);
    removed_ = std::move(removed);
    bus_.connect(kUdisks, kRoot, kObjectManager, QStringLiteral("InterfacesAdded"), this,
                 SLOT(ObjectChanged(QDBusMessage)));
    bus_.connect(kUdisks, kRoot, kObjectManager, QStringLiteral("InterfacesRemoved"), this,
                 SLOT(ObjectRemoved(QDBusMessage)));
    // The empty path takes PropertiesChanged from every UDisks2 object; Consider keeps only block
    // devices.
    bus_.connect(kUdisks, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(ObjectChanged(QDBusMessage)));
    // Asked without waiting: a UDisks2 that is slow to start holds up nothing.
    const QDBusMessage call = QDBusMessage::createMethodCall(kUdisks, kRoot, kObjectManager,
                                                             QStringLiteral("GetManagedObjects"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        // deleteLater, not delete, because the watcher is still inside its own finished signal.
        watcher->deleteLater();
        const QDBusPendingReply<ManagedObjects> reply = *watcher;
        if (reply.isError()) {
            trace_("removable drives: UDisks2 is not there (" +
                   reply.error().message().toStdString() + ")");
            return;
        }
        const ManagedObjects objects = reply.value();
        for (auto object = objects.constBegin(); object != objects.constEnd(); ++object) {
            // report is false, so drives already mounted before watching began are recorded but
            // not announced.
            Consider(object.key().path(), false);
        }
    });
}

void LinuxRemovableDrives::ObjectChanged(const QDBusMessage& message) {
    // For PropertiesChanged the changed object is the message's own path; for InterfacesAdded it
    // is the first argument.
    if (message.member() == QStringLiteral("PropertiesChanged")) {
        Consider(message.path(), true);
    } else if (!message.arguments().isEmpty()) {
        Consider(message.arguments().constFirst().value<QDBusObjectPath>().path(), true);
    }
}

void LinuxRemovableDrives::ObjectRemoved(const QDBusMessage& message) {
    if (message.arguments().isEmpty()) return;
    const QString path = message.arguments().constFirst().value<QDBusObjectPath>().path();
    const auto known = mounted_.find(path);
    // Only objects recorded as mounted produce a removal.
    if (known == mounted_.end()) return;
    const RemovableDrive drive = known->second;
    mounted_.erase(known);
    if (removed_) removed_(drive);
}

QVariant LinuxRemovableDrives::Property(const QString& path, const QString& interface,
                                        const QString& name) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kUdisks, path, kProperties, QStringLiteral("Get"));
    call << interface << name;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
    // An error reply or a timeout gives an empty QVariant, which later reads as false or empty.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

void LinuxRemovableDrives::Consider(const QString& path, bool report) {
    // Drive objects and other non-block objects are ignored here.
    if (!path.startsWith(kBlockPrefix)) return;
    RemovableDrive drive;
    const QString mountPoint = FirstMountPoint(Property(path, kFilesystem, QStringLiteral("MountPoints")));
    // An unmounted block device leaves drive empty, which the bookkeeping below treats as gone.
    if (!mountPoint.isEmpty()) {
        const QString drivePath =
            Property(path, kBlock, QStringLiteral("Drive")).value<QDBusObjectPath>().path();
        const QString bus = Property(drivePath, kDrive, QStringLiteral("ConnectionBus")).toString();
        // Counts as removable when either flag is set or the drive sits on the USB bus.
        const bool removable =
            Property(drivePath, kDrive, QStringLiteral("Removable")).toBool() ||
            Property(drivePath, kDrive, QStringLiteral("MediaRemovable")).toBool() ||
            bus == QStringLiteral("usb");
        if (removable) {
            const QString name =
                Property(drivePath, kDrive, QStringLiteral("Vendor")).toString().trimmed() + ' ' +
                Property(drivePath, kDrive, QStringLiteral("Model")).toString().trimmed();
            // The mount point gets a trailing slash: "/media/x" becomes "/media/x/".
            drive = {bus.toStdString(),
                     ByteText(Property(path, kBlock, QStringLiteral("Device")).toByteArray())
                         .toStdString(),
                     name.trimmed().toStdString(),
                     (mountPoint.endsWith('/') ? mountPoint : mountPoint + '/').toStdString()};
        }
    }
    const auto known = mounted_.find(path);
    const bool wasMounted = known != mounted_.end();
    // A repeated signal with the same mount point changes nothing, so duplicates are not reported.
    // A new mount point is reported as a fresh insertion, with no removal before it.
    if (!drive.mountPoint.empty() && (!wasMounted || known->second.mountPoint != drive.mountPoint)) {
        mounted_[path] = drive;
        if (report && inserted_) inserted_(drive);
    } else if (drive.mountPoint.empty() && wasMounted) {
        const RemovableDrive gone = known->second;
        mounted_.erase(known);
        if (report && removed_) removed_(gone);
    }
}

}  // namespace ostrel
