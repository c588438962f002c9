/*
 * Turns one parsed HTTP request into one remote-control action. Serve and ServeLockPageForm both
 * go through Answer, which builds an HttpReply (marked for HEAD), runs Handle and turns any thrown
 * exception into a failed reply. Handle checks the source address against the settings, turns the
 * credentials into a permission level and counts failed guesses per series in guesses_. It then
 * looks the path up in a fixed table and calls that member with a Call carrying the request, the
 * reply and the level. Each command handler refuses callers below its required level and logs the
 * attempt.
 */
#include "core/workstation/remote/remote_command_handler.h"

#include <algorithm>
#include <map>

#include "core/common/date_format.h"
#include "core/common/passwords.h"
#include "core/common/permissions.h"
#include "core/common/text_helpers.h"
#include "core/protocol/remote_protocol.h"
#include "core/workstation/admin/update_script.h"
#include "core/workstation/remote/remote_address.h"
#include "core/workstation/remote/status_report.h"

namespace ostrel {

namespace {

// HostName is cut to this many characters before it goes into the status report.
constexpr std::size_t kMaxComputerName = 128;
// The mask has a fixed length, so the log never shows how long the password was.
constexpr const char* kPasswordMask = "*******";
constexpr const char* kCrLf = "\r\n";

// The layout folders below the program folder and their masks, in the order they are listed.
constexpr std::pair<const char*, const char*> kLayoutFolders[] = {
    {"layouts/slf", "*.slf"},
    {"layouts/html", "*.htm?"},
    {"layouts/html", "*.php?"},
};

// The handler table's key for a command: a slash and the command's name, compared with the
// request's path.
std::string Path(const RemoteCommand& command) {
    return "/" + std::string(command.name);
}

// Keeps the text after the last "/" or "\", so "C:\x\a.slf" gives "a.slf"; a path without either
// separator comes back whole.
std::string FileNamePart(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Every line TextLines yields gets a CR LF after it, so the result ends in CR LF whenever it holds
// a line.
std::string WithCrLfLines(const std::string& text) {
    std::string joined;
    for (const std::string& line : TextLines(text)) joined += line + kCrLf;
    return joined;
}

// A date ParseShortDate rejects throws RemoteRequestError, which Answer catches and turns into a
// failed reply with this message.
LocalDateTime DateOf(const std::string& date) {
    const std::optional<LocalDateTime> parsed = ParseShortDate(date);
    if (!parsed) throw RemoteRequestError("'" + date + "' is not a valid date");
    return *parsed;
}

}  // namespace

// One request on its way through the handlers.
struct RemoteCommandHandler::Call {
    // References to the caller's request, address and reply; a Call lives only for the one handler
    // call made in Handle.
    const HttpRequest& request;
    const std::string& ip;
    HttpReply& reply;
    // The level Handle worked out: kPermissionAdmin, a level from the authenticator, or one of its
    // failure codes.
    int level;
    std::string layout;
    // Already cut by CutToFlags, so it holds only the text after the flags prefix.
    std::string params;

