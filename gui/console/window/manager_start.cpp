/*
 * Checks the console login against the machine folder's userlist.dat, then builds the main window,
 * starts it and runs the Qt event loop until the application quits.
 */
#include "gui/console/window/manager_start.h"

#include <QApplication>
#include <QMessageBox>

#include "core/common/user_list.h"
#include "core/console/manager_command_line.h"
#include "gui/console/window/console_login_dialog.h"
#include "gui/console/window/manager_window.h"

namespace ostrel {

int RunManagerWindow(FileSystem& files, const SystemInfo& system, PowerServices power,
                     std::optional<std::uint64_t> descriptorLimit) {
    ConsoleCredentials credentials;
    {
        const UserList users(files, system.MachineFolder() + "userlist.dat");
        ConsoleLoginDialog login(users);
        const int result = login.exec();
        if (result == ConsoleLoginDialog::kRefused) {
            QMessageBox::critical(
                nullptr, QStringLiteral("Ostrel Manager"),
                QStringLiteral("You don't have the proper credentials to run this application."));
            return kExitRefused;
        }
        // Any other non-accepted result, such as closing the dialog, ends quietly with kExitDone.
        if (result != QDialog::Accepted) return kExitDone;
        credentials = {login.UserName(), login.Password()};
    }
    ManagerWindow window({files, system, power, credentials, descriptorLimit});
    window.Start();
    return QApplication::exec();
}

}  // namespace ostrel
