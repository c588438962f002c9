#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// A link of a lock page that asks the lock form for something instead of leading anywhere.
struct HtmlPageCommand {
    std::string_view path;
    std::string_view consoleLine;
    std::string_view word;
};

// The first command whose path the address contains (on any host), in the order
// leavemessage, options, readmessages, changeawaymessage, logs; nothing for an ordinary link.
std::optional<HtmlPageCommand> HtmlPageCommandOf(std::string_view address);

// Whether a navigation goes to the layout itself: the target (a local file's path) is the
// layout's substituted copy (HtmlCopyPath), or with every "~" removed is the layout file.
bool AddressIsLayout(std::string_view address, std::string_view layoutFile,
                     std::string_view copyPath);

// A web server's log-in for the lock page's browser.
struct BrowserCredentials {
    std::string user;
    std::string password;
};

// The log-in for a page: that of the first credentials-table entry whose host text occurs in the
// address; empty texts when none does. The table ships empty.
BrowserCredentials CredentialsFor(std::string_view address);

// The mini-browser hands an address ending with "#" to the lock page instead of following it.
bool GoesToLockPage(std::string_view miniBrowserAddress);

// A lock page's form sent to the unlock path of this computer's own remote-control server
// (http://127.0.0.1:8777/unlock, "localhost" and "[::1]" too), as the browser normalised the
// address: the lock form answers it in-process, so the credentials never go to a port that
// another program, or another user's agent, may hold.
bool GoesToLocalUnlock(std::string_view address);

}  // namespace ostrel
