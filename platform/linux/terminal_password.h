#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/console/password_prompt.h"

namespace ostrel {

// Asks for a password on the controlling terminal with echo off. Nothing when there is no
// terminal or the input ended.
std::optional<std::string> ReadPasswordFromTerminal(std::string_view prompt);

// The prompt on the controlling terminal.
class TerminalPasswordPrompt : public PasswordPrompt {
public:
    std::optional<std::string> Ask(std::string_view prompt) override {
        return ReadPasswordFromTerminal(prompt);
    }
};

}  // namespace ostrel
