/*
 * Runs one console command from the command line. It checks the user's password against the user
 * list, then dispatches: events and wake need no network, web hands everything to the web service,
 * discover and scan list workstations, and every other command runs on its targets. Network
 * commands build their settings from stored values overridden by the invocation. They then block
 * in the Qt event loop until a queued finished signal or Ctrl+C quits it, and print their results
 * afterwards. NetworkRun carries the state the runs share, including the interrupted flag the
 * Ctrl+C handler sets and the runs read after the loop.
 */
#include "gui/console/manager_cli.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <functional>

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
#include "core/console/power/wake_packets.h"
#include "core/console/power/wake_sender.h"
#include "core/console/progress_line.h"
#include "core/console/target_plan.h"
#include "core/protocol/remote_protocol.h"
#include "gui/console/console_network.h"
#include "gui/console/event_listener.h"
#include "gui/console/manager_output.h"
#include "gui/console/progress_display.h"
#include "gui/console/target_run.h"
#include "gui/console/web/web_service.h"

namespace ostrel {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The console log on standard error, or nowhere.
class StderrManagerLog : public ManagerLog {
public:
    // Keeps the last line open so that text appended after it joins it. A line is printed only
    // when the next one starts or when the log is destroyed.
    explicit StderrManagerLog(bool enabled) : enabled_(enabled) {}
    // Without this flush, the final line would never be printed.
    ~StderrManagerLog() override { Flush(); }

protected:
    void AddLine(const std::string& line) override {
        if (!enabled_) return;
        // The previous line is printed before the new one replaces it.
        Flush();
        line_ = line;
        open_ = true;
    }
    void AppendToLastLine(const std::string& text) override {
        if (!enabled_) return;
        line_ += text;
        // Marks the buffer open even without a preceding line, so appended text on its own is
        // still printed.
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

// A date as typed, in the short form the workstations read; nothing when it names no day.
std::optional<std::string> WorkstationDate(const std::string& typed) {
    // The typed date is parsed and written back out, so either accepted form reaches the
    // workstation in the one short form.
    const auto date = ParseShortDate(typed);
    if (!date) return std::nullopt;
    return FormatShortDate(*date);
}

// The request for one workstation; nothing when the date names no day.
std::optional<CommandRequest> RequestFor(const ManagerInvocation& run, bool hideUpdate,
                                         const std::string& address) {
    // Dispatches by command name. Every name before the date part yields a request. A name
    // matching none of them falls through to the date commands, where "logs" lists logs and
    // anything else fetches a log.
    const std::string& c = run.command;
    if (c == "lock") return run.layout.empty() ? LockRequest() : LockWithLayoutRequest(run.layout);
    if (c == "unlock") return UnlockRequest();
    if (c == "message") return RemoteMessageRequest(run.from, run.subject, run.text);
    if (c == "standby") return StandbyRequest();
    if (c == "hibernate") return HibernateRequest();
    if (c == "halt") return HaltRequest();
    if (c == "layouts") return ListLayoutsRequest();
    if (c == "status") return QueryRequest();
    if (c == "shutdown") return ShutdownComputerRequest(ShutdownFlagsText(run.shutdown));
    // The address is used only here. The up-front check passes an empty one.
    if (c == "userlist") return GetUserListRequest(address);
    if (c == "update-script") {
        if (run.scriptAction == "view") return ViewUpdateScriptRequest();
        // An explicit hidden flag on the invocation overrides the stored setting.
        return RunUpdateScriptRequest(run.hidden.value_or(hideUpdate));
    }
    const auto date = WorkstationDate(run.date);
    // This is the only way the function returns nothing, and it depends on the date alone, never
    // on the address.
    if (!date) return std::nullopt;
    return c == "logs" ? ListLogsRequest(*date) : GetLogRequest(*date);
}

int RunEvents(ManagerLog& log, bool json) {
    EventListener listener(log);
    // Prints each line as it comes, as a compact JSON object per line or as plain text. It flushes
    // every time so a reader of the pipe sees lines at once.
    QObject::connect(&listener, &EventListener::EventLine, [json](const QString& line) {
        if (json) {
            ManagerOut()
                << QJsonDocument(QJsonObject{{"line", line}}).toJson(QJsonDocument::Compact)
                << '\n';
        } else {
            ManagerOut() << line << '\n';
        }
        ManagerOut().flush();
    });
    // Listen has already logged the reason. The message on standard error is printed even when the
    // log is off.
    if (!listener.Listen(kMasterEventPort)) {
        QTextStream(stderr) << "UDP port " << kMasterEventPort << " is in use" << Qt::endl;
        return kExitUnreachable;
    }
    return QCoreApplication::exec();
}

// wake: both packets; unreachable when neither could be sent anywhere.
int RunWake(const ManagerInvocation& run, WakeNetwork* wakeNetwork, ManagerLog& log) {
    const QString error = QString::fromUtf8(kWakeErrorText.data(), kWakeErrorText.size());
    // Without a wake network, nothing can be sent at all.
    if (wakeNetwork == nullptr) {
        QTextStream(stderr) << error << Qt::endl;
        return kExitUnreachable;
    }
    WakeNetwork& network = *wakeNetwork;
    log.LogLine(WakeUpStatusText(run.mac));
    // Both packets are always sent. Example: wake-on-LAN reaching none of its addresses while the
    // wake-up packet reaches some of them still exits as done.
    const WakeOutcome wakeOnLan = SendWakeOnLan(network, run.mac);
    const WakeOutcome wakeUp = SendWakeUp(network, run.mac);
    const auto line = [](const char* packet, const WakeOutcome& outcome) {
        return QString("%1 sent to %2 of %3 addresses\n")
            .arg(packet)
            .arg(outcome.sent)
            .arg(outcome.total);
    };
    if (run.json) {
        // The address count reported is the wake-on-LAN packet's total.
        ManagerOut() << QJsonDocument(QJsonObject{{"mac", Q(run.mac)},
                                                  {"wakeonlan", wakeOnLan.sent},
                                                  {"wakeup", wakeUp.sent},
                                                  {"addresses", wakeOnLan.total}})
                            .toJson(QJsonDocument::Compact)
                     << '\n';
    } else {
        ManagerOut() << line("Wake-on-LAN packet", wakeOnLan) << line("Wake-up packet", wakeUp);
    }
    if (wakeOnLan.Failed() && wakeUp.Failed()) {
        QTextStream(stderr) << error << Qt::endl;
        return kExitUnreachable;
    }
    return kExitDone;
}

// What discover, scan and the commands for targets share.
struct NetworkRun {
    const ManagerInvocation& run;
    ConsoleNetwork& network;
    ComputerTableModel& computers;
    bool progress;                    // shown on standard error
    // Written by the Ctrl+C handler and read only after the event loop returns.
    bool interrupted;                 // by Ctrl+C
    std::function<void()> keepNames;  // of the discovery, for completion
};

// discover or scan: the workstations found.
int RunListing(NetworkRun& context) {
    const ManagerInvocation& run = context.run;
    ConsoleNetwork& network = context.network;
    // The finished signal is connected queued. A scan over no addresses emits ScanFinished inside
    // RangeScan; a direct quit there would come before exec and be lost.
    const bool discover = run.command == "discover";
    // Queued: a scan of nothing finishes before the event loop runs.
    QObject::connect(&network,
                     discover ? &ConsoleNetwork::DiscoveryFinished : &ConsoleNetwork::ScanFinished,
                     qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    // The clock starts before the broadcast or scan, so the progress figures measure from the
    // start.
    ProgressDisplay display(context.progress, [&] {
        return discover ? network.DiscoveryProgress(clock.elapsed())
                        : network.ScanProgress(clock.elapsed());
    });
    if (discover) {
        network.BroadcastDiscovery();
    } else {
        std::string error;
        if (!network.RangeScan(run.firstAddress, run.lastAddress, &error)) {
            QTextStream(stderr) << Q(error) << Qt::endl;
            // A rejected range returns before the event loop runs. RangeScan has also put the
            // reason in the log.
            return kExitUsage;
        }
    }
    QCoreApplication::exec();
    display.Clear();
    // Discovered names are kept only when the discovery ran to its end.
    if (discover && !context.interrupted) context.keepNames();
    // The list is printed even after Ctrl+C, so whatever was found so far is shown.
    PrintComputers(context.computers.Computers(), run.json);
    return context.interrupted ? kExitInterrupted : kExitDone;
}

// A command for its targets: a result each.
int RunOnTargets(NetworkRun& context, bool hideUpdate) {
    const ManagerInvocation& run = context.run;
    // Checked once with an empty address. Since only the date can make RequestFor fail, the later
    // dereferences for each target and at printing rely on this.
    if (!RequestFor(run, hideUpdate, {})) {
        QTextStream(stderr) << Q(LogSafe(run.date)) << " is not a date (m/d/yyyy or yyyy-mm-dd)"
                            << Qt::endl;
        return kExitUsage;
    }
    const bool many = ManyTargets(run);
    TargetRun targets(
        context.network, context.computers, run.targets, run.all, run.command,
        [&](const std::string& address) { return *RequestFor(run, hideUpdate, address); });
    // Queued: a run may finish before the event loop runs.
    QObject::connect(&targets, &TargetRun::Finished, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // Progress is shown only when more than one target is involved.
    ProgressDisplay display(context.progress && many, [&] { return targets.Progress(); });
    targets.Start();
    QCoreApplication::exec();
    display.Clear();
    if (TargetsNeedDiscovery(run.targets, run.all) && !context.interrupted) context.keepNames();
    const int status = PrintOutcomes(run, *RequestFor(run, hideUpdate, {}), targets.Ended(), many);
    // The command's own status is replaced by the interrupted code after Ctrl+C.
    return context.interrupted ? kExitInterrupted : status;
}

}  // namespace

int RunManagerCommand(const ManagerInvocation& run, const ManagerSystem& host) {
    // The web service's log is its record of who used it: always on standard error.
    StderrManagerLog log(run.verbose || run.command == "web");
    FileSystem& files = host.files;
    const SystemInfo& system = host.system;

    // A password given in advance wins. Otherwise the prompt may return nothing, which refuses the
    // run below.
    const std::optional<std::string> password =
        host.givenPassword ? host.givenPassword
                           : host.prompt.Ask("Ostrel password for " + run.user + ": ");
    const UserList users(files, system.MachineFolder() + "userlist.dat");
    if (!password) {
        QTextStream(stderr) << "No password: set OSTREL_PASSWORD or run on a terminal." << Qt::endl;
        return kExitRefused;
    }
    if (!CheckConsoleCredentials(users, run.user, *password)) {
        QTextStream(stderr) << "You don't have the proper credentials to run this application."
                            << Qt::endl;
        return kExitRefused;
    }
    // Events and wake return before any stored settings are read or any network is set up.
    if (run.command == "events") return RunEvents(log, run.json);
    if (run.command == "wake") return RunWake(run, host.wake, log);

    const IniFile store(files, RegistryStorePath(system.ConfigFolder()));
    const ConsoleSettings stored = LoadConsoleSettings(store);
    ConsoleNetworkSettings settings;
    // Values on the command line override the stored ones. The read time-out has no stored value,
    // so it falls back to the settings' default.
    settings.scanTimeoutMs = run.scanTimeoutMs.value_or(stored.scanTimeoutMs);
    settings.udpTimeoutMs = run.udpTimeoutMs.value_or(stored.udpTimeoutMs);
    settings.httpTimeoutMs = run.httpTimeoutMs.value_or(stored.httpTimeoutMs);
    settings.readTimeoutMs = run.readTimeoutMs.value_or(settings.readTimeoutMs);
    // The in-flight limit combines the requested count, or the default, with the descriptor limit
    // given by the host.
    settings.maxInFlight =
        QueriesInFlight(run.parallel.value_or(kMostQueriesInFlight), host.descriptorLimit);
    const std::string ownAddress = system.ComputerAddress();
    if (!ownAddress.empty()) settings.ownAddress = ownAddress;
    // Addresses given on the command line are appended after the limited broadcast, so that one is
    // always sent to.
    settings.broadcastAddresses.insert(settings.broadcastAddresses.end(), run.broadcasts.begin(),
                                       run.broadcasts.end());

    ComputerTableModel computers;
    ConsoleNetwork network(settings, {run.user, *password}, computers, log);
    // Progress goes to standard error only on a terminal, and not with JSON or verbose output.
    NetworkRun context{run,       network,
                       computers, host.progressTerminal && !run.json && !run.verbose,
                       false,     nullptr};
    if (host.interrupts != nullptr) {
        // Sets the flag before quitting, so code after exec can tell an interrupt from a normal
        // finish.
        host.interrupts->StartReceiving([&context] {
            context.interrupted = true;
            QCoreApplication::quit();
        });
    }
    // Assigned after the context exists, because it captures the model, the files and the system
    // by reference for the life of this call.
    context.keepNames = [&] {
        KeepDiscoveredNames(files, system.DataFolder(), computers.Computers());
    };
    if (run.command == "web") {
        return RunWebService(
            {network, computers, log, files, system, stored, run.port, host.terminations});
    }
    if (run.command == "discover" || run.command == "scan") return RunListing(context);
    // Every command not handled above runs on targets.
    return RunOnTargets(context, stored.hideUpdate);
}

}  // namespace ostrel
