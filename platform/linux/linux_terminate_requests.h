#pragma once

#include <QObject>
#include <csignal>
#include <functional>

#include "core/platform/terminate_requests.h"

class QSocketNotifier;

namespace ostrel {

// A signal (SIGTERM unless another is given, SIGINT for Ctrl+C) handed to the event loop: the
// signal handler writes a byte to a socket pair whose other end a socket notifier reads on the
// receiving thread. One per signal and process; the default action is back once it is destroyed.
class LinuxTerminateRequests : public QObject, public TerminateRequests {
    Q_OBJECT
public:
    explicit LinuxTerminateRequests(int signalNumber = SIGTERM) : signal_(signalNumber) {}
    ~LinuxTerminateRequests() override;

    void StartReceiving(std::function<void()> handler) override;

private:
    void Read();

    int signal_;
    std::function<void()> handler_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ostrel
