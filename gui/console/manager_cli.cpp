#include "gui/console/manager_cli.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "core/common/date_format.h"
#include "core/common/ini_file.h"
#include "core/common/number_helpers.h"
#include "core/common/settings_store.h"
#include "core/common/text_helpers.h"
#include "core/common/user_list.h"
#include "core/console/address_check.h"
#include "core/console/computer_list.h"
#include "core/console/console_credentials.h"
#include "core/console/console_settings.h"
#include "core/console/descriptor_room.h"
#include "core/protocol/remote_protocol.h"
#include "gui/console/console_network.h"
#include "gui/console/event_listener.h"

namespace ostrel {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Text that came from a workstation, as the terminal shows it: one line, no control characters.
QString Shown(const std::string& text) {
    return Q(LogSafe(text));
}

QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

// The console log on standard error, or nowhere.
class StderrManagerLog : public ManagerLog {
public:
    explicit StderrManagerLog(bool enabled) : enabled_(enabled) {}
    ~StderrManagerLog() override { Flush(); }

protected:
    void AddLine(const std::string& line) override {
        if (!enabled_) return;
        Flush();
        line_ = line;
        open_ = true;
    }
    void AppendToLastLine(const std::string& text) override {
        if (!enabled_) return;
        line_ += text;
        open_ = true;
    }

private:
    void Flush() {
        if (!open_) return;
        std::fprintf(stderr, "%s\n", line_.c_str());
        line_.clear();
        open_ = false;
    }

    bool enabled_;
    bool open_ = false;
    std::string line_;
};

QJsonObject ComputerJson(const TComputer& computer) {
    QJsonObject object;
    for (const ComputerField& field : ComputerFields()) {
        object.insert(Q(std::string(field.tag)), Q(computer.*field.member));
    }
    return object;
}

void PrintComputers(const TComputerList& computers, bool json) {
    if (json) {
        QJsonArray array;
        for (const TComputer& computer : computers.Items()) array.append(ComputerJson(computer));
        Out() << QJsonDocument(array).toJson(QJsonDocument::Indented);
        return;
    }
    for (const TComputer& computer : computers.Items()) {
        Out() << Shown(computer.internalIp).leftJustified(16) << ' '
              << Shown(computer.computerName).leftJustified(20) << ' '
              << Shown(computer.status).leftJustified(10) << ' ' << Shown(computer.currentUser)
              << "  idle " << Shown(FormatDuration(std::string_view(computer.idleTime)))
              << "  version " << Shown(computer.version) << "  layout " << Shown(computer.layout)
              << '\n';
    }
    Out() << computers.Count() << (computers.Count() == 1 ? " workstation" : " workstations")
          << '\n';
}

void PrintStatus(const TComputer& computer, bool json) {
    if (json) {
        Out() << QJsonDocument(ComputerJson(computer)).toJson(QJsonDocument::Indented);
        return;
    }
    for (const ComputerField& field : ComputerFields()) {
        Out() << Q(std::string(field.tag)).leftJustified(14) << ' ' << Shown(computer.*field.member)
              << '\n';
    }
}

int FailedExchange(const HttpOutcome& outcome, const std::string& host, bool json) {
    const QString reason = outcome.end == QueryEnd::kConnectTimeout
                               ? QStringLiteral("connection timed out")
                               : outcome.errorText;
    if (json) {
        Out() << QJsonDocument(QJsonObject{{"host", Q(host)}, {"done", false}, {"error", reason}})
                     .toJson(QJsonDocument::Compact);
    } else {
        QTextStream(stderr) << Q(host) << ": " << reason << Qt::endl;
    }
    return kExitUnreachable;
}

// Output of a command that came back from the workstation.
int PrintReply(const ManagerInvocation& run, const CommandRequest& request,
               const CommandReply& reply) {
    const bool done = CommandDone(request.command, reply);
    const std::string text = ReplyText(reply);
    if (run.json) {
        QJsonObject object{{"host", Q(run.host)},
                           {"command", Q(request.command)},
                           {"done", done},
                           {"reply", Q(text)}};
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
                users.append(QJsonObject{
                    {"name", Q(row.name)}, {"password", Q(row.hash)}, {"level", Q(row.levelName)}});
            }
            object.insert("users", users);
        }
        Out() << QJsonDocument(object).toJson(QJsonDocument::Indented);
    } else if (!done) {
        QTextStream(stderr) << Q(run.host) << ": refused"
                            << (text.empty() ? QString() : ": " + Shown(text)) << Qt::endl;
    } else if (request.command == kListLayoutsCommand.name) {
        for (const std::string& line : LayoutListLines(reply.body)) {
            Out() << Shown(PathFileName(line)).leftJustified(24) << ' ' << Shown(line) << '\n';
        }
    } else if (request.command == kListLogsCommand.name) {
        QStringList days;
        for (const int day : LogListDays(reply.body)) days << QString::number(day);
        Out() << days.join(' ') << '\n';
    } else if (request.command == kGetUserListCommand.name) {
        for (const UserListRow& row : UserListRows(reply.body)) {
            Out() << Shown(row.name).leftJustified(20) << ' ' << Q(row.levelName) << '\n';
        }
    } else {
        // A log file or a script keeps its lines; each is shown safe.
        const std::vector<std::string> lines = TextLines(text);
        for (const std::string& line : lines) Out() << Shown(line) << '\n';
        if (lines.empty()) Out() << '\n';
    }
    return done ? kExitDone : kExitRefused;
}

// A date as typed, in the short form the workstations read; nothing when it names no day.
std::optional<std::string> WorkstationDate(const std::string& typed) {
    const auto date = ParseShortDate(typed);
    if (!date) return std::nullopt;
    return FormatShortDate(*date);
}