    // Admin means exactly kPermissionAdmin; no other level counts.
    bool Admin() const { return level == kPermissionAdmin; }
    void Reply(std::string_view text) { reply.SetText(std::string(text)); }
    // Send stores the text and then sends it; Reply only stores it.
    void Send(std::string_view text) {
        Reply(text);
        reply.Send();
    }
};

// guesses_ takes its time from the same clock that StatusReport uses for uptime.
RemoteCommandHandler::RemoteCommandHandler(RemoteCommandServices services, StartFacts facts)
    : services_(services), facts_(std::move(facts)), guesses_(services.clock) {}

// A network request's credential failures count under its own address.
std::string RemoteCommandHandler::Serve(const HttpRequest& request,
                                        const std::string& remoteAddress) {
    return Answer(request, remoteAddress, remoteAddress);
}

std::string RemoteCommandHandler::ServeLockPageForm(const HttpRequest& request) {
    return Answer(request, kLoopbackAddress, kLockPageSeries);
}

std::string RemoteCommandHandler::Answer(const HttpRequest& request,
                                         const std::string& remoteAddress,
                                         const std::string& series) {
    // The reply is built knowing whether the request is HEAD, whatever the handler later puts in
    // it.
    HttpReply reply(request.line.method == "HEAD");
    // Any exception from Handle or a command handler, such as RemoteRequestError from DateOf or
    // GetUserList, is logged and reported through reply.Fail, so it never reaches the server.
    try {
        Handle(request, remoteAddress, series, reply);
    } catch (const std::exception& error) {
        services_.log.DebugLog(std::string("EX:") + error.what());
        reply.Fail(error.what());
    }
    return reply.Finish();
}

RemoteCommandHandler::Handler RemoteCommandHandler::HandlerFor(const std::string& path) {
    // Built once on first use. Keys compare exactly, so a path that differs only in letter case
    // finds no handler.
    static const std::map<std::string, Handler, std::less<>> handlers = {
        {Path(kQueryCommand), &RemoteCommandHandler::Query},
        {Path(kListLayoutsCommand), &RemoteCommandHandler::ListLayouts},
        {Path(kListLogsCommand), &RemoteCommandHandler::ListLogs},
        {Path(kGetLogCommand), &RemoteCommandHandler::GetLog},
        {Path(kLockCommand), &RemoteCommandHandler::Lock},
        {Path(kChangeLayoutCommand), &RemoteCommandHandler::ChangeLayout},
        {Path(kViewUpdateScriptCommand), &RemoteCommandHandler::ViewUpdateScript},
        {Path(kRunUpdateScriptCommand), &RemoteCommandHandler::RunUpdateScript},
        {Path(kUpdateCommand), &RemoteCommandHandler::Update},
        {Path(kHaltCommand), &RemoteCommandHandler::Halt},
        {Path(kGetUserListCommand), &RemoteCommandHandler::GetUserList},
        {Path(kUnlockCommand), &RemoteCommandHandler::Unlock},
        {Path(kStandbyCommand), &RemoteCommandHandler::StandBy},
        {Path(kHibernateCommand), &RemoteCommandHandler::Hibernate},
        {Path(kRemoteMessageCommand), &RemoteCommandHandler::RemoteMessage},
        {Path(kShutdownComputerCommand), &RemoteCommandHandler::ShutdownComputer},
    };
    const auto found = handlers.find(path);
    // Null for an unknown path; Handle then returns with the reply as the credential check left
    // it.
    return found == handlers.end() ? nullptr : found->second;
}

void RemoteCommandHandler::httpCommandGet(const HttpRequest& request,
                                          const std::string& remoteAddress, HttpReply& reply) {
    // Uses the address itself as the failure series, as Serve does.
    Handle(request, remoteAddress, remoteAddress, reply);
}

void RemoteCommandHandler::Handle(const HttpRequest& request, const std::string& remoteAddress,
                                  const std::string& series, HttpReply& reply) {
    EventLog& log = services_.log;
    log.DebugLog("frmOstrel:httpCommandGet");
    const std::shared_ptr<const TOstrelSettings> settings = services_.settings.Get();
    // A rejected address gets no text and no handler. Its credentials are never checked, so it
    // adds no guesses to any series.
    if (!RemoteAddressAllowed(remoteAddress, *settings)) {
        log.DebugLog("!!! REMOTE IP " + remoteAddress + " NOT IN LIST, REJECTED !!!");
        return;
    }
    log.DebugLog("*** REMOTE IP " + remoteAddress + " IN LIST, ALLOWED ***");

    // Param matches names without regard to case; a missing parameter gives an empty string.
    const std::string user = request.Param(kUserParam);
    const std::string password = request.Param(kPasswordParam);
    // Recorded before authentication, so the user name of a failed attempt is kept as well.
    services_.lastRemoteUser.Set(user);
    int level = 0;
    // In single-user mode the master password alone grants admin, whatever user name comes with
    // it. In multi-user mode, or when that password does not match, the authenticator decides.
    if (!settings->multiUser && CheckMasterPassword(password, settings->passwordHash)) {
        level = kPermissionAdmin;
    } else {
        level = services_.authenticator.Authenticate(user, password);
    }
    // The failure text stays in the reply unless the handler sets its own; an unknown path leaves
    // it as the answer.
    if (level == kUserNotFound) reply.SetText("user not found");
    if (level == kBadPassword) reply.SetText("incorrect password");
    if (level == kPermissionNone) reply.SetText("no access");
    log.DebugLog("authlevel: " + std::to_string(level));
    // Only an unknown user or a wrong password counts as a guess. kPermissionNone and every other
    // level reset the series, and the guessing notice is written whenever Failed returns true.
    if (level == kUserNotFound || level == kBadPassword) {
        if (guesses_.Failed(series)) {
            // The lock page's series has a fixed notice; an address's notice names that address.
            log.WriteLog(series == kLockPageSeries ? std::string(kLockGuessingText)
                                                   : RemoteGuessingText(remoteAddress));
        }
    } else {
        guesses_.Succeeded(series);
    }

    const Handler handler = HandlerFor(request.path);
    if (handler == nullptr) return;
    // Layout and params are read here for every handler; params has already been cut to its flags.
    Call call{request,
              remoteAddress,
              reply,
              level,
              request.Param(kLayoutParam),
              CutToFlags(request.Param(kParamsParam))};
    (this->*handler)(call);
}

// Reads settings, clock and workstation afresh on each call, fills StatusFacts and lets
// ostrel::StatusReport format it.
std::string RemoteCommandHandler::StatusReport() const {
    const std::shared_ptr<const TOstrelSettings> settings = services_.settings.Get();
    RemoteWorkstation& workstation = services_.workstation;
    const std::int64_t tick = services_.clock.TickMs();
    StatusFacts status;
    status.computerName = services_.system.HostName().substr(0, kMaxComputerName);
    status.internalIp = facts_.internalIp;
    status.mac = facts_.mac;
    status.group = services_.system.Workgroup();
    // StatusWord chooses the status from three things: a shutdown in progress, the lock screen
    // being up and the lock cover standing.
    status.status = StatusWord(services_.settings.ShutdownInProgress(), workstation.LockScreenUp(),
                               workstation.LockCoverStands());
    // Idle time in whole seconds, rounded down: 2999 ms gives 2.
    status.idleSeconds = workstation.SystemIdleMs() / 1000;
    // Uptime is the clock's tick in whole seconds: 123456 ms gives 123.
    status.uptimeSeconds = static_cast<std::uint64_t>(tick / 1000);
    status.currentUser = facts_.currentUser;
    status.version = facts_.version;
    status.masterIp = settings->MasterIP;
    status.layoutFile = FileNamePart(settings->LayoutFile);
    status.remoteSession = facts_.remoteSession;
    // Clamped at 0, so a lock start tick later than now gives 0 rather than a huge unsigned value;
    // tick 50000 with lock start 20000 gives 30 seconds.
    status.lockSeconds = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, tick - workstation.LockStartTick()) / 1000);
    return ostrel::StatusReport(status);
}

