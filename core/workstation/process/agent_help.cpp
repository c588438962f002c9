/*
 * Detects the --help and --version arguments and supplies the help text printed for --help.
 */
#include "core/workstation/process/agent_help.h"

namespace ostrel {

namespace {

// Raw string, so its line breaks and indentation print exactly as written. The switch descriptions
// mirror ReadSwitches, for example the four-character limit of -runfor (kRunForTextLimit), so a
// change on one side should be made on the other.
constexpr const char* kHelp = R"(Usage: ostrel3 [SWITCH...]
       ostrel3 --help | --version

Without switches the agent starts and locks the screen at once; a second start hands over to the
running agent. Switches are matched anywhere in the command line, in any case, and need no
blank between a switch and its value (-runfor5).

  -tray, -runtray    start in the notification area without locking
  -noprompt          lock without asking for an away message
  -killonclose       end the program when the lock ends instead of returning to the tray
  -runfor MINUTES    end the lock MINUTES (up to 4 characters) after it started
  -goto PAGE         open PAGE (an existing file, or an address with "://") on the lock screen
  -savedebug         write debug traces to the daily log and the debug files
  -showdebug         show debug traces in the consoles
  -halt              end the running agent, and this one
  -ro, -runkey       the start-up reason "Run before explorer" / "Run after explorer"
  /r                 (first argument) end the running agent and exit
  /p WINDOW          draw the screen-saver preview into the X window WINDOW (decimal)
  --help             this text
  --version          the program's name and version

Environment: OSTREL_HOME (one folder holding the shipped files, settings.ini and userlist.dat),
OSTREL_LISTEN_ADDRESS (the one address the remote control listens on), XDG_DATA_HOME,
XDG_CONFIG_HOME, DISPLAY.

Installed, the shipped files are in /usr/share/ostrel3/, the machine-wide settings.ini and
userlist.dat in /etc/ostrel3/, each user's logs and messages in
$XDG_DATA_HOME/Ostrel 3.0/ (default ~/.local/share/Ostrel 3.0/). See ostrel3(1).
)";

}  // namespace

// Compares whole arguments exactly and with case, so "--HELP" or "x--help" is no request. The
// first match in argument order wins, so "--version --help" gives kVersion.
AgentInfoRequest AgentInfoRequestOf(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") return AgentInfoRequest::kHelp;
        if (argument == "--version") return AgentInfoRequest::kVersion;
    }
    return AgentInfoRequest::kNone;
}

std::string AgentHelpText() {
    return kHelp;
}

}  // namespace ostrel
