/*
 * Formats the command line's results for standard output, as aligned text or as JSON.
 * PrintComputers prints discovered workstation lists. PrintOutcomes walks the outcome of every
 * target and folds each target's exit status into one. For each target it either prints text
 * through PrintText, which separates unreachable, refused and done replies and gets a done reply's
 * lines from DoneLines, or builds a JSON object through ResultJson. Everything goes through the
 * one static stream from ManagerOut, which PrintOutcomes flushes at its end; with many targets and
 * --json the objects are gathered into one array that is printed after the loop.
 */
#include "gui/console/manager_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "core/common/number_helpers.h"
#include "core/common/text_helpers.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Text that came from a workstation, as the terminal shows it: one line, no control characters.
QString Shown(const std::string& text) {
    return Q(LogSafe(text));
}

// One key per entry of ComputerFields: the field's tag is the key, and the string member it points
// to is the value, so the object's keys follow that table and its order.
QJsonObject ComputerJson(const TComputer& computer) {
    QJsonObject object;
    for (const ComputerField& field : ComputerFields()) {
        object.insert(Q(std::string(field.tag)), Q(computer.*field.member));
    }
    return object;
}

// Address padded to 16, name to 20 and status to 10, then user, idle time, version and layout
// unpadded. leftJustified pads but does not cut, so a longer value pushes the later columns right.
QString ComputerRow(const TComputer& computer) {
    QString row;
    QTextStream(&row) << Shown(computer.internalIp).leftJustified(16) << ' '
                      << Shown(computer.computerName).leftJustified(20) << ' '
                      << Shown(computer.status).leftJustified(10) << ' '
                      << Shown(computer.currentUser) << "  idle "
                      << Shown(FormatDuration(std::string_view(computer.idleTime))) << "  version "
                      << Shown(computer.version) << "  layout " << Shown(computer.layout);
    return row;
}

// A request counts as a status query when its command equals the command of a default
// QueryRequest.
bool IsStatus(const CommandRequest& request) {
    return request.command == QueryRequest().command;
}

// The status report of a query that came back done.
TComputer ReportedComputer(const CommandReply& reply) {
    // MergeStatusReport parses the reply body into an empty list, and At(0) gives that one entry;
    // callers use this only for status replies that came back done.
    TComputerList one;
    one.MergeStatusReport(reply.body);
    return one.At(0);
}

// Why a target has no reply: it named no workstation, or the exchange failed.
QString FailureText(const TargetOutcome& result) {
    // No outcome means the target never resolved to a workstation, so the target's own error is
    // given. A connect time-out gets a fixed wording, and any other failed end gets its error
    // text.
    if (!result.outcome) return Q(result.target.error);
    return result.outcome->end == QueryEnd::kConnectTimeout ? QStringLiteral("connection timed out")
                                                            : result.outcome->errorText;
}

// Failures give only host, done false and error. A done status gives the workstation's fields with
// host and done added last, so these two overwrite any field tagged the same. Every other reply
// gives host, command, done and the reply text.
QJsonObject ResultJson(const CommandRequest& request, const TargetOutcome& result) {
    const QString host = Q(result.target.label);
    if (!result.outcome || result.outcome->end != QueryEnd::kReply) {
        return {{"host", host}, {"done", false}, {"error", FailureText(result)}};
    }
    const CommandReply& reply = *result.outcome->reply;
    const bool done = CommandDone(request.command, reply);
    if (done && IsStatus(request)) {
        QJsonObject object = ComputerJson(ReportedComputer(reply));
        object.insert("host", host);
        object.insert("done", true);
        return object;
    }
    QJsonObject object{{"host", host},
                       {"command", Q(request.command)},
                       {"done", done},
                       {"reply", Q(ReplyText(reply))}};
    // The parsed arrays are added only when the command is done, so a refused list command carries
    // just its reply text.
    if (done && request.command == kListLayoutsCommand.name) {
        QJsonArray layouts;
        for (const std::string& line : LayoutListLines(reply.body)) layouts.append(Q(line));
        object.insert("layouts", layouts);
    } else if (done && request.command == kListLogsCommand.name) {
        QJsonArray days;
        for (const int day : LogListDays(reply.body)) days.append(day);
        object.insert("days", days);
    } else if (done && request.command == kGetUserListCommand.name) {
        QJsonArray users;
        for (const UserListRow& row : UserListRows(reply.body)) {
            // The row's hash is given under the key "password".
            users.append(QJsonObject{
                {"name", Q(row.name)}, {"password", Q(row.hash)}, {"level", Q(row.levelName)}});
        }
        object.insert("users", users);
    }
    return object;
}

