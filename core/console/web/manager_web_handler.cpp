/*
 * Answers the console's web interface requests: each one is checked against the Basic credentials
 * of the user list, then routed by its path. "/queryresponse" only acknowledges the request and
 * hands back the sender's address for a status query. "/manager" builds the index from two
 * templates and the computer links. The table of computer routes looks up the computer named in
 * the query, then picks the page and, for some routes, a command that the caller sends to that
 * computer first.
 */
#include "core/console/web/manager_web_handler.h"

#include <array>

#include "core/common/text_helpers.h"
#include "core/common/user_list.h"
#include "core/console/console_credentials.h"
#include "core/console/web/basic_auth.h"
#include "core/console/web/web_pages.h"
#include "core/workstation/remote/http_reply.h"

namespace ostrel {

namespace {

constexpr std::string_view kRequestSentPage = "Your lock request has been sent.";

// A page about one computer, named by the query text.
struct ComputerRoute {
    std::string_view path;
    std::string_view logText;  // followed by the raw request line
    // The handler dereferences the computer both for a command and for the filled view, so a route
    // with this false must return page text and no command.
    bool needsComputer;
    // The command sent to the computer first; nothing for none.
    std::optional<CommandRequest> (*command)(bool hideUpdate);
    // The page's text for the computer's name; nothing for the filled view.
    std::optional<std::string> (*page)(const std::string& name);
};

std::optional<CommandRequest> NoCommand(bool) {
    return std::nullopt;
}

template <CommandRequest (*Make)()>
std::optional<CommandRequest> Command(bool) {
    return Make();
}

std::optional<CommandRequest> RunUpdate(bool hideUpdate) {
    return RunUpdateScriptRequest(hideUpdate);
}

std::optional<std::string> FilledView(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> RequestSent(const std::string&) {
    return std::string(kRequestSentPage);
}

std::optional<std::string> UpdateRequestSent(const std::string& name) {
    return "Your request to run the update script on " + HtmlEscape(name) + " has been sent.";
}

std::optional<std::string> LeaveMessageNotYet(const std::string&) {
    return std::string("Leave a message -- not yet working.");
}

std::optional<std::string> ViewLogsNotYet(const std::string&) {
    return std::string("View Logs -- not yet working.");
}

constexpr std::string_view kUpdateLog = "RunUpdate Computer Command : ";

const std::array<ComputerRoute, 8> kComputerRoutes = {{
    {"/view/computer", "Raw View CPU Command : ", true, NoCommand, FilledView},
    {"/lock/computer", "Lock Computer Command : ", true, Command<LockRequest>, RequestSent},
    {"/unlock/computer", "UNLock Computer Command : ", true, Command<UnlockRequest>, RequestSent},
    {"/standby/computer", "Lock Computer Command : ", true, Command<StandbyRequest>, RequestSent},
    {"/hibernate/computer", "Hibernate Computer Command : ", true, Command<HibernateRequest>,
     RequestSent},
    {"/runupdate/computer", kUpdateLog, true, RunUpdate, UpdateRequestSent},
    {"/leavemessage/computer", kUpdateLog, false, NoCommand, LeaveMessageNotYet},
    {"/viewlogs/computer", kUpdateLog, false, NoCommand, ViewLogsNotYet},
}};

// Everything after the first "?", percent-decoded, is the computer name; with no "?" the name is
// empty. The index links encode names the same way, so decoding gives back the exact name.
std::string QueryText(const HttpRequest& request) {
    const std::size_t question = request.line.uri.find('?');
    return question == std::string::npos ? std::string()
                                         : PercentDecode(request.line.uri.substr(question + 1));
}

}  // namespace

WebOutcome ManagerWebHandler::Handle(const HttpRequest& request, const std::string& remoteAddress,
                                     const TComputerList& computers, bool hideUpdate) const {
    ManagerLog& log = console_.log;
    const std::optional<BasicCredentials> credentials =
        ParseBasicAuthorization(request.Header("Authorization"));
    // The password never reaches the log; without credentials the user part is empty.
    log.LogShort("HTTP CommandGet: " + request.requestLine + " : user: " +
                 (credentials ? credentials->user : std::string()) + "  .. pass: *****");
    const UserList users(console_.files, console_.machineFolder + "userlist.dat");
    // The list is read from disk on every request, so changed accounts count from the next one.
    // Credentials are checked before the path, so an unknown path also answers 401.
    if (!credentials || !CheckWebCredentials(users, credentials->user, credentials->password)) {
        log.LogShort("HTTP: No Credientials Provided.");
        return {WebUnauthorized(), std::nullopt, std::nullopt};
    }
    log.LogShort("HTTP: Credientials Work!");
    log.LogShort("HTTP : Serving up.");

    if (request.path == "/queryresponse") {
        log.LogLine("Report from " + remoteAddress);
        // No page and no command: the outcome carries the sender's address so that the caller
        // queries that workstation's status.
        return {WebBareStatus(HttpReply::kOk), std::nullopt, remoteAddress};
    }
    // Stays a bare 404 when no path below matches.
    WebOutcome outcome{WebBareStatus(kWebNotFound), std::nullopt, std::nullopt};
    if (request.path == "/manager") {
        log.LogShort("Raw Command from " + remoteAddress + ": " + request.requestLine);
        outcome.reply = IndexPage(computers);
        log.LogShort("response set.");
    }
    for (const ComputerRoute& route : kComputerRoutes) {
        if (request.path != route.path) continue;
        log.LogShort(std::string(route.logText) + request.requestLine);
        log.LogShort("Request Command: " + request.line.method);
        const std::string name = QueryText(request);
        const TComputer* computer = nullptr;
        if (route.needsComputer) {
            // A negative index means the name is not in the list: the reply becomes a 500 naming
            // it, and the route ends without a command.
            const int index = computers.ComputerGetIndex(name, log);
            if (index < 0) {
                outcome.reply = WebError("No computer named " + name + " in the list");
                break;
            }
            computer = &computers.At(static_cast<std::size_t>(index));
        }
        const std::optional<std::string> page = route.page(name);
        // Only the filled view returns no page text, and its route needs a computer, so a computer
        // is set here.
        outcome.reply = page ? WebMessagePage(*page) : ViewPage(*computer);
        if (std::optional<CommandRequest> command = route.command(hideUpdate)) {
            command->logReply = false;
            // The command goes to the internal address the list holds for the computer, not to the
            // name typed.
            outcome.command = WebCommand{computer->internalIp, std::move(*command)};
        }
    }
    // Runs for routed paths, unknown paths and failed look-ups alike.
    LogRemoteRequest(request, remoteAddress);
    return outcome;
}

WebReply ManagerWebHandler::IndexPage(const TComputerList& computers) const {
    std::string page;
    // Header first, then the links, then the footer: the links are appended right after the header
    // is read. A missing template turns the whole page into a 500 that names that file.
    for (const std::string_view name : {kIndexHeaderTemplate, kIndexFooterTemplate}) {
        const std::optional<std::string> text =
            console_.files.ReadFile(console_.programFolder + std::string(name));
        if (!text) return WebError("Cannot open file " + std::string(name));
        page += *text;
        if (name == kIndexHeaderTemplate) page += ComputerLinks(computers);
    }
    return WebPage(page);
}

WebReply ManagerWebHandler::ViewPage(const TComputer& computer) const {
    const std::string templatePath = console_.programFolder + std::string(kComputerViewTemplate);
    const std::optional<std::string> text = console_.files.ReadFile(templatePath);
    if (!text) return WebError("Cannot open file " + std::string(kComputerViewTemplate));
    const std::string page = FillComputerView(*text, computer);
    // A copy for whoever looks at the last view; the page itself is served from memory, so
    // views at once never serve each other's copy and a read-only folder serves them too.
    console_.files.WriteFileAtomic(console_.ownFilesFolder + std::string(kFilledViewPrefix) +
                                       std::string(kComputerViewTemplate),
                                   page);
    return WebPage(page);
}

void ManagerWebHandler::LogRemoteRequest(const HttpRequest& request,
                                         const std::string& remoteAddress) const {
    const std::string host = request.Header("Host");
    // These are substring matches: the loopback address in the remote address, this console's
    // address in the Host header, or its host name in the remote address. The checks for empty
    // values matter because finding an empty string matches at 0, which would count every request
    // as local.
    const bool local =
        remoteAddress.find("127.0.0.1") != std::string::npos ||
        (!console_.ownAddress.empty() && host.find(console_.ownAddress) != std::string::npos) ||
        (!console_.hostName.empty() && remoteAddress.find(console_.hostName) != std::string::npos);
    if (!local) console_.log.LogShort("Remote HTTP request (" + host + ")");
}

}  // namespace ostrel
