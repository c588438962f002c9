/*
 * Shows account rows in a three-column tree, taken from one of two sources. One is the console's
 * own UserList, which the Add, Edit and Delete buttons change. The other is the account list
 * fetched from the workstation chosen in the combo box. ShowRows fills the tree and enables the
 * change buttons only for the console's own rows, and every change to ownUsers_ is followed by
 * ShowOwnAccounts, so the tree reflects the stored list. The combo box is filled only by
 * RebuildComputerBox, with entries of the form name(address), and FetchAccountsOf sends its
 * request to the address between the parentheses.
 */
#include "gui/console/window/users_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common/permissions.h"
#include "core/common/text_helpers.h"
#include "gui/common/edit_user_form.h"

namespace ostrel {

UsersPage::UsersPage(ConsoleWindowContext& context, UserList& ownUsers, Dialogs& dialogs,
                     QWidget* parent)
    : QWidget(parent),
      context_(context),
      ownUsers_(ownUsers),
      dialogs_(dialogs),
      computers_(new QComboBox(this)),
      accounts_(new QTreeWidget(this)),
      source_(new QLabel(this)) {
    // Column order matters: EditUser reads column 0 as the user name and column 2 as the level
    // name.
    accounts_->setHeaderLabels(
        {QStringLiteral("User"), QStringLiteral("Password hash"), QStringLiteral("Level")});
    accounts_->setRootIsDecorated(false);
    auto* buttons = new QHBoxLayout;
    // Only ownOnly buttons go into ownOnly_. Refresh stays enabled so that the user can always
    // return from a workstation's list to the console's own accounts.
    const auto add = [&](const char* caption, void (UsersPage::*handler)(), bool ownOnly) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
        if (ownOnly) ownOnly_.push_back(button);
    };
    add("Refresh", &UsersPage::ShowOwnAccounts, false);
    add("Add", &UsersPage::AddUser, true);
    add("Edit", &UsersPage::EditUser, true);
    add("Delete", &UsersPage::DeleteUser, true);
    buttons->addStretch();
    auto* computerRow = new QHBoxLayout;
    computerRow->addWidget(new QLabel(QStringLiteral("Accounts of computer:"), this));
    computerRow->addWidget(computers_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(computerRow);
    layout->addWidget(source_);
    layout->addWidget(accounts_, 1);
    layout->addLayout(buttons);
    // activated fires only on a user's choice, not on setCurrentIndex, so rebuilding the box
    // fetches nothing.
    connect(computers_, &QComboBox::activated, this,
            [this](int index) { FetchAccountsOf(computers_->itemText(index)); });
    ShowOwnAccounts();
}

void UsersPage::RebuildComputerBox() {
    // The selection is kept by its text. If that entry is gone, findText returns -1 and the box
    // shows no selection.
    const QString chosen = computers_->currentText();
    computers_->clear();
    for (const TComputer& computer : context_.All()) {
        computers_->addItem(
            QString::fromStdString(computer.computerName + "(" + computer.internalIp + ")"));
    }
    computers_->setCurrentIndex(computers_->findText(chosen));
}

void UsersPage::ShowRows(const std::vector<UserListRow>& rows, bool own) {
    accounts_->clear();
    for (const UserListRow& row : rows) {
        // The item is created with the tree as its parent, so the tree owns it and clear() deletes
        // it.
        new QTreeWidgetItem(accounts_,
                            {QString::fromStdString(row.name), QString::fromStdString(row.hash),
                             QString::fromStdString(row.levelName)});
    }
    for (QPushButton* button : ownOnly_) button->setEnabled(own);
}

void UsersPage::ShowOwnAccounts() {
    std::vector<UserListRow> rows;
    for (const UserAccount& account : ownUsers_.ListAccounts()) {
        rows.push_back({account.name, account.hash, PermissionName(account.level, "")});
    }
    context_.Log().LogLine(":LoadUserList");
    context_.Log().LogAppend(" : " + std::to_string(rows.size()) + " users found");
    source_->setText(QStringLiteral("This console's own accounts"));
    ShowRows(rows, true);
}

void UsersPage::FetchAccountsOf(const QString& entry) {
    const std::string address = TextBetween(entry.toStdString(), "(", ")");
    if (address.empty()) return;
    QPointer<UsersPage> self(this);
    context_.Network().RunCommand(
        address, GetUserListRequest(address), [self, entry](const HttpOutcome& outcome) {
            // Only a reply changes the view; any other outcome leaves the tree and the label as
            // they were, and so does a page destroyed before the reply arrives.
            if (!self || outcome.end != QueryEnd::kReply) return;
            self->source_->setText(entry +
                                   QStringLiteral(": read only (a workstation takes no account "
                                                  "list back)"));
            // Passing false disables Add, Edit and Delete, because they act on ownUsers_ and not
            // on the workstation shown.
            self->ShowRows(UserListRows(outcome.reply->body), false);
        });
}

void UsersPage::AddUser() {
    EditUserForm form(dialogs_);
    // If the form is cancelled, the list is not changed.
    form.OpenForAdd();
    if (form.exec() != QDialog::Accepted) return;
    ownUsers_.AddAccount(form.UserName(), form.Password(), form.Level());
    ShowOwnAccounts();
}

void UsersPage::EditUser() {
    QTreeWidgetItem* item = accounts_->currentItem();
    if (item == nullptr) return;
    // The old name is taken before the form opens, because the user may rename the account and
    // ChangeAccount needs the old name to find it.
    const std::string oldName = item->text(0).toStdString();
    EditUserForm form(dialogs_);
    form.OpenForEdit(oldName, item->text(2).toStdString());
    if (form.exec() != QDialog::Accepted) return;
    ownUsers_.ChangeAccount(oldName, form.UserName(), form.Password(), form.Level());
    ShowOwnAccounts();
}

void UsersPage::DeleteUser() {
    QTreeWidgetItem* item = accounts_->currentItem();
    if (item == nullptr) return;
    // The account is deleted by the name in column 0, with no confirmation step.
    ownUsers_.DeleteAccount(item->text(0).toStdString());
    ShowOwnAccounts();
}

}  // namespace ostrel
