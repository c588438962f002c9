/*
 * Builds the accounts page from mapped check boxes plus its own list and buttons, and keeps the
 * list in step with the user-list store. Each add, edit or delete goes to the store at once
 * through the services, and LoadUserList then refills the whole list from the store rather than
 * patching rows. The multi-user box gates the controls: ApplyMultiUser enables or disables the
 * list, the Add button, the permission group and the boxes named in kFollowing. SelectionChanged
 * enables Edit and Delete only when multi-user is on and a row is selected. A failed write is
 * logged and reported through Written.
 */
#include "gui/workstation/options/accounts_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common/permissions.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

// The permission boxes that follow the multi-user box; the other three follow their group.
constexpr const char* kFollowing[] = {
    "chkUserChangeLayout", "chkUserViewMessages",   "chkUserStandby",   "chkUserViewLogs",
    "chkUserChangeSS",     "chkUserChangePassword", "chkUserExitOstrel"};

}  // namespace

// services_ is a reference, so the services object has to outlive the page. ApplyMultiUser is not
// called here; it runs when the box toggles or when the owner calls it.
AccountsPage::AccountsPage(MappedControls& mapped, const OptionsServices& services)
    : services_(services) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    multiUser_ = mapped.Check("chkMultiUser");
    layout->addWidget(multiUser_);
    list_ = new QTreeWidget;
    list_->setObjectName("usersLV");
    list_->setHeaderLabels({"Username", "Password", "Permissions"});
    list_->setRootIsDecorated(false);
    list_->header()->resizeSection(0, 140);
    list_->header()->resizeSection(1, 280);
    layout->addWidget(list_);
    addButton_ = new QPushButton(PlainCaption("&Add User"));
    editButton_ = new QPushButton(PlainCaption("&Edit User"));
    deleteButton_ = new QPushButton(PlainCaption("&Delete User"));
    addButton_->setObjectName("btnAddUser");
    editButton_->setObjectName("btnEditUser");
    deleteButton_->setObjectName("btnDeleteUser");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {addButton_, editButton_, deleteButton_}) buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    permissions_ = new QGroupBox("User (Unlock) permissions");
    auto* grid = new QGridLayout(permissions_);
    int place = 0;
    for (const char* name :
         {"chkUserChangeLayout", "chkUserStandby", "chkUserViewMessages", "chkUserViewLogs",
          "chkUserChangeSS", "chkUserChangePassword", "chkUserSuspendNetwork",
          "chkUserChangeConsole", "chkUserAccessHelp", "chkUserExitOstrel"}) {
        QCheckBox* box = mapped.Check(name);
        box->setText(PlainCaption(box->text().toStdString()));
        // Rows come from place % 5 and columns from place / 5, so the ten boxes fill two columns
        // of five, top to bottom. For example, place 3 goes to row 3, column 0, and place 7 goes
        // to row 2, column 1.
        grid->addWidget(box, place % 5, place / 5);
        ++place;
    }
    // Only these seven boxes get their own enabled flag set in ApplyMultiUser; the group box's
    // state covers all ten.
    for (const char* name : kFollowing) permissionBoxes_.push_back(mapped.Check(name));
    layout->addWidget(permissions_);

    multiUser_->setText(PlainCaption(multiUser_->text().toStdString()));
    connect(multiUser_, &QCheckBox::toggled, this, &AccountsPage::ApplyMultiUser);
    connect(addButton_, &QPushButton::clicked, this, &AccountsPage::AddUser);
    connect(editButton_, &QPushButton::clicked, this, &AccountsPage::EditUser);
    connect(deleteButton_, &QPushButton::clicked, this, &AccountsPage::DeleteUser);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &AccountsPage::EditUser);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &AccountsPage::SelectionChanged);
    LoadUserList();
}

// The list is rebuilt from scratch, so any selection is lost. The SelectionChanged call at the end
// then disables Edit and Delete.
void AccountsPage::LoadUserList() {
    EventLog& log = services_.log;
    log.DebugLog("LoadUserList");
    list_->clear();
    const std::vector<UserAccount> accounts = services_.users.ListAccounts();
    log.DebugLog("LUL:secs.count = " + std::to_string(accounts.size()));
    for (const UserAccount& account : accounts) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdString(account.name));
        // The second column shows the account's hash field, not a typed password.
        item->setText(1, QString::fromStdString(account.hash));
        item->setText(2, QString::fromStdString(PermissionName(account.level, "None")));
        log.DebugLog("LUL:itemadd");
    }
    log.DebugLog("LUL:end secs.free");
    SelectionChanged();
}

// Reads the texts back from the widgets, so the result matches the store as of the last
// LoadUserList.
std::vector<UserListRow> AccountsPage::Rows() const {
    std::vector<UserListRow> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(),
                        item->text(2).toStdString()});
    }
    return rows;
}

void AccountsPage::ApplyMultiUser() {
    const bool on = multiUser_->isChecked();
    list_->setEnabled(on);
    addButton_->setEnabled(on);
    permissions_->setEnabled(on);
    for (QCheckBox* box : permissionBoxes_) box->setEnabled(on);
    SelectionChanged();
}

void AccountsPage::SelectionChanged() {
    // Both conditions are needed: with multi-user off, a selected row still leaves Edit and Delete
    // disabled.
    const bool selected = multiUser_->isChecked() && !list_->selectedItems().isEmpty();
    editButton_->setEnabled(selected);
    deleteButton_->setEnabled(selected);
}

void AccountsPage::AddUser() {
    // nullopt asks for an empty editor. A cancelled editor returns nothing and nothing is written,
    // but the list is still reloaded.
    const std::optional<EditedAccount> account = services_.questions.editAccount(std::nullopt);
    if (account) {
        Written(services_.users.AddAccount(account->name, account->password, account->level));
    }
    LoadUserList();
    list_->setFocus();
}

void AccountsPage::EditUser() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    // The shown row gives the editor its starting values. row.name, not the edited name, keys
    // ChangeAccount, so a renamed account is still found under its old name.
    const UserListRow row{selected.front()->text(0).toStdString(),
                          selected.front()->text(1).toStdString(),
                          selected.front()->text(2).toStdString()};
    const std::optional<EditedAccount> account = services_.questions.editAccount(row);
    if (account) {
        Written(services_.users.ChangeAccount(row.name, account->name, account->password,
                                              account->level));
    }
    LoadUserList();
    list_->setFocus();
}

void AccountsPage::DeleteUser() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    // Deletes at once by the first-column name of the first selected row, then reloads.
    Written(services_.users.DeleteAccount(selected.front()->text(0).toStdString()));
    LoadUserList();
}

// A true result does nothing. A false one is logged and shown as an error box, and the caller
// still reloads the list afterwards.
void AccountsPage::Written(bool ok) {
    if (ok) return;
    services_.log.WriteLog("The user list could not be written");
    services_.dialogs.ShowMessageBox(
        {"The account could not be written to the user list.", "Ostrel", MessageIcon::kError});
}

}  // namespace ostrel
