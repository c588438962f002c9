/*
 * Builds the console's requests to workstations and reads their replies. Each request function
 * fills a CommandRequest with the command name, its params, extra URL parameters and the log texts
 * shown around the request. RequestLogLine turns a request into its logged line with the password
 * masked. ParseCommandReply splits a raw HTTP answer into status, reason and body; ReplyText pulls
 * the readable text out of the body; and CommandDone decides success from that text and the
 * command's table entry. The remaining functions pull layout paths, accounts and log days out of
 * tagged reply bodies.
 */
#include "core/console/command_client.h"

#include <utility>

#include "core/common/ini_document.h"
#include "core/common/number_helpers.h"
#include "core/common/permissions.h"
#include "core/common/text_helpers.h"
#include "core/console/computer_list.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

// Every request starts here; fields not set keep their struct defaults, for example getPrefix "Get
// ".
CommandRequest Plain(const RemoteCommand& command, std::string params = {}) {
    CommandRequest request;
    request.command = std::string(command.name);
    request.params = std::move(params);
    return request;
}

// Shared by the two layout commands, which differ only in command name; the layout path travels as
// an extra parameter, not in params.
CommandRequest LayoutRequest(const RemoteCommand& command, std::string_view layoutPath) {
    CommandRequest request = Plain(command);
    request.extra = {{kLayoutParam, std::string(layoutPath)}};
    request.preamble = {"ChangeAndLockNow ..."};
    request.getPrefix = "GET ";
    request.timeoutLine = "Connection timed out.";
    request.errorPrefix = "Exception in tbChangeAndLockNow.Click. Host response: ";
    return request;
}

}  // namespace

CommandRequest QueryRequest() {
    CommandRequest request = Plain(kQueryCommand);
    // The worker logs this literal text, never the URL.
    request.getPrefix = "GET [SafeURL]";
    return request;
}
CommandRequest LockRequest() {
    return Plain(kLockCommand);
}
CommandRequest UnlockRequest() {
    return Plain(kUnlockCommand);
}
CommandRequest LockWithLayoutRequest(std::string_view layoutPath) {
    return LayoutRequest(kLockCommand, layoutPath);
}
CommandRequest ChangeLayoutRequest(std::string_view layoutPath) {
    return LayoutRequest(kChangeLayoutCommand, layoutPath);
}

CommandRequest RemoteMessageRequest(std::string_view from, std::string_view subject,
                                    std::string_view message) {
    CommandRequest request = Plain(kRemoteMessageCommand);
    request.extra = {{kFromParam, std::string(from)},
                     {kSubjectParam, std::string(subject)},
                     {kBodyParam, std::string(message)}};
    return request;
}

CommandRequest StandbyRequest() {
    return Plain(kStandbyCommand);
}
CommandRequest HibernateRequest() {
    return Plain(kHibernateCommand);
}
CommandRequest HaltRequest() {
    return Plain(kHaltCommand);
}
CommandRequest ViewUpdateScriptRequest() {
    return Plain(kViewUpdateScriptCommand);
}
CommandRequest RunUpdateScriptRequest(bool hidden) {
    // params is the flags prefix followed by the hidden flag or by nothing, so a visible run still
    // sends the bare prefix.
    return Plain(kRunUpdateScriptCommand,
                 std::string(kFlagsPrefix) + std::string(hidden ? kHiddenFlag : ""));
}

CommandRequest ShutdownComputerRequest(std::string_view flags) {
    return Plain(kShutdownComputerCommand, std::string(kFlagsPrefix) + std::string(flags));
}

CommandRequest ListLayoutsRequest() {
    CommandRequest request = Plain(kListLayoutsCommand);
    request.preamble = {"Querying layouts..."};
    request.getPrefix = "GET ";
    request.timeoutLine = "Connection timed out.";
    return request;
}

CommandRequest ListLogsRequest(std::string_view date) {
    CommandRequest request = Plain(kListLogsCommand);
    request.extra = {{kDateParam, std::string(date)}};
    request.preamble = {"!!!!!!!!!!!ListLogs TB !!!!!tbLoadRemoteLogsClick!!!!!!!!!!!!!!!"};
    request.replyPrefix = "RESPONSE: ";
    return request;
}

CommandRequest GetLogRequest(std::string_view date) {
    CommandRequest request = Plain(kGetLogCommand);
    request.extra = {{kDateParam, std::string(date)}};
    request.preamble = {"Fetching log file... (calendar click)"};
    request.getPrefix = "GET ";
    return request;
}

CommandRequest GetUserListRequest(std::string_view address) {
    CommandRequest request = Plain(kGetUserListCommand);
    request.preamble = {"Requesting user list from " + std::string(address) + "..."};
    request.getPrefix = "GET ";
    request.timeoutLine = "Connection timed out requesting user list.";
    request.errorPrefix = "Exception getting user list. Response from host was: ";
    return request;
}

std::string RequestLogLine(const CommandRequest& request, std::string_view address,
                           const ConsoleCredentials& credentials) {
    // For the query command the prefix alone is the whole line, so neither the address nor the
    // user name reaches the log.
    if (request.command == kQueryCommand.name) return request.getPrefix;
    return request.getPrefix +
           SafeUrl(address, request.command, credentials, request.params, request.extra);
}