std::string RemoteCommandHandler::LayoutList() const {
    std::string list;
    // Walks kLayoutFolders in table order; layouts/html is read twice, once for each mask.
    for (const auto& [subfolder, mask] : kLayoutFolders) {
        const std::string folder = services_.system.ProgramFolder() + subfolder;
        std::optional<std::vector<std::string>> names = services_.folders.EntryNames(folder);
        // An unreadable folder shows a warning and adds no line, not even the bare folder line.
        if (!names) {
            services_.workstation.ShowWarning("Error occurred by trying to change directory");
            continue;
        }
        // Sorted, so each mask's files come out in name order.
        std::sort(names->begin(), names->end());
        bool any = false;
        for (const std::string& name : *names) {
            const std::string path = folder + "/" + name;
            // MaskMatch lets "?" match one character or none, so "*.htm?" takes both "a.htm" and
            // "a.html"; a matching entry is still listed only if FileExists accepts its path.
            if (!MaskMatch(name, mask) || !services_.files.FileExists(path)) continue;
            list += path + kCrLf;
            any = true;
        }
        // A folder with no match still adds one line: its path followed by "/".
        if (!any) list += folder + "/" + kCrLf;
    }
    return TagElement(kLayoutListTag, list);
}

// Keeps the date's year and month and tries every day of that month; for a 30-day month it checks
// days 1 to 30.
std::string RemoteCommandHandler::LogMonthSummary(const std::string& date) const {
    LocalDateTime day = DateOf(date);
    std::string days;
    for (int number = 1; number <= DaysInMonth(day.year, day.month); ++number) {
        day.day = number;
        if (services_.files.FileExists(services_.log.LogFolder() + DailyLogFileName(day))) {
            // Gives text such as "3,17,", with a comma after the last day too; a month with no
            // logs gives an empty element.
            days += std::to_string(number) + ",";
        }
    }
    return TagElement(kLogListTag, days);
}

