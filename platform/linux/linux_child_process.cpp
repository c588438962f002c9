#include "platform/linux/linux_child_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace ostrel {

namespace {

// How long a program is given to end on SIGTERM before it is killed.
constexpr auto kTermGrace = std::chrono::milliseconds(500);
constexpr auto kTermPoll = std::chrono::milliseconds(10);

}  // namespace

std::unique_ptr<LinuxChildProcess> LinuxChildProcess::Start(
    const std::string& program, const std::vector<std::string>& arguments) {
    if (access(program.c_str(), X_OK) != 0) return nullptr;
    // Built before the fork: the child of a threaded process may only make async-signal-safe calls.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent died before the line above: nobody would end this child.
        if (getppid() != parent) _exit(127);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Nothing of the agent's (its sockets, its files) goes on in the child.
        close_range(3, ~0U, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return std::unique_ptr<LinuxChildProcess>(new LinuxChildProcess(pid));
}

LinuxChildProcess::~LinuxChildProcess() {
    Stop();
}

bool LinuxChildProcess::Reap(int options) {
    if (ended_) return true;
    int status = 0;
    const pid_t result = waitpid(pid_, &status, options);
    // An error means the child is no longer ours to wait for (reaped elsewhere): it has ended.
    if (result == pid_ || result < 0) ended_ = true;
    return ended_;
}

bool LinuxChildProcess::Running() {
    return !Reap(WNOHANG);
}

void LinuxChildProcess::Stop() {
    if (Reap(WNOHANG)) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kTermGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Reap(WNOHANG)) return;
        std::this_thread::sleep_for(kTermPoll);
    }
    kill(pid_, SIGKILL);
    Reap(0);
}

}  // namespace ostrel
