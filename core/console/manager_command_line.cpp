/*
 * Turns the manager's command-line words into a ManagerInvocation and builds its help text.
 * ParseManagerArguments makes one pass in which options are taken wherever they stand and other
 * words are kept as positionals; then the first positional picks the command, which decides how
 * the rest are read and which cross-checks apply. The first error ends parsing and returns the
 * result with its error set and the fields filled so far. ManyTargets tells whether output goes
 * per target, and ManagerHelpText joins the help pieces around the web and event port numbers.
 */
#include "core/console/manager_command_line.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/common/number_helpers.h"
#include "core/console/address_check.h"
#include "core/console/power/wake_packets.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

// The commands that take one host and nothing else.
constexpr std::array<std::string_view, 12> kHostCommands = {
    "status", "lock",    "unlock", "message", "standby",  "hibernate",
    "halt",   "layouts", "logs",   "log",     "userlist", "shutdown"};

// The help up to the web port.
constexpr std::string_view kHelpBeforeWebPort =
    R"(Usage: ostrelmanager [COMMAND ARGUMENTS] [OPTIONS]

The network console for Ostrel workstations. Without a command it starts its window.

Commands:
  discover                     broadcast a discovery datagram, query every workstation that
                               answers and list them with their status
  scan FIRST LAST | scan RANGE query every address from FIRST to LAST (or of the CIDR range,
                               e.g. 10.1.2.0/24) and list the workstations that answer
  status HOST...               the status report of each workstation
  lock HOST... [--layout PATH] lock the workstations, with the layout file PATH (a path on the
                               workstation) when given
  unlock HOST...               unlock the workstations
  message HOST... --from NAME --subject TEXT --text TEXT
                               leave a message; the text arrives as typed, line breaks included
  standby HOST...              put the workstations to sleep
  hibernate HOST...            hibernate the workstations
  halt HOST...                 end the Ostrel program on the workstations (emergencies only: it
                               is not asked twice)
  layouts HOST...              the layout files each workstation offers (name and path)
  logs HOST... --month DATE    the days of DATE's month that have a daily log
  log HOST... --date DATE      the daily log of DATE
  userlist HOST...             each workstation's accounts and their levels
  shutdown HOST... [--action logoff|restart|shutdown] [--force] [--comment TEXT]
           [--timeout SECONDS]
                               log off, restart or shut down the computers (default: shut
                               down); --force closes programs without asking, --comment (at
                               most 127 characters) is shown to the user, --timeout (0 to 9999)
                               delays it
  wake MAC                     wake a computer on the local network: a Wake-on-LAN packet to
                               ports 32767 and 9 and a wake-up packet to ports 2050 and 9, each
                               to 255.255.255.255 and to every interface's broadcast address;
                               MAC is six hexadecimal pairs joined by "-" or ":"
  update-script view HOST...   show the workstation's update script
  update-script run HOST... [--hidden|--visible]
                               run it (hidden unless the console's settings say otherwise)
  web [--port N]               serve the web interface (the console's "Ostrel Mobile Manager"
                               pages) on TCP port N (setting "webserverport", default )";

// The help between the web port and the event port.
constexpr std::string_view kHelpBeforeEventPort = R"() on
                               every local address, without a window, until ended by SIGTERM
                               or Ctrl+C; discovery runs at once and every "refreshtime" ms.
                               Each browser request needs the Basic credentials of an Admin
                               account of the console's userlist.dat
  events                       print the workstations' security and power events as they
                               arrive on UDP port )";

// The rest of the help, after the event port.
constexpr std::string_view kHelpAfterEventPort = R"(, until interrupted

  DATE is m/d/yyyy or yyyy-mm-dd.
  HOST... is one or more targets, each
    a dotted IPv4 address          10.1.2.3
    a CIDR range, /16 to /32       10.1.2.0/24: the workstations of the range that answer a
                                   status query (--scan-timeout)
    a computer name                lab-07: as discovery finds it, else through the system's
                                   resolver (at most 2 s)
  or --all: every workstation discovery finds (with --all, targets may be omitted).
  The requests run in parallel. With one address the output is as for one workstation;
  otherwise it has a line per target, "ADDRESS: result" (lines of longer replies each so
  prefixed), and --json gives an array with an element per target.

