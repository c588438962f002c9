// The options dialog over settings, a user list and presets in memory: every mapped control
// round-trips through the stores' bytes, OK refuses multi-user mode without an Admin account,
// Cancel and Esc leave the files as they were, and the tools that act at once (accounts, layouts,
// presets, the master address) write through.
#include "gui/workstation/options/options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <deque>

#include "core/common/ini_document.h"
#include "core/common/ini_file.h"
#include "core/common/passwords.h"
#include "core/workstation/admin/deployment_folder.h"
#include "platform/fake/fake_folder_listing.h"
#include "tests/support/account_world.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

// Paths below append file names directly to this folder, so it has to end with a separator.
constexpr const char* kProgram = AccountWorld::kProgramFolder;

class OptionsDialogTest : public testing::Test {
protected:
    // The administrator account lets OK pass when multi-user mode is on, and alice is the second
    // row the accounts test edits; presets start from the settings' away messages.
    OptionsDialogTest() {
        world_.users.AddAccount("administrator", "secret", kPermissionAdmin);
        world_.users.AddAccount("alice", "alicepw", kPermissionUnlock);
        presets_.Load(world_.settings.Get()->awayMessages);
    }

    // Makes settings.ini the live store, written from the current settings.
    void UseSettingsIni() {
        // The ASSERT returns only from this helper, so a caller keeps running after a failed save.
        world_.settings.SetUsingIniSettings(true);
        ASSERT_TRUE(world_.settings.SaveINI());
    }

    // Builds the dialog over the fixture's stores with scripted answers. askText and editAccount
    // take answers from their queues in order, and an empty queue answers nullopt as if the user
    // cancelled. editAccount also logs the row it was opened for, "(new)" when adding.
    std::unique_ptr<OptionsDialog> Open(bool canDeploy = false) {
        OptionsServices services{world_.log,     world_.settings, world_.users, presets_,
                                 world_.dialogs, world_.files,    folders_,     kProgram,
                                 "10.0.0.5",     "ws-17",         {},           {}};
        services.questions.askText = [this](const std::string&, const std::string&,
                                            const std::string&) -> std::optional<std::string> {
            if (texts_.empty()) return std::nullopt;
            auto text = texts_.front();
            texts_.pop_front();
            return text;
        };
        services.questions.editAccount =
            [this](const std::optional<UserListRow>& row) -> std::optional<EditedAccount> {
            editedRows_.push_back(row ? row->name : "(new)");
            if (accounts_.empty()) return std::nullopt;
            auto account = accounts_.front();
            accounts_.pop_front();
            return account;
        };
        // Every colour choice returns the same colour, which the bar-colour test expects stored as
        // "$00563412", the bytes in reverse order.
        services.questions.chooseColour = [](const QColor&) { return QColor(0x12, 0x34, 0x56); };
        services.questions.changePassword = [] {};
        // Each preview is recorded as the path, a space and the mode.
        services.links.previewLayout = [this](const std::string& path, int mode) {
            previewed_.push_back(path + " " + std::to_string(mode));
        };
        // Without canDeploy, makeDeployFolder stays empty and the dialog disables its deploy
        // button.
        if (canDeploy) {
            services.links.makeDeployFolder = [this](bool currentOnly,
                                                     const DeploymentFolder::Progress& progress) {
                DeploymentFolder deployment(world_.files, folders_, world_.log, world_.dialogs,
                                            world_.settings,
                                            {std::string(kProgram) + "ostrel3", kProgram, "/savers/",
                                             AccountWorld::kDataFolder, kProgram});
                deployment.Run(DeploymentCaller::kOptionsDialog, currentOnly, progress);
            };
        }
        // Controls are filled from the settings here, so settings changes have to be made before
        // Open to show up in the dialog.
        auto dialog = std::make_unique<OptionsDialog>(services);
        dialog->SettingsToControls();
        return dialog;
    }