std::string RemoteCommandHandler::LogFileText(const std::string& date) const {
    const std::string path = services_.log.LogFolder() + DailyLogFileName(DateOf(date));
    const std::optional<std::string> text = services_.files.ReadFile(path);
    // A missing or unreadable log is no error: the text says so, and the reply still succeeds.
    return text ? WithCrLfLines(*text) : "No log file for " + date;
}

bool RemoteCommandHandler::RemoteShutdown(const std::string& flags) {
    EventLog& log = services_.log;
    log.DebugLog("SDC: flags: " + flags);
    const ShutdownRequest request = ParseShutdownFlags(flags);
    log.DebugLog("winexec: logind shutdown " + flags);
    // Flags that name no action are treated like a shutdown that failed to start: the failure is
    // logged and the program keeps running.
    if (request.action == ShutdownAction::kNone ||
        !services_.workstation.ShutdownComputer(request)) {
        log.WriteLog("Remote shutdown failed because command could not execute.");
        return false;
    }
    // The program ends only once the shutdown has started.
    services_.workstation.Terminate();
    return true;
}

void RemoteCommandHandler::StandByNow() {
    services_.log.WriteLog("System going into Stand By");
    services_.workstation.StandBy();
}

void RemoteCommandHandler::HibernateNow() {
    services_.log.WriteLog("System going into Hibernate");
    services_.workstation.Hibernate();
}

// A path that is no existing file, an empty one included, leaves the settings untouched and tells
// the caller nothing.
void RemoteCommandHandler::UseLayout(const std::string& layout) {
    if (!services_.files.FileExists(layout)) return;
    // LayoutFile is changed through the settings store's Modify.
    services_.settings.Modify([&layout](TOstrelSettings& s) { s.LayoutFile = layout; });
}

std::string RemoteCommandHandler::UpdateScriptPath() const {
    return services_.system.OwnFilesFolder() + kUpdateScriptName;
}

// Query sets kOk before sending, as Unlock does; the other handlers send with whatever code the
// reply already has.
void RemoteCommandHandler::Query(Call& call) {
    if (!call.Admin()) {
        call.Reply(kQueryCommand.refusedText);
        services_.log.WriteLog("Unsuccessful remote Query by " + call.ip);
        return;
    }
    call.reply.SetCode(HttpReply::kOk);
    call.Send(StatusReport());
}

void RemoteCommandHandler::ListLayouts(Call& call) {
    if (!call.Admin()) {
        call.Reply(kListLayoutsCommand.refusedText);
        services_.log.WriteLog("Unsuccessful remote layout query by " + call.ip);
        return;
    }
    call.Send(LayoutList());
    services_.log.DebugLog("sent layout list");
}

void RemoteCommandHandler::ListLogs(Call& call) {
    EventLog& log = services_.log;
    if (!call.Admin()) {
        call.Reply(kListLogsCommand.refusedText);
        log.WriteLog("Unsuccessful remote request for Log File by " + call.ip);
        return;
    }
    // DateOf throws on a missing or malformed date, but only after the request has been logged
    // below.
    const std::string date = call.request.Param(kDateParam);
    log.ConsoleLog("Request for log month summary.");
    // The logged request line has the password value masked.
    log.WriteLog("Listlogs requested. Date = " + date +
                 ". HTTP =" + MaskPassword(call.request.requestLine));
    const std::string summary = LogMonthSummary(date);
    // The reply's own line end stays in the log line, which is followed by an empty line.
    log.WriteLog("Listlogs returning : " + summary, kCrLf);
    call.Send(summary + kCrLf);
    log.DebugLog("sent log summary....");
}