Credentials (checked against the console's own userlist.dat in its program folder, which is
$OSTREL_HOME or the folder of the program; the account needs the level Unlock or Admin, and
the same account must exist on the workstations):
  --user NAME                  the account (default "administrator")
  The password is read from the environment variable OSTREL_PASSWORD, else asked for on the
  terminal. It is sent to the workstations but never written to a log.

Options:
  --all                        act on every workstation discovery finds
  --json                       machine-readable output
  --verbose                    the console log on standard error (passwords masked)
  --broadcast ADDRESS          discover also through this directed broadcast address (for a
                               routed subnet, e.g. 10.1.2.255); may be repeated
  --scan-timeout MS            connect time-out of status queries (setting "scantimeout")
  --udp-timeout MS             how long discovery waits for answers (setting "udptimeout")
  --http-timeout MS            connect time-out of commands (setting "httptimeout")
  --read-timeout MS            longest wait for the whole answer once connected (default 10000)
  --parallel N                 requests in flight at once (default: as many as the limit of
                               open files allows, at most 12288)
  --help                       this text
  --version                    the program's name and version

When standard error is a terminal and neither --json nor --verbose is given, scan, discover
and commands for several targets show their progress there (done / total, found, time left).
Ctrl+C ends a scan, a discovery or a command early and still prints what has ended.

Settings come from the console's section of the settings store
($XDG_CONFIG_HOME/ostrel/registry.ini); options override them. The computer names of the last
discovery are kept in "$XDG_DATA_HOME/Ostrel 3.0/manager-names.txt" for shell completion.

Exit status: 0 every target done, 1 a target refused (by the workstation or the credential
check), 2 a target unreachable, timed out or not found (2 wins over 1), 64 wrong arguments,
130 interrupted by Ctrl+C.
)";

// The highest port --port may name; it is checked after the loop, once the command is known to be
// web.
constexpr int kMaxPort = 65535;

bool IsHostCommand(std::string_view command) {
    // Matching is exact and case-sensitive: "Lock" is an unknown command.
    return std::find(kHostCommands.begin(), kHostCommands.end(), command) != kHostCommands.end();
}

// The --action word's choice; nothing for a word the command line does not offer.
std::optional<ShutdownChoice> ShutdownChoiceOf(std::string_view word) {
    for (const ShutdownChoiceName& named : ShutdownChoices()) {
        // Entries with an empty word are skipped, so an empty --action value is refused instead of
        // matching one of them.
        if (!named.word.empty() && named.word == word) return named.choice;
    }
    return std::nullopt;
}