    // A missing child is reported with its name and comes back as nullptr.
    template <typename T>
    static T* Find(OptionsDialog& dialog, const char* name) {
        T* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void Ok(OptionsDialog& dialog) { Find<QPushButton>(dialog, "btnOK")->click(); }

    // A file that does not exist reads as an empty string.
    std::string File(const std::string& path) const {
        return world_.files.ReadFile(path).value_or("");
    }
    std::string Ini() const { return File(AccountWorld::kSettingsIni); }
    std::string Registry() const { return File(AccountWorld::kRegistryPath); }
    std::string Users() const { return File(std::string(kProgram) + "userlist.dat"); }

    AccountWorld world_;
    AwayPresets presets_;
    FakeFolderListing folders_;
    std::deque<std::string> texts_;
    std::deque<EditedAccount> accounts_;
    std::vector<std::string> editedRows_;
    std::vector<std::string> previewed_;
};

// A value different from the control's present one, and the text the store then holds.
std::string ChangeControl(QWidget* widget, OptionKind kind) {
    switch (kind) {
        case OptionKind::kCheck: {
            auto* box = static_cast<QCheckBox*>(widget);
            box->setChecked(!box->isChecked());
            return box->isChecked() ? "1" : "0";
        }
        case OptionKind::kNumber: {
            auto* box = static_cast<QSpinBox*>(widget);
            box->setValue(box->value() == box->maximum() ? box->minimum() : box->maximum());
            return std::to_string(box->value());
        }
        case OptionKind::kList: {
            auto* box = static_cast<QComboBox*>(widget);
            box->setCurrentIndex(box->currentIndex() == box->count() - 1 ? 0 : box->count() - 1);
            return std::to_string(box->currentIndex());
        }
        case OptionKind::kText:
            static_cast<QLineEdit*>(widget)->setText("someone@example.org");
            return "someone@example.org";
        case OptionKind::kHidden:
            static_cast<QLineEdit*>(widget)->setText("Ctrl+Alt+K");
            return "Ctrl+Alt+K";
        case OptionKind::kLines:
            static_cast<QPlainTextEdit*>(widget)->setPlainText("10.0.0.*\n10.1.*");
            return "10.0.0.*\r\n10.1.*";
    }
    // Reached only for a kind value outside the cases listed.
    return {};
}

// Each control of the table, changed alone and saved with OK, reaches its key in the live store.
TEST_F(OptionsDialogTest, EveryMappedControlReachesItsKeyInBothStores) {
    for (const bool iniLive : {false, true}) {
        if (iniLive) UseSettingsIni();
        for (const OptionControl& control : OptionControls()) {
            const SettingKey* key = FindSettingKey(control.field);
            ASSERT_NE(key, nullptr) << control.name;
            if (iniLive && key->iniUse != IniUse::kReadWrite) continue;
            auto dialog = Open();
            QWidget* widget = Find<QWidget>(*dialog, control.name);
            ASSERT_NE(widget, nullptr);
            const std::string expected = ChangeControl(widget, control.kind);
            Ok(*dialog);
            ASSERT_EQ(dialog->result(), QDialog::Accepted) << control.name;
            const IniDocument stored = IniDocument::Parse(iniLive ? Ini() : Registry());
            const std::string section =
                iniLive ? key->section : kRegistryRoot + std::string(key->section);
            EXPECT_EQ(stored.MultiLineValue(section, key->key).value_or("(none)"), expected)
                << control.name << (iniLive ? " in settings.ini" : " in the registry store");
        }
    }
}

TEST_F(OptionsDialogTest, CancelEscAndUnchangedOkLeaveTheFileAsItWas) {
    // Values of unusual form, so an unchanged OK has to write each of them back byte for byte.
    world_.Change([](TOstrelSettings& s) {
        s.statusFont = ",Tahoma,8,b,$00112233,1,";
        s.color = "$00303030";
        s.sHotKey = "Ctrl+Shift+F12";
        s.Latitude = "44.8113";
        s.Longitude = "-91.4985";
        s.reqEmail = true;
        s.askEmail = true;
    });
    for (const bool iniLive : {false, true}) {
        if (iniLive) {
            UseSettingsIni();
        } else {
            // In the registry pass the store is saved first, so the comparison has a file to start
            // from.
            ASSERT_TRUE(world_.settings.Save());
        }
        const std::string before = iniLive ? Ini() : Registry();
        const auto now = [&] { return iniLive ? Ini() : Registry(); };
        {
            auto dialog = Open();
            Find<QCheckBox>(*dialog, "chkIdleLock")->toggle();
            Find<QPushButton>(*dialog, "btnCancel")->click();
            EXPECT_EQ(now(), before);
        }
        {
            auto dialog = Open();
            ASSERT_TRUE(ShowActive(dialog.get()));
            Find<QSpinBox>(*dialog, "spinLockTime")->setValue(600);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            EXPECT_EQ(now(), before);
        }
        {
            auto dialog = Open();
            Ok(*dialog);
            EXPECT_EQ(now(), before) << (iniLive ? "settings.ini" : "registry store");
        }
    }
    // The font text survives both passes unchanged in the settings object too.
    EXPECT_EQ(world_.settings.Get()->statusFont, ",Tahoma,8,b,$00112233,1,");
}

// With no Admin account left, OK with multi-user on raises exactly one error box, switches to the
// Accounts page and leaves result at 0. The settings object has already taken the dialog's values,
// but the file is not written.
TEST_F(OptionsDialogTest, MultiUserWithoutAnAdminAccountIsRefusedOnTheAccountsPage) {
    UseSettingsIni();
    world_.users.DeleteAccount("administrator");
    const std::string before = Ini();
    auto dialog = Open();
    Find<QCheckBox>(*dialog, "chkMultiUser")->setChecked(true);
    Ok(*dialog);
    ASSERT_EQ(world_.dialogs.boxes.size(), 1u);
    EXPECT_EQ(world_.dialogs.boxes[0],
              (MessageBoxRequest{"In order to use multi-user mode, you must have at least 1 Admin "
                                 "account.\r\n\r\nPlease add one user account by clicking the Add "
                                 "User button.",
                                 "No User Accounts", MessageIcon::kError}));
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(dialog->CurrentPage(), "Accounts");
    EXPECT_EQ(Ini(), before);
    // The settings object took the dialog's values all the same.
    EXPECT_TRUE(world_.settings.Get()->multiUser);
}

// The button takes the dialog's values first, deploys them, lists the progress and closes with
// OK; refused like OK without an Admin account; without the tool it says so.
TEST_F(OptionsDialogTest, MakeDeployFolderDeploysTheDialogsValuesAndClosesWithOk) {
    // The layout file, program file and folder listing give the deployment something to copy, and
    // the master address is set so update.sh must contain it.
    constexpr const char* kDeploy = "/data/OstrelDeploy/";
    world_.files.AddDirectories("/prog/layouts/slf");
    world_.files.SetFile("/prog/layouts/slf/one.slf", "slf");
    world_.files.SetFile("/prog/ostrel3", "program");
    folders_.folders["/prog/layouts/slf/"] = {"one.slf"};
    world_.Change([](TOstrelSettings& s) { s.MasterIP = "192.168.1.10"; });
    {
        world_.users.DeleteAccount("administrator");
        auto dialog = Open(true);
        Find<QCheckBox>(*dialog, "chkMultiUser")->setChecked(true);
        Find<QPushButton>(*dialog, "btnMakeDeployFolder")->click();
        EXPECT_EQ(world_.dialogs.boxes.at(0).caption, "No User Accounts");
        EXPECT_EQ(dialog->result(), 0);
        EXPECT_FALSE(world_.files.ReadFile(std::string(kDeploy) + "settings.ini"));
        world_.users.AddAccount("administrator", "secret", kPermissionAdmin);
    }
    // Cleared so that only the boxes of the successful run are counted.
    world_.dialogs.boxes.clear();
    auto dialog = Open(true);
    Find<QCheckBox>(*dialog, "chkMultiUser")->setChecked(true);
    Find<QPushButton>(*dialog, "btnMakeDeployFolder")->click();

    // Deploying closes the dialog with Accepted. The deployed settings.ini carries the dialog's
    // unsaved multi-user choice, and the progress lines are listed in memDeploy.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const IniFile deployed(world_.files, std::string(kDeploy) + "settings.ini");
    EXPECT_TRUE(deployed.ReadBool("Security", "multiUser", false));
    EXPECT_EQ(File(std::string(kDeploy) + "layouts/slf/one.slf"), "slf");
    EXPECT_NE(File(std::string(kDeploy) + "update.sh").find("192.168.1.10"), std::string::npos);
    const QString progress = Find<QPlainTextEdit>(*dialog, "memDeploy")->toPlainText();
    EXPECT_TRUE(progress.startsWith("Copying settings.ini\nCopying ostrellaunch.scr\n"))
        << progress.toStdString();
    EXPECT_TRUE(progress.contains("Copying SLF Layouts..."));
    ASSERT_EQ(world_.dialogs.boxes.size(), 1u);
    EXPECT_EQ(world_.dialogs.boxes[0].caption, "Pre-Deployment");
    EXPECT_TRUE(world_.settings.Get()->multiUser);

    // A dialog opened without the deploy tool has the button disabled.
    auto withoutTool = Open();
    EXPECT_FALSE(Find<QPushButton>(*withoutTool, "btnMakeDeployFolder")->isEnabled());
}

// One list stands for two flags. With checks off it shows "Disabled" even when betas is on; index
// 1 means checks on and betas off.
TEST_F(OptionsDialogTest, ListsThatStandForTwoSettingsOrSwitchAnother) {
    struct UpdateCase {
        bool check, betas;
        QString shown;
    };
    for (const UpdateCase& c :
         {UpdateCase{false, true, "Disabled"}, UpdateCase{true, false, "Notify me of new releases"},
          UpdateCase{true, true, "Notify me of new releases and beta versions"}}) {
        world_.Change([&c](TOstrelSettings& s) {
            s.CheckForUpdates = c.check;
            s.WantsBetas = c.betas;
        });
        auto dialog = Open();
        EXPECT_EQ(Find<QComboBox>(*dialog, "cboUpdates")->currentText(), c.shown);
    }
    auto dialog = Open();
    Find<QComboBox>(*dialog, "cboUpdates")->setCurrentIndex(1);
    Ok(*dialog);
    EXPECT_TRUE(world_.settings.Get()->CheckForUpdates);
    EXPECT_FALSE(world_.settings.Get()->WantsBetas);

    struct UnlockCase {
        int method;
        bool before, after;
    };
    // Each unlock method is paired with a starting multi-user state and the state expected after
    // it is chosen: method 0 clears the box and method 1 sets it. The stacked page follows the
    // index. activated is emitted by hand since setCurrentIndex does not emit it.
    for (const UnlockCase& c : {UnlockCase{0, true, false}, UnlockCase{1, false, true},
                                UnlockCase{2, true, true}, UnlockCase{3, false, false}}) {
        auto options = Open();
        auto* multiUser = Find<QCheckBox>(*options, "chkMultiUser");
        multiUser->setChecked(c.before);
        auto* method = Find<QComboBox>(*options, "cboUnlockMechanism");
        method->setCurrentIndex(c.method);
        emit method->activated(c.method);
        EXPECT_EQ(multiUser->isChecked(), c.after) << c.method;
        EXPECT_EQ(Find<QStackedWidget>(*options, "nbUnlock")->currentIndex(), c.method);
    }
}

TEST_F(OptionsDialogTest, NotesBoxesAndAddressFieldsTakeOnlyWhatFits) {
    // The notes address field stays disabled while emailNotes is off.
    world_.Change([](TOstrelSettings& s) {
        s.reqName = true;  // required but not asked: comes out asked and required
        s.askName = false;
        s.emailNotes = false;
    });
    auto dialog = Open();
    auto* askName = Find<QCheckBox>(*dialog, "chkAskName");
    auto* reqName = Find<QCheckBox>(*dialog, "chkReqName");
    EXPECT_TRUE(askName->isChecked());
    EXPECT_TRUE(reqName->isChecked());
    // Ask and require stay linked: unasking clears required, and requiring the email also asks for
    // it.
    askName->setChecked(false);
    EXPECT_FALSE(reqName->isChecked());
    Find<QCheckBox>(*dialog, "chkReqEmail")->setChecked(true);
    EXPECT_TRUE(Find<QCheckBox>(*dialog, "chkAskEmail")->isChecked());
    EXPECT_FALSE(Find<QLineEdit>(*dialog, "edNotesEmail")->isEnabled());

    // The memo is enabled by hand and typed into with the dialog shown. Characters outside the
    // address pattern are dropped as they are typed, so "1a92.168.1.*x" keeps only the address and
    // wildcard characters.
    ASSERT_TRUE(ShowActive(dialog.get()));
    auto* memo = Find<QPlainTextEdit>(*dialog, "memAllowedRemoteIPs");
    memo->setEnabled(true);
    memo->clear();
    QTest::keyClicks(memo, "1a92.168.1.*x");
    EXPECT_EQ(memo->toPlainText(), "192.168.1.*");
    // The proposal from the computer's own address is added once.
    for (int twice = 0; twice < 2; ++twice) {
        emit Find<QLabel>(*dialog, "lblAllowOwnNetwork")->linkActivated("#");
    }
    EXPECT_EQ(memo->toPlainText(), "192.168.1.*\n10.0.0.*");
    auto* master = Find<QLineEdit>(*dialog, "edtMasterIP2");
    master->clear();
    // The master address field drops the letter in the same way.
    QTest::keyClicks(master, "10.b0.0.9");
    EXPECT_EQ(master->text(), "10.0.0.9");

    // The notes address is checked when left; an empty one is accepted.
    Find<QCheckBox>(*dialog, "chkEmailNotes")->click();
    auto* address = Find<QLineEdit>(*dialog, "edNotesEmail");
    EXPECT_TRUE(address->isEnabled());
    // An address without an at sign is refused with one box when editing finishes; an empty one
    // raises none.
    for (const auto& [typed, refused] : {std::pair{"no-at-sign", true}, {"", false}}) {
        world_.dialogs.boxes.clear();
        address->setText(typed);
        emit address->editingFinished();
        EXPECT_EQ(world_.dialogs.boxes.size(), refused ? 1u : 0u) << typed;
    }
    // The empty case ran last and cleared the boxes, so any box found here failed that case.
    EXPECT_EQ(world_.dialogs.boxes.empty() ? "" : world_.dialogs.boxes[0].text, "");
}

// Settings.ini is live, and editingFinished stores the master address at once, before any OK.
TEST_F(OptionsDialogTest, MasterAddressAccountsAndPresetsWriteThroughCancel) {
    UseSettingsIni();
    auto dialog = Open();
    auto* master = Find<QLineEdit>(*dialog, "edtMasterIP2");
    master->setText("10.9.9.9");
    emit master->editingFinished();

    // Accounts: edit alice keeping her password under a new name, add bob, delete carl-less list.
    const std::string aliceHash = world_.users.ReadAccount("alice")->hash;
    dialog->ShowPage("Accounts");
    auto* users = Find<QTreeWidget>(*dialog, "usersLV");
    Find<QCheckBox>(*dialog, "chkMultiUser")->setChecked(true);
    // Row 1 is alice; row 0 is deleted afterwards.
    users->setCurrentItem(users->topLevelItem(1));
    accounts_.push_back({"alicia", std::string(kUnchangedPassword), kPermissionAdmin});
    Find<QPushButton>(*dialog, "btnEditUser")->click();
    accounts_.push_back({"bob", "bobpw", kPermissionUnlock});
    Find<QPushButton>(*dialog, "btnAddUser")->click();
    users->setCurrentItem(users->topLevelItem(0));
    Find<QPushButton>(*dialog, "btnDeleteUser")->click();
    EXPECT_EQ(editedRows_, (std::vector<std::string>{"alice", "(new)"}));
    // The user list is written at once. The permission values appear as Admin 2 and Unlock 1, and
    // bob's password is stored as its hash.
    EXPECT_EQ(Users(), "[alicia]\r\nPassword=" + aliceHash +
                           "\r\nPermissions=2\r\n\r\n[bob]\r\n"
                           "Password=" +
                           HashPassword("bobpw") + "\r\nPermissions=1\r\n");
    ASSERT_EQ(users->topLevelItemCount(), 2);
    // Column 2 of the accounts list shows the permission name.
    EXPECT_EQ(users->topLevelItem(0)->text(2), "Admin");

    // Presets: an empty name on four presets makes myPreset4; an emptied text removes it.
    dialog->ShowPage("Away Message");
    // An empty reply to the name question gives the generated name myPreset4, with the placeholder
    // text.
    texts_.push_back("");
    dialog->findChild<QPushButton*>("btnAddPresetMsg")->click();
    EXPECT_EQ(presets_.Names().back(), "myPreset4");
    EXPECT_EQ(presets_.TextOf("myPreset4"), "enter message here");
    auto* text = Find<QPlainTextEdit>(*dialog, "memPresetMsg");
    // Edits to the preset text update the presets at once.
    text->setPlainText("Back at two");
    EXPECT_EQ(presets_.TextOf("myPreset4"), "Back at two");
    text->clear();
    EXPECT_EQ(presets_.Count(), 4);
    // Cancel answers the delete confirmation, so the count stays at 4.
    world_.dialogs.replies.push_back(MessageReply::kCancel);
    Find<QPushButton>(*dialog, "btnDelPresetMsg")->click();
    EXPECT_EQ(world_.dialogs.boxes.back().text,
              "Are you sure you want to delete preset message \"myPreset4\" ?");
    EXPECT_EQ(presets_.Count(), 4);

    // Taken after the write-through edits, so Cancel is checked to add nothing, while the master
    // address, presets and accounts already stored stay in place.
    const std::string before = Ini();
    Find<QPushButton>(*dialog, "btnCancel")->click();
    EXPECT_EQ(Ini(), before);
    EXPECT_EQ(world_.settings.Get()->MasterIP, "10.9.9.9");
    EXPECT_EQ(presets_.Count(), 4);
    EXPECT_TRUE(Users().find("[bob]") != std::string::npos);
}

TEST_F(OptionsDialogTest, LayoutListChoosesAtOnceAndCopiesAndDeletesFiles) {
    // The folder holds two layouts with title markers, a "~1" backup, a text file and a subfolder
    // with one more layout. The list shows three entries: the backup and the text file are left
    // out.
    const std::string html = std::string(kProgram) + "layouts/html/";
    world_.files.AddDirectories(html + "more");
    world_.files.SetFile(html + "blue.html", "<html><title>Blue</title></html>");
    world_.files.SetFile(html + "red.htm", "<TITLE>Red</TITLE>");
    world_.files.SetFile(html + "more/green.html", "no markers");
    world_.files.SetFile(html + "blue~1.html", "<title>Backup</title>");
    folders_.folders = {{html, {"blue.html", "red.htm", "blue~1.html", "notes.txt", "more"}},
                        {html + "more/", {"green.html"}}};
    world_.Change([&](TOstrelSettings& s) {
        s.LayoutMode = kLayoutModeHtml;
        s.LayoutFile = html + "RED.htm";
    });
    auto dialog = Open();
    auto* list = Find<QTreeWidget>(*dialog, "lvLayouts");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Blue");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Red");
    EXPECT_EQ(list->topLevelItem(2)->text(0), "no markers");
    // The stored file name "RED.htm" still selects red.htm, so the match ignores letter case.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));

