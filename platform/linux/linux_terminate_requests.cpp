/*
 * Turns a POSIX signal into an event-loop call. The handler writes a byte to one end of a
 * per-signal socket pair. A QSocketNotifier on the other end runs Read, which drains the bytes and
 * calls the handler. The destructor restores the default action before it deletes the notifier and
 * closes both sockets.
 */
#include "platform/linux/linux_terminate_requests.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace ostrel {

namespace {

// Per signal: [0] written by the handler, [1] read by the notifier.
int signalSockets[NSIG][2];

void OnTerminate(int signalNumber) {
    // errno is saved and restored because write may change it in the middle of the interrupted
    // code.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[signalNumber][0], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void LinuxTerminateRequests::StartReceiving(std::function<void()> handler) {
    // A second call is ignored, as is a number outside 1..NSIG-1, which keeps the array index in
    // range.
    if (notifier_ != nullptr || signal_ <= 0 || signal_ >= NSIG) return;
    int* sockets = signalSockets[signal_];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets) != 0) {
        return;  // the signal keeps its default action: the process ends
    }
    handler_ = std::move(handler);
    notifier_ = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LinuxTerminateRequests::Read);
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    // SA_RESTART keeps slow system calls that the signal interrupts from failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal_, &action, nullptr);
}

void LinuxTerminateRequests::Read() {
    char bytes[16];
    bool requested = false;
    while (::read(signalSockets[signal_][1], bytes, sizeof bytes) > 0) requested = true;
    if (requested && handler_) handler_();
}

LinuxTerminateRequests::~LinuxTerminateRequests() {
    if (notifier_ == nullptr) return;
    ::signal(signal_, SIG_DFL);
    delete notifier_;
    for (int& socket : signalSockets[signal_]) {
        ::close(socket);
        socket = -1;
    }
}

}  // namespace ostrel
