/*
 * Builds the export dialog: a media list whose row picks one of three stacked pages (USB drive, CD
 * folder, floppy notice), the option check boxes, and OK and Cancel beside a status label. Choices
 * reads the widgets into ExportChoices and maps the list row onto ExportMedia. OkClick rejects a
 * USB export that has no drive, calls PortableCopy::Export with a callback that writes progress
 * into the status label, and closes the dialog as accepted.
 */
#include "gui/workstation/removable/export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/workstation/removable/usb_key.h"

namespace ostrel {

namespace {

// Returns a parentless box that takes its parent when it is added to a layout.
QCheckBox* Check(const char* caption, const char* name, bool checked) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// The trailing stretch keeps a page's widgets packed at the top.
QWidget* Page(std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    layout->addStretch();
    return page;
}

}  // namespace

ExportDialog::ExportDialog(PortableCopy& copy, const std::vector<RemovableDrive>& drives,
                           const std::string& cdFolder, QWidget* parent)
    : QDialog(parent), copy_(copy), drives_(drives) {
    setObjectName("frmExport");
    setWindowTitle("Export to Removable Media");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    media_ = new QListWidget;
    media_->setObjectName("lv");
    // Choices casts the row number straight to ExportMedia, so this order has to follow that
    // enumeration's.
    media_->addItems({"USB", "CD-ROM", "Floppy"});
    media_->setFixedWidth(120);
    auto* mediaColumn = new QVBoxLayout;
    mediaColumn->addWidget(new QLabel("Choose Media"));
    mediaColumn->addWidget(media_);
    body->addLayout(mediaColumn);

    driveList_ = new QComboBox;
    driveList_->setObjectName("JvDriveCombo1");
    for (const RemovableDrive& drive : drives_) {
        driveList_->addItem(QString::fromStdString(drive.mountPoint + "  " + drive.friendlyName));
    }
    // Filled once, for the drive chosen when the dialog opens.
    auto* target = new QLabel(
        drives_.empty() ? QString("No removable drive is mounted.")
                        : QString::fromStdString("Files will be written to " +
                                                 drives_.front().mountPoint + kPortableFolderName));
    cdFolder_ = new QLineEdit(QString::fromStdString(cdFolder));
    cdFolder_->setObjectName("edCDfolder");
    cdFolder_->setEnabled(false);
    pages_ = new QStackedWidget;
    // Page order matches the list rows, because the row change sets the page index directly.
    pages_->addWidget(Page({new QLabel("Select your USB drive"), driveList_, target}));
    pages_->addWidget(Page({new QLabel("Be sure to burn files to ROOT folder of CD!"),
                            new QLabel("Select folder to export Ostrel program && settings to."),
                            cdFolder_}));
    pages_->addWidget(Page({new QLabel("Select your Floppy Drive"),
                            new QLabel("Exporting to a floppy disk is not available.")}));
    body->addWidget(pages_, 1);
    layout->addLayout(body);

    autoLock_ = Check("Auto-Lock upon insertion", "chkAutoLock", true);
    autoUnlock_ = Check("Auto-Unlock upon insertion", "chkAutoUnlock", true);
    autoUnlock_->setToolTip("Stored on the drive only: inserting a drive never unlocks the lock.");
    copyProgram_ = Check("Copy the Ostrel program", "chkCopyOstrel", true);
    autoRun_ = Check("Prompt to Run Ostrel from drive if not running", "chkAutoRun", true);
    noPassword_ =
        Check("Do not Store Password on USB Drive (recommended)", "chkNoPassword", true);
    currentLayoutOnly_ = Check("Only copy current layout", "chkCurrentLayoutOnly", false);
    for (QCheckBox* box :
         {autoLock_, autoUnlock_, copyProgram_, autoRun_, noPassword_, currentLayoutOnly_}) {
        layout->addWidget(box);
    }
    status_ = new QLabel;
    status_->setObjectName("StatusBar1");
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("&OK");
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel");
    cancel->setObjectName("btnCancel");
    buttons->addWidget(status_, 1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(media_, &QListWidget::currentRowChanged, this, [this](int row) {
        pages_->setCurrentIndex(row);
        // Choosing USB opens the drive combo's popup at once.
        if (row == 0) driveList_->showPopup();
    });
    connect(ok, &QPushButton::clicked, this, &ExportDialog::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Signals are blocked so that the first selection does not pop up the drive list while the
    // dialog is still being built; the stack already shows page 0, the first page added.
    media_->blockSignals(true);
    media_->setCurrentRow(0);
    media_->blockSignals(false);
}

ExportChoices ExportDialog::Choices() const {
    ExportChoices choices;
    // currentRow is -1 when nothing is selected, and clamping turns that into row 0, USB.
    choices.media = static_cast<ExportMedia>(std::max(0, media_->currentRow()));
    if (choices.media == ExportMedia::kUsb) {
        const int drive = driveList_->currentIndex();
        // With no drives the index is -1 and the target stays empty, which OkClick then refuses.
        if (drive >= 0) choices.target = drives_[static_cast<std::size_t>(drive)].mountPoint;
    } else if (choices.media == ExportMedia::kCd) {
        // The CD target is the folder text as shown; a floppy choice leaves the target empty.
        choices.target = cdFolder_->text().toStdString();
    }
    choices.lockOnInsert = autoLock_->isChecked();
    choices.unlockOnInsert = autoUnlock_->isChecked();
    choices.copyProgram = copyProgram_->isChecked();
    choices.autoRun = autoRun_->isChecked();
    choices.noPassword = noPassword_->isChecked();
    choices.currentLayoutOnly = currentLayoutOnly_->isChecked();
    return choices;
}

void ExportDialog::OkClick() {
    const ExportChoices choices = Choices();
    // Only USB is checked here; CD and floppy choices go to Export as they are.
    if (choices.media == ExportMedia::kUsb && choices.target.empty()) {
        status_->setText("No removable drive is mounted.");
        return;
    }
    copy_.Export(choices, [this](const std::string& line) {
        status_->setText(QString::fromStdString(line));
        // Export runs on this thread, so without an immediate repaint the label would only update
        // after it returns.
        status_->repaint();
    });
    accept();
}

}  // namespace ostrel
