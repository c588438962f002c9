#pragma once

#include <QObject>
#include <functional>

#include "core/platform/terminate_requests.h"

class QSocketNotifier;

namespace ostrel {

// SIGTERM handed to the event loop: the signal handler writes a byte to a socket pair whose
// other end a socket notifier reads on the receiving thread. One per process; the default
// action is back once it is destroyed.
class LinuxTerminateRequests : public QObject, public TerminateRequests {
    Q_OBJECT
public:
    LinuxTerminateRequests() = default;
    ~LinuxTerminateRequests() override;

    void StartReceiving(std::function<void()> handler) override;

private:
    void Read();

    std::function<void()> handler_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace ostrel