// The lines of a reply that came back done.
QStringList DoneLines(const CommandRequest& request, const CommandReply& reply, bool many) {
    // A status gives one padded "tag value" line per field for one target. Layouts give the file
    // name padded to 24, then the full path.
    QStringList lines;
    if (IsStatus(request)) {
        const TComputer computer = ReportedComputer(reply);
        // With many targets a status is the same row PrintComputers prints, and that row begins
        // with the address.
        if (many) return {ComputerRow(computer)};
        for (const ComputerField& field : ComputerFields()) {
            lines << Q(std::string(field.tag)).leftJustified(14) + ' ' +
                         Shown(computer.*field.member);
        }
    } else if (request.command == kListLayoutsCommand.name) {
        for (const std::string& line : LayoutListLines(reply.body)) {
            lines << Shown(PathFileName(line)).leftJustified(24) + ' ' + Shown(line);
        }
    } else if (request.command == kListLogsCommand.name) {
        QStringList days;
        for (const int day : LogListDays(reply.body)) days << QString::number(day);
        // All days go on one space-separated line; with no days this is still one empty line.
        lines << days.join(' ');
    } else if (request.command == kGetUserListCommand.name) {
        for (const UserListRow& row : UserListRows(reply.body)) {
            lines << Shown(row.name).leftJustified(20) + ' ' + Q(row.levelName);
        }
    } else {
        // A log file or a script keeps its lines; each is shown safe.
        for (const std::string& line : TextLines(ReplyText(reply))) lines << Shown(line);
        // An empty reply still gives one empty line, so one target prints a bare newline and many
        // targets a bare "HOST: " line.
        if (lines.isEmpty()) lines << QString();
    }
    return lines;
}

// A failure: a line of the output among many targets, else on standard error.
void PrintFailure(const QString& line, bool many) {
    // With many targets a failure stays in standard output in target order; with one target it
    // goes to standard error, flushed by Qt::endl.
    if (many) {
        ManagerOut() << line << '\n';
    } else {
        QTextStream(stderr) << line << Qt::endl;
    }
}

void PrintText(const CommandRequest& request, const TargetOutcome& result, bool many) {
    const QString host = Q(result.target.label);
    // Checked in order: no reply, then refused (with the reply text when there is any), then the
    // done lines.
    if (!result.outcome || result.outcome->end != QueryEnd::kReply) {
        PrintFailure(host + ": " + FailureText(result), many);
        return;
    }
    const CommandReply& reply = *result.outcome->reply;
    if (!CommandDone(request.command, reply)) {
        const std::string text = ReplyText(reply);
        PrintFailure(host + ": refused" + (text.empty() ? QString() : ": " + Shown(text)), many);
        return;
    }
    // A status row begins with its address already.
    const QString prefix = many && !IsStatus(request) ? host + ": " : QString();
    for (const QString& line : DoneLines(request, reply, many))
        ManagerOut() << prefix << line << '\n';
}

}  // namespace

// A function-local static, so every print here shares one buffered stream on stdout; PrintOutcomes
// flushes it before returning.
QTextStream& ManagerOut() {
    static QTextStream out(stdout);
    return out;
}

void PrintComputers(const TComputerList& computers, bool json) {
    if (json) {
        QJsonArray array;
        for (const TComputer& computer : computers.Items()) array.append(ComputerJson(computer));
        ManagerOut() << QJsonDocument(array).toJson(QJsonDocument::Indented);
        return;
    }
    for (const TComputer& computer : computers.Items())
        ManagerOut() << ComputerRow(computer) << '\n';
    // One gives "1 workstation"; zero or three give "workstations".
    ManagerOut() << computers.Count() << (computers.Count() == 1 ? " workstation" : " workstations")
                 << '\n';
}

// No outcome and every end other than a reply both count as unreachable; a reply then splits on
// CommandDone.
int TargetExit(const CommandRequest& request, const TargetOutcome& result) {
    if (!result.outcome || result.outcome->end != QueryEnd::kReply) return kExitUnreachable;
    return CommandDone(request.command, *result.outcome->reply) ? kExitDone : kExitRefused;
}

int PrintOutcomes(const ManagerInvocation& run, const CommandRequest& request,
                  const std::vector<TargetOutcome>& results, bool many) {
    // Starts at done and folds in each target's status through WorseExit, so an empty result list
    // exits done.
    int status = kExitDone;
    QJsonArray array;
    for (const TargetOutcome& result : results) {
        status = WorseExit(status, TargetExit(request, result));
        if (!run.json) {
            PrintText(request, result, many);
        } else if (many) {
            array.append(ResultJson(request, result));
        } else {
            const bool failed = !result.outcome || result.outcome->end != QueryEnd::kReply;
            ManagerOut() << QJsonDocument(ResultJson(request, result))
                                .toJson(failed ? QJsonDocument::Compact : QJsonDocument::Indented);
        }
    }
    // Many targets with --json print nothing until every target is handled, then one indented
    // array.
    if (run.json && many) ManagerOut() << QJsonDocument(array).toJson(QJsonDocument::Indented);
    ManagerOut().flush();
    return status;
}

}  // namespace ostrel