// Accepts 1 to INT_MAX only: "0", a negative number, anything ParseWholeNumber refuses and a value
// beyond int's range all give nothing, so the cast below cannot overflow.
std::optional<int> PositiveNumber(const std::string& text) {
    const auto n = ParseWholeNumber(text);
    if (!n || *n <= 0 || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

bool ManyTargets(const ManagerInvocation& invocation) {
    // Only one target that is a single address gives one-workstation output; --all, zero or
    // several targets, or one range or name count as many. The size check comes first, so
    // targets[0] is read only when exactly one exists.
    return invocation.all || invocation.targets.size() != 1 ||
           invocation.targets[0].kind != TargetWord::Kind::kAddress;
}

std::string ManagerHelpText() {
    // The port numbers come from kConsoleWebPort and kMasterEventPort, so the help follows those
    // constants.
    return std::string(kHelpBeforeWebPort) + std::to_string(kConsoleWebPort) +
           std::string(kHelpBeforeEventPort) + std::to_string(kMasterEventPort) +
           std::string(kHelpAfterEventPort);
}

// --help and --version end parsing where they stand, so "lock --help" gives the help without
// needing a HOST; an error met before them, such as an unknown option, still wins.
ParsedInvocation ParseManagerArguments(const std::vector<std::string>& arguments) {
    ParsedInvocation parsed;
    ManagerInvocation& run = parsed.invocation;
    std::vector<std::string> positional;
    // fail stores the message and hands back the result so far; every error path returns it.
    const auto fail = [&](std::string error) {
        parsed.error = std::move(error);
        return parsed;
    };

    // Options and positionals may be mixed freely: "lock h --all" and "--all lock h" parse alike.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // value() advances i past the option's value, so that word is not read again as an
        // argument; on the last argument it gives null and leaves i alone. With {"--user", "bob",
        // "lock"} the loop resumes at "lock".
        const auto value = [&]() -> const std::string* {
            return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
        };
        struct TextOption {
            std::string_view name;
            std::string* target;
        };
        // --month and --date fill the same field, so the later one wins and either one satisfies
        // logs or log.
        const TextOption textOptions[] = {
            {"--user", &run.user},       {"--layout", &run.layout}, {"--from", &run.from},
            {"--subject", &run.subject}, {"--text", &run.text},     {"--month", &run.date},
            {"--date", &run.date},
        };
        struct NumberOption {
            std::string_view name;
            std::optional<int>* target;
        };
        // Every number option goes through PositiveNumber, so 0 is refused for all of them, --port
        // included.
        const NumberOption numberOptions[] = {
            {"--scan-timeout", &run.scanTimeoutMs}, {"--udp-timeout", &run.udpTimeoutMs},
            {"--http-timeout", &run.httpTimeoutMs}, {"--read-timeout", &run.readTimeoutMs},
            {"--parallel", &run.parallel},          {"--port", &run.port},
        };

        // -h and -v are the only one-dash options.
        if (argument == "--help" || argument == "-h") {
            run.help = true;
            return parsed;
        }
        if (argument == "--version") {
            run.version = true;
            return parsed;
        }
        if (argument == "--all") {
            run.all = true;
        } else if (argument == "--json") {
            run.json = true;
        } else if (argument == "--verbose" || argument == "-v") {
            run.verbose = true;
        } else if (argument == "--force") {
            // --force, --comment and --timeout are accepted with every command; they set fields of
            // run.shutdown without checking that the command is shutdown.
            run.shutdown.force = true;
        } else if (argument == "--action") {
            const std::string* word = value();
            // A missing word and an unknown word get the same error.
            const auto choice = word == nullptr ? std::nullopt : ShutdownChoiceOf(*word);
            if (!choice) return fail("--action needs logoff, restart or shutdown");
            run.shutdown.action = *choice;
        } else if (argument == "--comment") {
            const std::string* comment = value();
            if (comment == nullptr) return fail("--comment needs a text");
            // The bound is on size(), the byte count, so a comment with multi-byte characters
            // reaches it sooner than its character count suggests.
            if (comment->size() > kShutdownCommentLength) {
                return fail("--comment holds at most " + std::to_string(kShutdownCommentLength) +
                            " characters");
            }
            run.shutdown.withComment = true;
            run.shutdown.comment = *comment;
        } else if (argument == "--timeout") {
            const std::string* v = value();
            // Unlike the number options, 0 is allowed here: the range is 0 to kShutdownSecondsMax,
            // inclusive.
            const auto seconds = v == nullptr ? std::nullopt : ParseWholeNumber(*v);
            if (!seconds || *seconds < 0 || *seconds > kShutdownSecondsMax) {
                return fail("--timeout needs seconds from 0 to " +
                            std::to_string(kShutdownSecondsMax));
            }
            run.shutdown.withTimeout = true;
            run.shutdown.seconds = static_cast<int>(*seconds);
        } else if (argument == "--hidden" || argument == "--visible") {
            // The later of --hidden and --visible wins; with neither, hidden keeps its initial
            // value.
            run.hidden = argument == "--hidden";
        } else if (argument == "--broadcast") {
            const std::string* address = value();
            if (address == nullptr) return fail("--broadcast needs an address");
            // Repeats accumulate; the address text is stored without any check here.
            run.broadcasts.push_back(*address);
        } else if (const auto* text =
                       std::find_if(std::begin(textOptions), std::end(textOptions),
                                    [&](const TextOption& o) { return o.name == argument; });
                   text != std::end(textOptions)) {
            // The next word is taken as the value whatever it is: "--user --all" sets the user to
            // "--all" and does not turn --all on.
            const std::string* v = value();
            if (v == nullptr) return fail(argument + " needs a value");
            *text->target = *v;
        } else if (const auto* number =
                       std::find_if(std::begin(numberOptions), std::end(numberOptions),
                                    [&](const NumberOption& o) { return o.name == argument; });
                   number != std::end(numberOptions)) {
            const std::string* v = value();
            // Example: "--parallel 0" or "--parallel ten" fails with "--parallel needs a positive
            // number".
            const auto n = v == nullptr ? std::nullopt : PositiveNumber(*v);
            if (!n) return fail(argument + " needs a positive number");
            *number->target = n;
        } else if (argument.starts_with("--")) {
            // Unknown words starting with "--" fail; all other words, one-dash words such as "-x"
            // included, become positionals.
            return fail("unknown option " + argument);
        } else {
            positional.push_back(argument);
        }
    }

    // Without a positional the command stays unset; every option is accepted then except --all,
    // which needs a command.
    if (positional.empty()) {
        if (run.all) return fail("--all needs a command");
        return parsed;
    }
    run.command = positional[0];
    std::vector<std::string> targets;
    // These three take no words after the command.
    if (run.command == "discover" || run.command == "events" || run.command == "web") {
        if (positional.size() != 1) return fail("too many arguments for " + run.command);
    } else if (run.command == "scan") {
        if (positional.size() == 2) {
            // The single word is parsed as one target and must give an address or range, not a
            // name; its first and last numbers are turned back into dotted text, so both forms
            // leave two address texts.
            const ParsedTargets range = ParseTarget(positional[1]);
            if (!range.error.empty() || range.words[0].kind == TargetWord::Kind::kName) {
                return fail("scan needs FIRST and LAST addresses or a range ADDRESS/BITS");
            }
            run.firstAddress = NumberToAddress(range.words[0].first);
            run.lastAddress = NumberToAddress(range.words[0].last);
        } else if (positional.size() == 3) {
            // Two words are stored as given; they are not checked here.
            run.firstAddress = positional[1];
            run.lastAddress = positional[2];
        } else {
            return fail("scan needs FIRST and LAST addresses or a range ADDRESS/BITS");
        }
    } else if (run.command == "wake") {
        // Exactly one word must follow wake, in the form StrictMac accepts.
        if (positional.size() != 2 || !StrictMac(positional[1])) {
            return fail("wake needs one MAC address, six hexadecimal pairs joined by - or :");
        }
        run.mac = positional[1];
    } else if (run.command == "update-script") {
        if (positional.size() < 2 || (positional[1] != "view" && positional[1] != "run")) {
            return fail("update-script needs view or run and a HOST");
        }
        run.scriptAction = positional[1];
        // The hosts are the words after view or run.
        targets.assign(positional.begin() + 2, positional.end());
    } else if (IsHostCommand(run.command)) {
        targets.assign(positional.begin() + 1, positional.end());
    } else {
        return fail("unknown command " + run.command);
    }
    // The twelve host commands and update-script take targets; discover, events, scan, wake and
    // web do not.
    const bool takesTargets = run.command != "discover" && run.command != "events" &&
                              run.command != "scan" && run.command != "wake" &&
                              run.command != "web";
    if (run.all && !takesTargets) return fail("--all needs a command that takes a HOST");
    if (takesTargets) {
        // With --all the target list may be empty; targets given alongside --all are still parsed
        // and kept, and any bad one fails the whole invocation.
        if (targets.empty() && !run.all) return fail(run.command + " needs a HOST or --all");
        ParsedTargets parsedTargets = ParseTargets(targets);
        if (!parsedTargets.error.empty()) return fail(parsedTargets.error);
        run.targets = std::move(parsedTargets.words);
    }

    // Of the message options only --text is required; --from and --subject may stay empty.
    if (run.command == "message" && run.text.empty()) return fail("message needs --text");
    // Without --action, shutdown means shut down; other commands keep whatever action was set.
    if (run.command == "shutdown" && run.shutdown.action == ShutdownChoice::kNone) {
        run.shutdown.action = ShutdownChoice::kShutdown;
    }
    // --port with any command but web fails; 0 and negatives already failed as not positive, so
    // only the upper bound is left to check here.
    if (run.port && (run.command != "web" || *run.port > kMaxPort)) {
        return fail("--port needs the web command and a port from 1 to 65535");
    }
    // Either date option satisfies both commands, since they fill the same field.
    if ((run.command == "logs" || run.command == "log") && run.date.empty()) {
        return fail(run.command + (run.command == "logs" ? " needs --month" : " needs --date"));
    }
    return parsed;
}

}  // namespace ostrel
