#pragma once

#include <optional>
#include <string>

#include "core/console/command_client.h"
#include "core/console/computer_list.h"
#include "core/console/manager_log.h"
#include "core/console/web/web_reply.h"
#include "core/platform/file_system.h"
#include "core/workstation/remote/http_request.h"

namespace ostrel {

// What the web interface needs of the console around it.
struct WebConsole {
    FileSystem& files;
    // Folders end with "/". The templates; the user list "userlist.dat"; the filled view's
    // copy (SystemInfo::OwnFilesFolder).
    std::string programFolder;
    std::string machineFolder;
    std::string ownFilesFolder;
    std::string ownAddress;
    std::string hostName;
    ManagerLog& log;
};

// A command the page asks to have sent to a workstation before its reply goes out.
struct WebCommand {
    std::string address;
    CommandRequest request;
};

// What a request comes to: the reply, sent at once or, with a command, once the command was
// sent (WebError with the failure in its place when that failed); a workstation whose status to
// query.
struct WebOutcome {
    WebReply reply;
    std::optional<WebCommand> command;
    std::optional<std::string> statusQuery;
};

// The web interface's requests: Basic credentials of an Admin account of the console's user
// list (read anew for each request), then the page of the request's path. Reads the computer
// list and writes the console log: the caller's thread must own both.
class ManagerWebHandler {
public:
    explicit ManagerWebHandler(WebConsole console) : console_(std::move(console)) {}

    WebOutcome Handle(const HttpRequest& request, const std::string& remoteAddress,
                      const TComputerList& computers, bool hideUpdate) const;

private:
    WebReply IndexPage(const TComputerList& computers) const;
    WebReply ViewPage(const TComputer& computer) const;
    void LogRemoteRequest(const HttpRequest& request, const std::string& remoteAddress) const;

    WebConsole console_;
};

}  // namespace ostrel
