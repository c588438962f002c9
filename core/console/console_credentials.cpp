/*
 * Checks a user name and password against the console's user list. ConsoleAccountLevel does the
 * matching, and the two checks compare the level it yields with the permission levels each one
 * accepts.
 */
#include "core/console/console_credentials.h"

#include "core/common/passwords.h"

namespace ostrel {

std::optional<int> ConsoleAccountLevel(const UserList& users, std::string_view user,
                                       std::string_view password) {
    if (user.empty() || password.empty()) return std::nullopt;
    const auto account = users.ReadAccount(user);
    if (!account || account->hash != HashPassword(password)) return std::nullopt;
    return account->level;
}

bool CheckConsoleCredentials(const UserList& users, std::string_view user,
                             std::string_view password) {
    const std::optional<int> level = ConsoleAccountLevel(users, user, password);
    // Comparing an empty optional with a level gives false, so a failed match never passes either
    // check.
    return level == kPermissionUnlock || level == kPermissionAdmin;
}

bool CheckWebCredentials(const UserList& users, std::string_view user, std::string_view password) {
    return ConsoleAccountLevel(users, user, password) == kPermissionAdmin;
}

}  // namespace ostrel
