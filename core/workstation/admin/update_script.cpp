/*
 * Builds the POSIX sh update script a workstation runs to take a new program folder from the
 * master. UpdateSourceOf picks the source: the setting, else the master's deployment folder as
 * "host:folder". UpdateSourceKindOf sorts it into a mounted folder or an rsync-over-ssh source and
 * refuses anything else. ShellQuoted turns the settings into single shell words, and
 * UpdateScriptText puts the parts together, with FetchCommand giving the copy command for the
 * kind.
 */
#include "core/workstation/admin/update_script.h"

#include "core/workstation/process/instance_messages.h"

namespace ostrel {

namespace {

// Catches bytes below 0x20 and DEL; a source or master address with a newline or other control
// byte in it gets no script.
bool HasControlCharacter(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// An empty folder gives "/".
std::string WithTrailingSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

// The command that fetches the source into the folder named by $STAGE.
std::string FetchCommand(UpdateSourceKind kind) {
    // "$SOURCE/." copies the folder's contents, hidden files included, into the stage rather than
    // the folder itself.
    if (kind == UpdateSourceKind::kMountedFolder) return "cp -R -- \"$SOURCE/.\" \"$STAGE/\"";
    // BatchMode makes ssh fail instead of asking for a password, -s keeps the remote shell from
    // splitting the path, and "--" ends the options.
    return "rsync -a -s -e 'ssh -o BatchMode=yes' -- \"$SOURCE\" \"$STAGE/\"";
}

}  // namespace

UpdateSourceKind UpdateSourceKindOf(const std::string& source) {
    if (source.empty() || HasControlCharacter(source)) return UpdateSourceKind::kNone;
    if (source.front() == '/') return UpdateSourceKind::kMountedFolder;
    // Examples: "master:/opt/deploy" has its colon before the first slash and text after it, so it
    // is rsync over ssh. "./a:b" has a slash before the colon, "-e:x" looks like an option and
    // "host:" names no folder, so each gives kNone.
    const std::size_t colon = source.find(':');
    const std::size_t slash = source.find('/');
    // "host:folder": a host that is no option and no path, and a folder after the colon.
    if (source.front() != '-' && colon != std::string::npos && colon > 0 &&
        colon + 1 < source.size() && (slash == std::string::npos || colon < slash)) {
        return UpdateSourceKind::kRsyncOverSsh;
    }
    return UpdateSourceKind::kNone;
}

std::string UpdateSourceOf(const std::string& setting, const std::string& masterAddress,
                           const std::string& deployFolder) {
    // A set source wins even when UpdateScriptText will refuse its form; the master's folder is
    // not tried then.
    if (!setting.empty()) return setting;
    if (masterAddress.empty() || deployFolder.empty()) return "";
    // For example, master "master" and folder "/opt/deploy" give "master:/opt/deploy".
    return masterAddress + ":" + deployFolder;
}

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            // A quote closes the quoted part, adds an escaped quote and opens a new part: it's
            // becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::optional<std::string> UpdateScriptText(const std::string& source,
                                            const std::string& masterAddress) {
    const UpdateSourceKind kind = UpdateSourceKindOf(source);
    // An empty master address is allowed; the script then skips the ping, which only shows whether
    // the master answers and decides nothing.
    if (kind == UpdateSourceKind::kNone || HasControlCharacter(masterAddress)) return std::nullopt;
    // The script accepts its own folder only when this file is an executable there. It gives the
    // stopped agent at most ten one-second waits for its instance socket to go, and it copies to
    // $PROGRAM only when the fetch succeeded and the stage holds the program.
    const std::string program = kAgentFileName;
    // status starts at 1 and becomes 0 only after the copy to the program folder. The stage is
    // removed either way, the agent is started in the background, and the script exits with
    // status.
    const std::string hyphens = "echo \"------------------------------\"\n";
    // One brace group: the shell reads it whole before running it, so the copy may replace this
    // file while it runs.
    return "#!/bin/sh\n"
           "{\n"
           "set -u\n"
           "echo \"Ostrel is updating ...\"\n" +
           hyphens + "echo \"     Ostrel Update Script\"\n" + hyphens +
           "echo\n"
           "\n"
           "SOURCE=" +
           ShellQuoted(kind == UpdateSourceKind::kRsyncOverSsh ? WithTrailingSlash(source)
                                                                : source) +
           "\n"
           "MASTER=" +
           ShellQuoted(masterAddress) +
           "\n"
           "PROGRAM=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd -P) || exit 1\n"
           "if [ -z \"$PROGRAM\" ] || [ ! -x \"$PROGRAM/" +
           program +
           "\" ]; then\n"
           "    echo \"No program in the script's folder: nothing was updated.\"\n"
           "    exit 1\n"
           "fi\n" +
           InstanceSocketFolderShell("RUNTIME") +
           "\n"
           "echo \"Terminating Ostrel...\"\n"
           "\"$PROGRAM/" +
           program +
           "\" /r\n"
           "waited=0\n"
           "while [ -S \"$RUNTIME/" +
           kInstanceSocketName +
           "\" ] && [ \"$waited\" -lt 10 ]; do\n"
           "    sleep 1\n"
           "    waited=$((waited + 1))\n"
           "done\n"
           "\n"
           "echo\n"
           "echo \"Contacting Master computer...\"\n"
           "if [ -n \"$MASTER\" ] && command -v ping >/dev/null; then\n"
           "    ping -c 1 -W 2 -- \"$MASTER\"\n"
           "fi\n"
           "echo\n"
           "echo \"Copying Program Files...\"\n"
           "status=1\n"
           "STAGE=$(mktemp -d) || STAGE=\n"
           "if [ -n \"$STAGE\" ]; then\n"
           "    if " +
           FetchCommand(kind) + " && [ -f \"$STAGE/" + program +
           "\" ]; then\n"
           "        cp -R -f -- \"$STAGE/.\" \"$PROGRAM/\" && status=0\n"
           "    fi\n"
           "    rm -rf -- \"$STAGE\"\n"
           "fi\n"
           "if [ \"$status\" -eq 0 ]; then\n"
           "    echo \"Process Complete. Running Ostrel.\"\n"
           "else\n"
           "    echo \"Copying from the master failed: Ostrel was not updated. Running Ostrel.\"\n"
           "fi\n"
           "echo \"This window may be closed.\"\n"
           "echo\n"
           "cd -- \"$PROGRAM\" && nohup \"$PROGRAM/" +
           program +
           "\" </dev/null >/dev/null 2>&1 &\n"
           "exit \"$status\"\n"
           "}\n";
}

}  // namespace ostrel
