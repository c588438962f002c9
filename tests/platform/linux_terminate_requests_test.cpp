#include "platform/linux/linux_terminate_requests.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace ostrel {
namespace {

// SIGTERM reaches the handler through the event loop instead of ending the process, and ends it
// again once the requests are gone.
TEST(LinuxTerminateRequestsTest, SigtermCallsTheHandlerUntilDestroyed) {
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    int requests = 0;
    {
        LinuxTerminateRequests terminate;
        terminate.StartReceiving([&requests] { ++requests; });
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        QElapsedTimer waited;
        waited.start();
        while (requests == 0 && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        EXPECT_EQ(requests, 1);
    }
    struct sigaction action {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace ostrel
