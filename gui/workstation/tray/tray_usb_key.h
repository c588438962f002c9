#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "core/common/authorization.h"
#include "core/platform/removable_drives.h"
#include "core/workstation/removable/usb_key.h"
#include "gui/workstation/agent_environment.h"

class QWidget;

namespace ostrel {

// The tray's removable drives: a drive carrying a portable copy that says lockOnInsert locks
// the workstation; an unprepared drive inserted while the lock screen is up may be prepared
// (with the administrator's permission); departures are traced and, with LogCDinsertion, logged.
class TrayUsbKey : public QObject {
    Q_OBJECT

public:
    // `lockForm`: the lock form while one exists, above which the export dialog then opens.
    TrayUsbKey(AgentEnvironment& environment, std::unique_ptr<RemovableDrives> drives,
               Authorizer& authorizer, std::function<bool()> lockScreenUp,
               std::function<QWidget*()> lockForm);

    // Opens the export dialog modally over the parent, the drives mounted now in its list.
    void OpenExport(QWidget* parent);

signals:
    // A drive asks for the lock screen.
    void lockDue();

private:
    void Inserted(const RemovableDrive& drive);

    AgentEnvironment& environment_;
    std::unique_ptr<RemovableDrives> drives_;
    Authorizer& authorizer_;
    std::function<bool()> lockScreenUp_;
    std::function<QWidget*()> lockForm_;
    UsbKeyHandler handler_;
};

}  // namespace ostrel
