/*
 * Recognises special addresses a lock page navigates to: command links, the layout itself,
 * hand-offs to the lock page and the local unlock form. It also looks up stored web log-ins. Each
 * function only compares text, so callers decide what a match leads to.
 */
#include "core/workstation/lock/html_commands.h"

#include <array>
#include <string>

#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

// Order matters, because the first path found inside the address wins.
constexpr std::array<HtmlPageCommand, 5> kPageCommands = {{
    {"/leavemessage", "Request to leave message from HTML page", "leavemessage"},
    {"/options", "Request to enter options from HTML page", "options"},
    {"/readmessages", "Request to read messages from HTML page", "readmessages"},
    {"/changeawaymessage", "Request to change away message from HTML page", "changeawaymessage"},
    {"/logs", "Request to read logs from HTML page", "logs"},
}};

struct CredentialsEntry {
    std::string_view hostText;
    std::string_view user;
    std::string_view password;
};

// Sites whose log-in the lock page may give without asking; none are known.
constexpr std::array<CredentialsEntry, 0> kCredentialsTable = {};

}  // namespace

std::optional<HtmlPageCommand> HtmlPageCommandOf(std::string_view address) {
    for (const HtmlPageCommand& command : kPageCommands) {
        if (address.find(command.path) != std::string_view::npos) return command;
    }
    return std::nullopt;
}

bool AddressIsLayout(std::string_view address, std::string_view layoutFile,
                     std::string_view copyPath) {
    if (address == copyPath) return true;
    std::string plain;
    for (const char c : address) {
        // Removing every "~" turns the copy's name back into the layout's: "/l/~a.html" becomes
        // "/l/a.html".
        if (c != '~') plain += c;
    }
    return plain == layoutFile;
}

bool GoesToLockPage(std::string_view miniBrowserAddress) {
    return miniBrowserAddress.ends_with('#');
}

bool GoesToLocalUnlock(std::string_view address) {
    // Port and path come from the remote protocol constants, so they follow any change made there.
    const std::string portAndPath =
        ":" + std::to_string(kRemoteControlPort) + "/" + std::string(kUnlockCommand.name);
    for (const std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
        const std::string prefix = "http://" + std::string(host) + portAndPath;
        if (!address.starts_with(prefix)) continue;
        const std::string_view rest = address.substr(prefix.size());
        // Only the exact path, optionally followed by a query or fragment, counts; "/unlockx" and
        // "/unlock/more" do not.
        return rest.empty() || rest.front() == '?' || rest.front() == '#';
    }
    return false;
}

BrowserCredentials CredentialsFor(std::string_view address) {
    for (const CredentialsEntry& entry : kCredentialsTable) {
        // With the table empty this loop never runs, and every address gets empty texts.
        if (address.find(entry.hostText) != std::string_view::npos) {
            return {std::string(entry.user), std::string(entry.password)};
        }
    }
    return {};
}

}  // namespace ostrel