    // A click chooses the layout at once, without OK, and previews it with mode 1 here.
    list->setCurrentItem(list->topLevelItem(0));
    emit list->itemClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(world_.settings.Get()->LayoutFile, html + "blue.html");
    EXPECT_EQ(previewed_, std::vector<std::string>{html + "blue.html 1"});

    // Clicks every button whose caption matches, since these buttons are found by their text.
    const auto click = [&dialog](const QString& caption) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == caption) button->click();
        }
    };
    // The copy is made from the selected layout under the name answered to the question.
    texts_.push_back("copy.html");
    click("Copy to New");
    EXPECT_EQ(File(html + "copy.html"), "<html><title>Blue</title></html>");
    // A copy or a deletion that could not be done is said, never passed over (installed, the
    // shipped layouts' folder is not the user's to write).
    texts_.push_back("copy.html");
    click("Copy to New");
    EXPECT_EQ(world_.dialogs.boxes.back().text, "The layout " + html + "copy.html exists already.");
    // The read-only file makes the delete fail after OK on the confirmation; the failure is shown
    // and the file stays.
    world_.files.SetReadOnly(html + "blue.html", true);
    world_.dialogs.replies.push_back(MessageReply::kOk);
    click("Delete");
    EXPECT_EQ(world_.dialogs.boxes.back().text, "The layout " + html + "blue.html cannot be deleted.");
    EXPECT_TRUE(world_.files.FileExists(html + "blue.html"));

    world_.dialogs.replies.push_back(MessageReply::kOk);
    list->setCurrentItem(list->topLevelItem(1));
    click("Delete");
    // The confirmation puts a bare "\r" before the path.
    EXPECT_EQ(
        world_.dialogs.boxes.back(),
        (MessageBoxRequest{"Do you really want to delete layout file: \r" + html + "red.htm",
                           "Confirm Delete", MessageIcon::kWarning, MessageButtons::kOkCancel}));
    EXPECT_FALSE(world_.files.FileExists(html + "red.htm"));

    // Switching to the normal layout mode empties the list, and OK stores the SLF mode.
    Find<QRadioButton>(*dialog, "radLayoutNormal")->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    Ok(*dialog);
    EXPECT_EQ(world_.settings.Get()->LayoutMode, kLayoutModeSlf);
}

TEST_F(OptionsDialogTest, BarColoursAndFontAreStoredAsTheirTexts) {
    // Named colour values, to check that only the parts the controls change are rewritten.
    world_.Change([](TOstrelSettings& s) {
        s.statusFont = ",Tahoma,8,,clLime,1,";
        s.color = "clBlack";
    });
    auto dialog = Open();
    Find<QToolButton>(*dialog, "tbOstrelBarColor")->click();
    Find<QToolButton>(*dialog, "tbOstrelBarFontBold")->click();
    Find<QComboBox>(*dialog, "cboOstrelBarFontSize")->setEditText("12");
    Ok(*dialog);
    // The chosen colour is stored as "$00563412", and the font text takes size 12 and the bold
    // flag "b" while the clLime font colour is kept.
    EXPECT_EQ(world_.settings.Get()->color, "$00563412");
    EXPECT_EQ(world_.settings.Get()->statusFont, ",Tahoma,12,b,clLime,1,");
}

}  // namespace
}  // namespace ostrel