void RemoteCommandHandler::GetLog(Call& call) {
    EventLog& log = services_.log;
    if (!call.Admin()) {
        call.Reply(kGetLogCommand.refusedText);
        log.WriteLog("Unsuccessful remote request for Log File by " + call.ip);
        return;
    }
    log.ConsoleLog("Request for log file.");
    // A malformed date throws before anything is sent, so the caller gets the failed reply
    // instead.
    call.Send(LogFileText(call.request.Param(kDateParam)));
    log.DebugLog("sent log file.");
}

// The requested layout, if its file exists, is set before the lock starts. The requested layout is
// logged even when the caller was refused.
void RemoteCommandHandler::Lock(Call& call) {
    EventLog& log = services_.log;
    if (call.Admin()) {
        UseLayout(call.layout);
        services_.workstation.StartLock();
        call.Send(kLockCommand.doneText);
        log.WriteLog("Locked by remote address " + call.ip);
    } else {
        call.Reply(kLockCommand.refusedText);
        log.WriteLog("Unsuccessful remote lock by remote address " + call.ip);
    }
    if (!call.layout.empty()) log.WriteLog("Layout requested : " + call.layout);
}

// A refusal here goes out at once through Send, and a layout that does not exist still gets the
// done text.
void RemoteCommandHandler::ChangeLayout(Call& call) {
    EventLog& log = services_.log;
    if (!call.Admin()) {
        call.Send(kChangeLayoutCommand.refusedText);
        log.WriteLog("Unsuccessful/unauthenticated remote attempt to change layout by address " +
                     call.ip);
        log.WriteLog("layout requested : " + call.layout);
        return;
    }
    UseLayout(call.layout);
    call.Send(kChangeLayoutCommand.doneText);
    log.WriteLog("Default layout changed by remote address " + call.ip);
    log.WriteLog("layout : " + call.layout);
}

void RemoteCommandHandler::ViewUpdateScript(Call& call) {
    EventLog& log = services_.log;
    if (!call.Admin()) {
        call.Send(kViewUpdateScriptCommand.refusedText);
        log.WriteLog(
            "Unsuccessful/unauthenticated remote attempt to view update script file by address " +
            call.ip);
        return;
    }
    const std::string path = UpdateScriptPath();
    const std::optional<std::string> script = services_.files.ReadFile(path);
    call.Send(script ? *script : "The file " + path + " does not exist.");
    log.WriteLog("Update script viewed by " + call.ip);
    log.DebugLog("Update script viewed by " + call.ip);
}

void RemoteCommandHandler::RunUpdateScript(Call& call) {
    EventLog& log = services_.log;
    if (!call.Admin()) {
        call.Send(kRunUpdateScriptCommand.refusedText);
        log.WriteLog(
            "Unsuccessful/unauthenticated remote attempt to run update script by address " +
            call.ip);
        return;
    }
    const std::string path = UpdateScriptPath();
    // The done text is set only when the script exists and starts; it runs hidden only when params
    // equal kHiddenFlag exactly. The run is logged either way.
    if (services_.files.FileExists(path) &&
        services_.workstation.RunUpdateScript(path, call.params == kHiddenFlag)) {
        call.Reply(kRunUpdateScriptCommand.doneText);
    }
    log.WriteLog("Update Script run by remote address " + call.ip);
}

// Only sends the done text and logs; nothing else is done here.
void RemoteCommandHandler::Update(Call& call) {
    if (!call.Admin()) {
        call.Reply(kUpdateCommand.refusedText);
        services_.log.WriteLog("Unsuccessful update attempt by remote address " + call.ip);
        return;
    }
    call.Send(kUpdateCommand.doneText);
    services_.log.WriteLog("Update by remote address " + call.ip);
}

