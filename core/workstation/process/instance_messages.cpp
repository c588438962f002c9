/*
 * Encodes an instance message as one line of three decimal integers separated by single spaces and
 * ending in a newline, and parses such lines strictly. Also picks the folder for the instance
 * socket, with a shell snippet that makes the same choice.
 */
#include "core/workstation/process/instance_messages.h"

#include <charconv>

namespace ostrel {

namespace {

constexpr const char* kPrivateSocketFolderPrefix = "/tmp/ostrel-";

// One number of the line, starting at `text`; advances past it.
bool TakeNumber(std::string_view& text, int& value) {
    // from_chars takes a leading '-' but no '+' or blank, and fails when the number overflows int.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool TakeSpace(std::string_view& text) {
    if (text.empty() || text.front() != ' ') return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::string EncodeInstanceMessage(const InstanceMessage& message) {
    return std::to_string(message.message) + " " + std::to_string(message.wParam) + " " +
           std::to_string(message.lParam) + "\n";
}

// Any leftover character rejects the line, the newline included: "1147 0 0" decodes, while "1147
// 0 0" and "1147 0 0\n" do not. Lines over kInstanceMessageLineLimit are refused before parsing.
std::optional<InstanceMessage> DecodeInstanceMessage(std::string_view line) {
    InstanceMessage message;
    if (line.size() > kInstanceMessageLineLimit || !TakeNumber(line, message.message) ||
        !TakeSpace(line) || !TakeNumber(line, message.wParam) || !TakeSpace(line) ||
        !TakeNumber(line, message.lParam) || !line.empty()) {
        return std::nullopt;
    }
    return message;
}

std::string InstanceSocketFolderOf(const char* runtimeFolder, unsigned userId) {
    // Only an absolute runtime folder is used, with a '/' added when it is missing; a null, empty
    // or relative one falls back to /tmp/ostrel-<uid>/.
    if (runtimeFolder != nullptr && runtimeFolder[0] == '/') {
        const std::string folder = runtimeFolder;
        return folder.back() == '/' ? folder : folder + "/";
    }
    return kPrivateSocketFolderPrefix + std::to_string(userId) + "/";
}

// Makes the same choice in shell: an unset or relative XDG_RUNTIME_DIR falls back to
// /tmp/ostrel-$(id -u). The variable gets no trailing slash, unlike the C++ result.
std::string InstanceSocketFolderShell(const std::string& variable) {
    return "case ${XDG_RUNTIME_DIR:-} in\n"
           "    /*) " + variable + "=$XDG_RUNTIME_DIR ;;\n"
           "    *) " + variable + "=" + kPrivateSocketFolderPrefix + "$(id -u) ;;\n"
           "esac\n";
}

}  // namespace ostrel
