/*
 * Runs the agent program, restarts it after each end, and passes what it says over a socket
 * channel to the LockKeeper. A single poll loop waits on three things: a signalfd carrying
 * SIGCHLD, SIGTERM, SIGINT and SIGHUP, the agent's channel, and the X connection of
 * X11KeeperScreen. The agent's end may show first as the channel closing and later as SIGCHLD;
 * endHandled makes sure AgentEnded runs once for each agent. After an end, no new start is made
 * while the keeper is still reaching within kEagerReach. UserUnitEnabled separately runs systemctl
 * and reads its exit status.
 */
#include "platform/linux/keeper/agent_keeping.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "core/workstation/keeper/keeper_start.h"
#include "core/workstation/keeper/keeper_wire.h"

// posix_spawnp takes the environment explicitly; passing this one gives systemctl the keeper's own
// environment, including the user's session variables.
extern char** environ;

namespace ostrel {

namespace {

using Steady = std::chrono::steady_clock;

// After the agent's end the keeper asks for the devices again at once for this long (the server
// drops the ended agent's grabs any moment), then every few milliseconds.
constexpr auto kEagerReach = std::chrono::milliseconds(300);
// Poll timeout between reaches once the eager window is over; also the retry delay after a start
// that failed.
constexpr int kReachPauseMs = 5;

// Elapsed steady-clock milliseconds, used to tell RestartPause how long the agent ran.
std::int64_t MsSince(Steady::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
}

// The pointers point into `words`, so the strings must outlive the vector and must not be
// modified. A null entry is appended for execv and posix_spawnp; for example, five words give six
// entries.
std::vector<char*> ArgumentVector(std::vector<std::string>& words) {
    std::vector<char*> vector;
    for (std::string& word : words) vector.push_back(word.data());
    vector.push_back(nullptr);
    return vector;
}

// The agent's process and the keeper's end of its channel.
struct Agent {
    pid_t pid = -1;
    int channel = -1;
    Steady::time_point started;
    // Set once AgentEnded has been reported for this agent, whether from the channel's end or from
    // reaping, so the two paths never report it twice.
    bool endHandled = false;
};

// Returns nothing if socketpair or fork fails. A failed exec shows up later only as a child that
// exits with 127, which is reaped and restarted like any other end.
std::optional<Agent> StartAgent(const std::string& program, const std::vector<std::string>& arguments,
                                const sigset_t& unblocked) {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) {
        close(pair[0]);
        close(pair[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        // The blocked mask is inherited across exec. Without this, the agent would keep SIGTERM
        // blocked, and the kill sent on shutdown would never end it.
        sigprocmask(SIG_SETMASK, &unblocked, nullptr);
        // A copy without close-on-exec is what the agent inherits.
        const int inherited = dup(pair[1]);
        if (inherited >= 0) setenv(kKeeperChannelVariable, std::to_string(inherited).c_str(), 1);
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        execv(program.c_str(), ArgumentVector(words).data());
        _exit(127);
    }
    // Only the child keeps the other end. The channel therefore reads as ended once the agent's
    // process, and anything it passed the descriptor on to, has closed it.
    close(pair[1]);
    return Agent{pid, pair[0], Steady::now()};
}

void CloseChannel(Agent& agent) {
    if (agent.channel >= 0) close(agent.channel);
    agent.channel = -1;
}

// Reads one datagram without waiting, since SEQPACKET keeps message boundaries. A message longer
// than 256 bytes arrives cut short.
void ReadChannel(Agent& agent, LockKeeper& keeper) {
    char buffer[256];
    const ssize_t got = recv(agent.channel, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // A return of 0 means every copy of the peer end is closed; any other error is handled as an
    // end too.
    if (got <= 0) {
        // The agent's process is gone (or going): its lock with it.
        CloseChannel(agent);
        if (!agent.endHandled) keeper.AgentEnded();
        agent.endHandled = true;
        return;
    }
    const auto message = KeeperMessageOf(std::string_view(buffer, static_cast<std::size_t>(got)));
    if (!message) return;
    // The reply is sent without blocking. MSG_NOSIGNAL stops SIGPIPE from being raised if the
    // agent closed the channel meanwhile, and a failed send is ignored.
    if (const auto answer = keeper.Heard(*message)) {
        const std::string text = KeeperMessageText(*answer);
        send(agent.channel, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
}

}  // namespace

// False if the spawn fails, systemctl exits non-zero, or it dies by a signal. waitpid is repeated
// only for EINTR.
bool UserUnitEnabled(const std::string& unit) {
    std::vector<std::string> words{"systemctl", "--user", "--quiet", "is-enabled", unit};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed =
        posix_spawnp(&pid, "systemctl", &actions, nullptr, ArgumentVector(words).data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int KeepAgentRunning(const std::string& program, const std::vector<std::string>& arguments,
                     LockKeeper& keeper, X11KeeperScreen& screen) {
    sigset_t handled;
    sigemptyset(&handled);
    for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&handled, signal);
    sigset_t unblocked;
    // The signals are blocked so that they arrive through the signalfd instead of through
    // handlers. `unblocked` keeps the previous mask for the child.
    sigprocmask(SIG_BLOCK, &handled, &unblocked);
    const int signals = signalfd(-1, &handled, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0) return EXIT_FAILURE;

    RestartPause pause;
    std::optional<Agent> agent;
    Steady::time_point nextStart = Steady::now();
    // Starting this at the current time means that if the keeper is already reaching on entry, the
    // first start also waits out kEagerReach.
    Steady::time_point endedAt = Steady::now();
    for (;;) {
        // The devices first: the new agent takes long to start anyway.
        const bool eager = keeper.Reaching() && Steady::now() - endedAt < kEagerReach;
        // One start attempt per turn, made only when the restart is due and the eager window has
        // closed.
        if (!agent && Steady::now() >= nextStart && !eager) {
            keeper.BeforeAgentStart();
            agent = StartAgent(program, arguments, unblocked);
        }
        // A value of -1 makes poll wait with no limit, used while the agent runs and the keeper is
        // not reaching.
        int timeoutMs = -1;
        if (!agent) {
            timeoutMs = static_cast<int>(std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(nextStart - Steady::now())
                       .count()));
            // For example, a restart due in 120 ms gives 120. A start that is overdue gives 0,
            // which becomes 5 so the loop retries without spinning.
            if (timeoutMs == 0) timeoutMs = kReachPauseMs;  // a start that failed: try again
        }
        if (keeper.Reaching()) {
            const int reach = eager ? 0 : kReachPauseMs;
            // For example, with eager reaching the timeout is 0 and poll only checks. Otherwise a
            // restart due in 120 ms is cut to 5.
            timeoutMs = timeoutMs < 0 ? reach : std::min(timeoutMs, reach);
        }
        // poll ignores negative descriptors, which covers both "no agent" and "no X connection".
        pollfd waits[3] = {{signals, POLLIN, 0},
                           {agent ? agent->channel : -1, POLLIN, 0},
                           {screen.Descriptor(), POLLIN, 0}};
        if (poll(waits, 3, timeoutMs) < 0 && errno != EINTR) return EXIT_FAILURE;
        // Reached on every turn, whatever woke the poll, so a pending grab is retried at the pause
        // computed above.
        if (keeper.Reaching()) keeper.Reach();
        if (waits[1].revents != 0 && agent) {
            const bool wasOpen = !agent->endHandled;
            ReadChannel(*agent, keeper);
            // The eager window is timed from the channel's end, which comes before SIGCHLD.
            if (wasOpen && agent->endHandled) endedAt = Steady::now();
        }
        // Events read while waiting for a reply leave the descriptor quiet: looked at each turn.
        screen.HandleEvents();
        if ((waits[0].revents & POLLIN) == 0) continue;
        signalfd_siginfo info;
        bool childEnded = false;
        // The signalfd is drained. Any signal other than SIGCHLD sends SIGTERM to the agent and
        // returns at once, without waiting for it.
        while (read(signals, &info, sizeof info) == sizeof info) {
            if (info.ssi_signo == SIGCHLD) {
                childEnded = true;
                continue;
            }
            if (agent) kill(agent->pid, SIGTERM);
            return EXIT_SUCCESS;
        }
        if (!childEnded || !agent) continue;
        int status = 0;
        pid_t reaped;
        bool agentReaped = false;
        // Several SIGCHLDs can merge into one, so every ended child is reaped. Only the agent's
        // pid changes what happens next.
        while ((reaped = waitpid(-1, &status, WNOHANG)) > 0) {
            if (reaped == agent->pid) agentReaped = true;
        }
        if (!agentReaped) continue;
        CloseChannel(*agent);
        if (!agent->endHandled) {
            keeper.AgentEnded();
            endedAt = Steady::now();
        }
        // RestartPause keeps its state across restarts and chooses the delay from how long this
        // agent ran.
        nextStart = Steady::now() + std::chrono::milliseconds(pause.After(MsSince(agent->started)));
        agent.reset();
    }
}

}  // namespace ostrel