void RemoteCommandHandler::Halt(Call& call) {
    if (!call.Admin()) {
        call.Send(kHaltCommand.refusedText);
        services_.log.WriteLog("Unsuccessful halt attempt by address " + call.ip);
        return;
    }
    // The reply goes out before Terminate, so the caller still receives it.
    call.Send(kHaltCommand.doneText);
    services_.workstation.Terminate();
}

void RemoteCommandHandler::GetUserList(Call& call) {
    if (!call.Admin()) {
        call.Send(kGetUserListCommand.refusedText);
        services_.log.WriteLog("Unsuccessful user list fetch by address " + call.ip);
        return;
    }
    // A missing or unreadable userlist.dat throws, so the caller gets a failed reply, not a
    // refused text.
    const std::string path = services_.system.MachineFolder() + "userlist.dat";
    const std::optional<std::string> users = services_.files.ReadFile(path);
    if (!users) throw RemoteRequestError("Cannot open file \"" + path + "\"");
    call.Send(TagElement(kUserListTag, *users));
}

// Unlock needs kPermissionUnlock, or kPermissionAdmin when this computer's internal address is the
// master address and OnlyAdminCanUnlockMaster is set.
void RemoteCommandHandler::Unlock(Call& call) {
    EventLog& log = services_.log;
    RemoteWorkstation& workstation = services_.workstation;
    log.DebugLog("shutdown request");
    const std::shared_ptr<const TOstrelSettings> settings = services_.settings.Get();
    const int required =
        settings->OnlyAdminCanUnlockMaster && facts_.internalIp == settings->MasterIP
            ? kPermissionAdmin
            : kPermissionUnlock;
    // Levels compare as numbers: every level at or above the required one passes.
    if (call.level < required) {
        call.Send(kUnlockCommand.refusedText);
        log.WriteLog("Unsuccessful Shutdown attempt by remote address " + call.ip);
        // A refused caller also makes a lock screen that is up react to the bad password.
        if (workstation.LockScreenUp()) {
            log.DebugLog("stopping browser");
            workstation.PostLockCommand("badpass");
        }
        return;
    }
    log.DebugLog("has auth_unlock level");
    call.Send("Shutting down...");
    log.WriteLog("Shutdown by remote address " + call.ip);
    call.reply.SetCode(HttpReply::kOk);
    call.Send(kUnlockCommand.doneText);
    // The lock screen gets the "shutdown" command only while it is up, and only after the replies
    // were sent.
    if (workstation.LockScreenUp()) workstation.PostLockCommand("shutdown");
}

void RemoteCommandHandler::StandBy(Call& call) {
    if (!call.Admin()) {
        call.Send(kStandbyCommand.refusedText);
        services_.log.WriteLog("Unsuccessful Standby attempt by remote address " + call.ip);
        return;
    }
    call.Send(kStandbyCommand.doneText);
    services_.log.WriteLog("Standby by remote address " + call.ip);
    StandByNow();
}

void RemoteCommandHandler::Hibernate(Call& call) {
    if (!call.Admin()) {
        call.Send(kHibernateCommand.refusedText);
        services_.log.WriteLog("Unsuccessful Hibernbate attempt by remote address " + call.ip);
        return;
    }
    call.Send(kHibernateCommand.doneText);
    services_.log.WriteLog("Hibernbate by remote address " + call.ip);
    HibernateNow();
}

// With the lock screen up, the message is stored in pendingMessage and the lock screen gets the
// "remotemessage" command. Otherwise a tray balloon shows sender, subject and body; the e-mail
// parameter is used only in the stored message.
void RemoteCommandHandler::RemoteMessage(Call& call) {
    if (!call.Admin()) {
        call.Send(kRemoteMessageCommand.refusedText);
        services_.log.WriteLog("Unsuccessful message attempt by remote address " + call.ip);
        return;
    }
    call.Send(kRemoteMessageCommand.doneText);
    services_.log.WriteLog("Message from remote address " + call.ip);
    const HttpRequest& request = call.request;
    if (services_.workstation.LockScreenUp()) {
        services_.pendingMessage.Set({request.Param(kFromParam), request.Param(kSubjectParam),
                                      request.Param(kBodyParam), request.Param(kEmailParam)});
        services_.workstation.PostLockCommand("remotemessage");
    } else {
        services_.workstation.ShowBalloon(
            "Message from " + request.Param(kFromParam),
            "RE: " + request.Param(kSubjectParam) + kCrLf + kCrLf + request.Param(kBodyParam));
    }
}

