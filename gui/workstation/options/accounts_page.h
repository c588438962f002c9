#pragma once

#include <QWidget>
#include <vector>

#include "core/common/user_list.h"
#include "gui/workstation/options/mapped_controls.h"
#include "gui/workstation/options/options_services.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace ostrel {

// The Accounts page: multi-user mode, the account list of the user-list file with add, edit and
// delete (each written to the file at once), and the Unlock level's permissions.
class AccountsPage : public QWidget {
    Q_OBJECT

public:
    AccountsPage(MappedControls& mapped, const OptionsServices& services);

    // Refills the list from the user-list file.
    void LoadUserList();
    // The list as shown.
    std::vector<UserListRow> Rows() const;
    // Enables the account controls as the multi-user box says.
    void ApplyMultiUser();
    QPushButton* AddButton() const { return addButton_; }

private:
    void AddUser();
    void EditUser();
    void DeleteUser();
    void SelectionChanged();
    void Written(bool ok);

    const OptionsServices& services_;
    QCheckBox* multiUser_;
    QTreeWidget* list_;
    QPushButton* addButton_;
    QPushButton* editButton_;
    QPushButton* deleteButton_;
    QGroupBox* permissions_;
    std::vector<QCheckBox*> permissionBoxes_;
};

}  // namespace ostrel