std::optional<CommandReply> ParseCommandReply(std::string_view raw) {
    // Only text starting with "HTTP/" counts as an answer; anything else gives nothing rather than
    // a reply with status 0.
    if (!raw.starts_with("HTTP/")) return std::nullopt;
    const std::size_t lineEnd = raw.find('\n');
    // With no newline, lineEnd is npos and the whole text becomes the status line.
    std::string_view statusLine = raw.substr(0, lineEnd);
    if (statusLine.ends_with('\r')) statusLine.remove_suffix(1);
    const std::size_t codeStart = statusLine.find(' ');
    if (codeStart == std::string_view::npos) return std::nullopt;
    const std::string_view rest = statusLine.substr(codeStart + 1);
    const std::size_t codeEnd = rest.find(' ');
    // The code is the text between the first and second blanks, so "HTTP/1.0 200 OK" gives 200
    // with reason "OK"; a line with no second blank leaves the reason empty.
    const auto code = ParseWholeNumber(rest.substr(0, codeEnd));
    if (!code) return std::nullopt;

    CommandReply reply;
    reply.status = static_cast<int>(*code);
    if (codeEnd != std::string_view::npos) reply.reason = std::string(rest.substr(codeEnd + 1));
    // CR LF CR LF is tried first, then a bare LF LF; without either, the body stays empty even
    // when text follows the headers.
    std::size_t bodyStart = raw.find("\r\n\r\n");
    std::size_t separator = 4;
    if (bodyStart == std::string_view::npos) {
        bodyStart = raw.find("\n\n");
        separator = 2;
    }
    if (bodyStart != std::string_view::npos) reply.body = raw.substr(bodyStart + separator);
    return reply;
}

std::string ReplyText(const CommandReply& reply) {
    if (reply.body.empty()) return reply.reason;
    std::string text;
    std::string_view rest = reply.body;
    // Each pass takes the text between a start marker and the next end marker, and rest resumes at
    // that end marker; when no end marker follows, the loop stops after this piece.
    for (std::size_t at = rest.find(kReplyBodyStart); at != std::string_view::npos;
         at = rest.find(kReplyBodyStart)) {
        std::string_view line = rest.substr(at + kReplyBodyStart.size());
        const std::size_t end = line.find(kReplyBodyEnd);
        rest = end == std::string_view::npos ? std::string_view() : line.substr(end);
        line = line.substr(0, end);
        // The status code and its blank.
        const std::size_t blank = line.find(' ');
        // The code is dropped by cutting at the first blank, so "200 Locked" becomes "Locked"; a
        // piece with no blank adds an empty line.
        line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    // When no marker was found, or every piece was empty, the raw body is returned as is.
    return text.empty() ? reply.body : text;
}

bool CommandDone(std::string_view command, const CommandReply& reply) {
    const RemoteCommand* known = FindRemoteCommand(command);
    if (known == nullptr || reply.status != 200) return false;
    const std::string text = ReplyText(reply);
    // The checks run in order: a done text wins, then the opening reply tag, and otherwise any
    // non-empty body other than the refusal text counts; an unknown command or a non-200 status
    // always fails.
    if (!known->doneText.empty()) return text.find(known->doneText) != std::string::npos;
    if (!known->replyTag.empty()) return text.find(OpenTag(known->replyTag)) != std::string::npos;
    return !reply.body.empty() && text != known->refusedText;
}

std::vector<std::string> LayoutListLines(std::string_view body) {
    std::vector<std::string> lines;
    for (std::string& line :
         SplitText(ReplaceAllExact(TagValue(body, kLayoutListTag), "\r", ""), "\n")) {
        // Carriage returns are stripped first, so CR LF bodies split cleanly on LF before the dot
        // and tilde filter runs.
        if (line.find('.') != std::string::npos && line.find('~') == std::string::npos) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::string PathFileName(std::string_view path) {
    // The last of either separator wins, so a\b/c.txt gives c.txt.
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<UserListRow> UserListRows(std::string_view body) {
    // TagValue returns the whole body when the tag is absent, so an untagged body is parsed as the
    // list itself.
    const IniDocument list = IniDocument::Parse(TagValue(body, kUserListTag));
    std::vector<UserListRow> rows;
    for (const std::string& name : list.Sections()) {
        // Missing or non-numeric Permissions text maps to kPermissionNone before naming, and a
        // missing Password gives an empty hash.
        const auto level = ParseWholeNumber(list.Value(name, "Permissions").value_or(""));
        rows.push_back({name, list.Value(name, "Password").value_or(""),
                        PermissionName(static_cast<int>(level.value_or(kPermissionNone)), "None")});
    }
    return rows;
}

std::vector<int> LogListDays(std::string_view body) {
    std::vector<int> days;
    for (const std::string& piece : SplitText(TagValue(body, kLogListTag), ",")) {
        const auto day = ParseWholeNumber(piece);
        // Only pieces that parse as numbers from 1 to 31 are kept, so stray text between commas
        // drops out.
        if (day && *day >= 1 && *day <= 31) days.push_back(static_cast<int>(*day));
    }
    return days;
}

}  // namespace ostrel