std::optional<CommandRequest> RequestFor(const ManagerInvocation& run, bool hideUpdate) {
    const std::string& c = run.command;
    if (c == "lock") return run.layout.empty() ? LockRequest() : LockWithLayoutRequest(run.layout);
    if (c == "unlock") return UnlockRequest();
    if (c == "message") return RemoteMessageRequest(run.from, run.subject, run.text);
    if (c == "standby") return StandbyRequest();
    if (c == "hibernate") return HibernateRequest();
    if (c == "halt") return HaltRequest();
    if (c == "layouts") return ListLayoutsRequest();
    if (c == "userlist") return GetUserListRequest(run.host);
    if (c == "update-script") {
        if (run.scriptAction == "view") return ViewUpdateScriptRequest();
        return RunUpdateScriptRequest(run.hidden.value_or(hideUpdate));
    }
    const auto date = WorkstationDate(run.date);
    if (!date) return std::nullopt;
    return c == "logs" ? ListLogsRequest(*date) : GetLogRequest(*date);
}

int RunEvents(ManagerLog& log, bool json) {
    EventListener listener(log);
    QObject::connect(&listener, &EventListener::EventLine, [json](const QString& line) {
        if (json) {
            Out() << QJsonDocument(QJsonObject{{"line", line}}).toJson(QJsonDocument::Compact)
                  << '\n';
        } else {
            Out() << line << '\n';
        }
        Out().flush();
    });
    if (!listener.Listen(kMasterEventPort)) {
        QTextStream(stderr) << "UDP port " << kMasterEventPort << " is in use" << Qt::endl;
        return kExitUnreachable;
    }
    return QCoreApplication::exec();
}

}  // namespace

int RunManagerCommand(const ManagerInvocation& run, const ManagerSystem& host) {
    StderrManagerLog log(run.verbose);
    FileSystem& files = host.files;
    const SystemInfo& system = host.system;

    const std::optional<std::string> password =
        host.givenPassword ? host.givenPassword
                           : host.prompt.Ask("Ostrel password for " + run.user + ": ");
    const UserList users(files, system.ProgramFolder() + "userlist.dat");
    if (!password) {
        QTextStream(stderr) << "No password: set OSTREL_PASSWORD or run on a terminal." << Qt::endl;
        return kExitRefused;
    }
    if (!CheckConsoleCredentials(users, run.user, *password)) {
        QTextStream(stderr) << "You don't have the proper credentials to run this application."
                            << Qt::endl;
        return kExitRefused;
    }
    if (run.command == "events") return RunEvents(log, run.json);

    const IniFile store(files, RegistryStorePath(system.ConfigFolder()));
    const ConsoleSettings stored = LoadConsoleSettings(store);
    ConsoleNetworkSettings settings;
    settings.scanTimeoutMs = run.scanTimeoutMs.value_or(stored.scanTimeoutMs);
    settings.udpTimeoutMs = run.udpTimeoutMs.value_or(stored.udpTimeoutMs);
    settings.httpTimeoutMs = run.httpTimeoutMs.value_or(stored.httpTimeoutMs);
    settings.readTimeoutMs = run.readTimeoutMs.value_or(settings.readTimeoutMs);
    settings.maxInFlight =
        QueriesInFlight(run.parallel.value_or(settings.maxInFlight), host.descriptorLimit);
    const std::string ownAddress = system.ComputerAddress();
    if (!ownAddress.empty()) settings.ownAddress = ownAddress;
    settings.broadcastAddresses.insert(settings.broadcastAddresses.end(), run.broadcasts.begin(),
                                       run.broadcasts.end());

    ComputerTableModel computers;
    ConsoleNetwork network(settings, {run.user, *password}, computers, log);
    int status = kExitDone;

    if (run.command == "discover" || run.command == "scan") {
        const auto finished = run.command == "discover" ? &ConsoleNetwork::DiscoveryFinished
                                                        : &ConsoleNetwork::ScanFinished;
        QObject::connect(&network, finished, [] { QCoreApplication::quit(); });
        if (run.command == "discover") {
            network.BroadcastDiscovery();
        } else {
            std::string error;
            if (!network.RangeScan(run.firstAddress, run.lastAddress, &error)) {
                QTextStream(stderr) << Q(error) << Qt::endl;
                return kExitUsage;
            }
        }
        QCoreApplication::exec();
        PrintComputers(computers.Computers(), run.json);
        return kExitDone;
    }

    if (!IsValidAddress(run.host)) {
        QTextStream(stderr) << Q(run.host) << " is not a valid address" << Qt::endl;
        return kExitUsage;
    }
    if (run.command == "status") {
        const CommandRequest query = QueryRequest();
        network.RunCommand(run.host, query, [&](const HttpOutcome& outcome) {
            if (outcome.end != QueryEnd::kReply) {
                status = FailedExchange(outcome, run.host, run.json);
            } else if (!CommandDone(query.command, *outcome.reply)) {
                status = PrintReply(run, query, *outcome.reply);
            } else {
                TComputerList one;
                one.MergeStatusReport(outcome.reply->body);
                PrintStatus(one.At(0), run.json);
            }
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        return status;
    }

    const auto request = RequestFor(run, stored.hideUpdate);
    if (!request) {
        QTextStream(stderr) << Shown(run.date) << " is not a date (m/d/yyyy or yyyy-mm-dd)"
                            << Qt::endl;
        return kExitUsage;
    }
    network.RunCommand(run.host, *request, [&](const HttpOutcome& outcome) {
        status = outcome.end == QueryEnd::kReply ? PrintReply(run, *request, *outcome.reply)
                                                 : FailedExchange(outcome, run.host, run.json);
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    return status;
}

}  // namespace ostrel