void RemoteCommandHandler::ShutdownComputer(Call& call) {
    if (!call.Admin()) {
        call.Send(kShutdownComputerCommand.refusedText);
        services_.log.WriteLog("Unsuccessful computer shutdown attempt by remote address " +
                               call.ip);
        return;
    }
    services_.log.WriteLog("Computer shutdown by remote address " + call.ip);
    // On success RemoteShutdown has already called Terminate before the done text is sent; on
    // failure the caller gets the same text RemoteShutdown logged.
    call.Send(RemoteShutdown(call.params)
                  ? kShutdownComputerCommand.doneText
                  : std::string_view("Remote shutdown failed because command could not execute."));
}

// The prefix is searched anywhere: "x&flags=ab" gives "ab". Without it, "abcdefg" gives "fg", and
// a text of five characters or fewer gives an empty string.
std::string CutToFlags(const std::string& params) {
    const std::size_t found = params.find(kFlagsPrefix);
    const std::size_t start = found == std::string::npos ? 5 : found + kFlagsPrefix.size();
    // A prefix at the very end of the text also gives an empty string.
    return start < params.size() ? params.substr(start) : std::string();
}

// Only the URI part is masked. The search stops where the version starts, after the last blank; a
// line with a single blank has no version, so everything after the method is searched.
std::string MaskPassword(const std::string& requestLine) {
    std::string masked = requestLine;
    const std::size_t firstBlank = masked.find(' ');
    std::size_t versionStart = masked.rfind(' ');
    // With one blank, the first and last blank are the same one, and nothing after it is a
    // version.
    if (versionStart == firstBlank) versionStart = masked.size();
    const std::string passwordPrefix = std::string(kPasswordParam) + "=";
    std::size_t search = 0;
    while (true) {
        // Lowered again on each pass because every replacement shifts positions; the name matches
        // in any letter case while the mask goes in at the same place.
        const std::string lowered = LowerCaseAscii(masked);
        const std::size_t found = lowered.find(passwordPrefix, search);
        if (found == std::string::npos || found >= versionStart) break;
        const std::size_t start = found + passwordPrefix.size();
        // A value ends at the next "&" or at the version, whichever comes first; npos from find
        // loses to versionStart.
        const std::size_t end = std::min(masked.find('&', start), versionStart);
        masked.replace(start, end - start, kPasswordMask);
        // The version's start moves by the change in length: a three-character password becomes
        // seven characters, so versionStart grows by 4.
        versionStart = versionStart + std::string_view(kPasswordMask).size() - (end - start);
        // The search goes on after the mask, so the mask is never scanned again.
        search = start + std::string_view(kPasswordMask).size();
    }
    return masked;
}

// Recursive: a "*" tries every split of the rest of the name. "a.htm" matches "*.htm?": the "*"
// takes "a", ".htm" matches, and "?" matches nothing.
bool MaskMatch(std::string_view name, std::string_view mask) {
    // An empty mask matches only an empty name.
    if (mask.empty()) return name.empty();
    if (mask.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (MaskMatch(name.substr(skip), mask.substr(1))) return true;
        }
        return false;
    }
    if (mask.front() == '?') {
        // Tries "?" first as matching nothing, then as matching one character.
        return MaskMatch(name, mask.substr(1)) ||
               (!name.empty() && MaskMatch(name.substr(1), mask.substr(1)));
    }
    return !name.empty() && SameText(name.substr(0, 1), mask.substr(0, 1)) &&
           MaskMatch(name.substr(1), mask.substr(1));
}

}  // namespace ostrel
