#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// Asks the person at the console's terminal for a password without showing what is typed.
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;

    // Nothing when there is no one to ask or the input ended.
    virtual std::optional<std::string> Ask(std::string_view prompt) = 0;
};

}  // namespace ostrel
