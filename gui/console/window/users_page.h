#pragma once

#include <QWidget>
#include <vector>

#include "core/common/user_list.h"
#include "core/platform/dialogs.h"
#include "gui/console/window/console_window_context.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace ostrel {

// The "Users" page. "Refresh", "Add", "Edit" and "Delete" work on the console's own accounts
// (the userlist.dat that admits people to this console); choosing a computer shows that
// workstation's accounts, read only, since a workstation takes no account list back.
class UsersPage : public QWidget {
    Q_OBJECT

public:
    UsersPage(ConsoleWindowContext& context, UserList& ownUsers, Dialogs& dialogs,
              QWidget* parent = nullptr);

    // Every computer of the list as "name(address)".
    void RebuildComputerBox();
    void ShowOwnAccounts();
    void FetchAccountsOf(const QString& entry);
    void AddUser();
    void EditUser();
    void DeleteUser();

    QComboBox* ComputerBox() const { return computers_; }
    QTreeWidget* Accounts() const { return accounts_; }

private:
    void ShowRows(const std::vector<UserListRow>& rows, bool own);

    ConsoleWindowContext& context_;
    UserList& ownUsers_;
    Dialogs& dialogs_;
    QComboBox* computers_;
    QTreeWidget* accounts_;
    QLabel* source_;
    std::vector<QPushButton*> ownOnly_;
};

}  // namespace ostrel
