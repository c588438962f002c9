#pragma once

#include <optional>
#include <string_view>

#include "core/common/user_list.h"

namespace ostrel {

// The level of an account of the console's own user list whose password matches: both texts
// non-empty, the account present and the password's hash equal to its stored hash. Nothing
// otherwise.
std::optional<int> ConsoleAccountLevel(const UserList& users, std::string_view user,
                                       std::string_view password);

// The console's start-up check: a matching account with the level Unlock or Admin.
bool CheckConsoleCredentials(const UserList& users, std::string_view user,
                             std::string_view password);

// The web interface's check: a matching account with the level Admin.
bool CheckWebCredentials(const UserList& users, std::string_view user, std::string_view password);

}  // namespace ostrel
