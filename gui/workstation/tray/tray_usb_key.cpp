/*
 * Connects removable-drive events to the tray. Each insertion goes to UsbKeyHandler along with the
 * lock-screen state, and the handler decides between a lock, an export offer or nothing. Removals
 * are handed straight to the handler. An export offer first asks with an OK/Cancel warning box.
 * After OK and administrator authorization, ExportDialog opens over the lock form.
 */
#include "gui/workstation/tray/tray_usb_key.h"

#include "gui/common/form_helpers.h"
#include "gui/workstation/removable/export_dialog.h"

namespace ostrel {

namespace {

constexpr const char* kExportAction = "export Ostrel to removable media";

}  // namespace

TrayUsbKey::TrayUsbKey(AgentEnvironment& environment, std::unique_ptr<RemovableDrives> drives,
                       Authorizer& authorizer, std::function<bool()> lockScreenUp,
                       std::function<QWidget*()> lockForm)
    : environment_(environment),
      drives_(std::move(drives)),
      authorizer_(authorizer),
      lockScreenUp_(std::move(lockScreenUp)),
      lockForm_(std::move(lockForm)),
      handler_(environment.Files(), environment.Log(), environment.Settings()) {
    // Watching begins as soon as the object is built, so insertions can arrive before any signal
    // is connected.
    drives_->StartWatching([this](const RemovableDrive& drive) { Inserted(drive); },
                           [this](const RemovableDrive& drive) { handler_.Removed(drive); });
}

void TrayUsbKey::Inserted(const RemovableDrive& drive) {
    // The handler decides from both the drive and whether the lock screen is up right now.
    const InsertionAction action = handler_.Inserted(drive, lockScreenUp_());
    // A lock request emits lockDue and then ends here, because only kOfferExport goes on to the
    // question.
    if (action == InsertionAction::kLock) emit lockDue();
    if (action != InsertionAction::kOfferExport) return;
    const MessageReply reply = environment_.UserDialogs().ShowMessageBox(
        {kUnpreparedDriveQuestion, kUnpreparedDriveCaption, MessageIcon::kWarning,
         MessageButtons::kOkCancel, true});
    if (reply != MessageReply::kOk) return;
    environment_.Log().DebugLog(":OK clicked to dialog box");
    // The lock screen is up: whoever inserted the drive proves to be an administrator before
    // the settings go onto it.
    if (authorizer_.Authorize(kExportAction, kPermissionAdmin)) OpenExport(lockForm_());
}

void TrayUsbKey::OpenExport(QWidget* parent) {
    const SystemInfo& system = environment_.System();
    // The copier is built per export and lives only as long as the modal dialog below.
    PortableCopy copy(environment_.Files(), environment_.Platform().Folders(), environment_.Log(),
                      environment_.UserDialogs(), environment_.Settings(),
                      environment_.Places());
    // The drive list is taken as it stands at this moment; drives inserted while the dialog is
    // open are not added by this call.
    ExportDialog dialog(copy, drives_->Mounted(), system.DataFolder() + "Ostrel2GoCD/", parent);
    CentreOnScreen(&dialog);
    dialog.exec();
}

}  // namespace ostrel
