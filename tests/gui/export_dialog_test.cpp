// The export dialog writes the portable copy to the drive chosen in its list with the options
// its boxes give, and writes nothing without a drive.
#include "gui/workstation/removable/export_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/common/ini_file.h"
#include "platform/fake/fake_folder_listing.h"
#include "tests/support/account_world.h"

namespace ostrel {
namespace {

// Two mounted drive folders and a program file give the dialog somewhere to write and something to
// copy.
class ExportDialogTest : public testing::Test {
protected:
    ExportDialogTest() {
        world_.files.AddDirectories("/media/u/ONE");
        world_.files.AddDirectories("/media/u/TWO");
        world_.files.SetFile("/prog/ostrel3", "program");
    }
    // Opens the dialog over the given drives, with "/data/Ostrel2GoCD/" as the CD page's folder.
    std::unique_ptr<ExportDialog> Open(std::vector<RemovableDrive> drives) {
        return std::make_unique<ExportDialog>(copy_, drives, "/data/Ostrel2GoCD/");
    }

    AccountWorld world_;
    FakeFolderListing folders_;
    PortableCopy copy_{world_.files,    folders_, world_.log, world_.dialogs,
                       world_.settings, {"/prog/ostrel3", "/prog/", "/savers/", "/data/", "/prog/"}};
};

TEST_F(ExportDialogTest, WritesToTheChosenDriveWithTheBoxesOptions) {
    auto dialog = Open({{"usb", "/dev/sdb1", "One", "/media/u/ONE/"},
                        {"usb", "/dev/sdc1", "Two", "/media/u/TWO/"}});
    // Index 1 picks the drive "Two" mounted at /media/u/TWO/.
    dialog->findChild<QComboBox*>("JvDriveCombo1")->setCurrentIndex(1);
    dialog->findChild<QCheckBox*>("chkAutoLock")->setChecked(false);
    dialog->findChild<QCheckBox*>("chkCopyOstrel")->setChecked(false);
    dialog->findChild<QPushButton*>("btnOK")->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const IniFile settings(world_.files, "/media/u/TWO/Ostrel2Go/settings.ini");
    // The default given is true, so reading false proves the dialog wrote false.
    EXPECT_FALSE(settings.ReadBool("USB", "lockOnInsert", true));
    // With the copy box unchecked, the program file must not be copied.
    EXPECT_FALSE(world_.files.ReadFile("/media/u/TWO/Ostrel2Go/ostrel3"));
    // The drive that was not chosen must stay untouched.
    EXPECT_FALSE(world_.files.ReadFile("/media/u/ONE/Ostrel2Go/settings.ini"));
    EXPECT_EQ(dialog->findChild<QLabel*>("StatusBar1")->text(), "Ostrel2Go Export complete!");
}

TEST_F(ExportDialogTest, WithoutADriveNothingIsWrittenAndTheDialogStays) {
    auto dialog = Open({});
    dialog->findChild<QPushButton*>("btnOK")->click();
    // 0 is QDialog::Rejected, so the dialog did not accept.
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->findChild<QLabel*>("StatusBar1")->text(), "No removable drive is mounted.");
    // The missing drive is reported only in the status label, with no message box.
    EXPECT_TRUE(world_.dialogs.boxes.empty());
    // The CD page writes into its folder.
    dialog->findChild<QListWidget*>("lv")->setCurrentRow(1);
    dialog->findChild<QPushButton*>("btnOK")->click();
    EXPECT_TRUE(world_.files.ReadFile("/data/Ostrel2GoCD/AUTORUN.INF"));
}

}  // namespace
}  // namespace ostrel
