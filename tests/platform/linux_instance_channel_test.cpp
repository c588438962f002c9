/*
 * Exercises the single-instance channel on a Unix socket kept in a fresh temporary folder. One
 * channel claims the first-instance mark and receives, while other channels send messages to it.
 * The tests cover withdrawing and reclaiming the mark, taking over a socket file whose listener
 * died, and a race of six simultaneous claims. They also cover delivery order for messages sent
 * before receiving starts, raw bytes and malformed lines. The last tests check the socket folder
 * rule with and without XDG_RUNTIME_DIR, and check that its shell form gives the same folder.
 */
#include "platform/linux/linux_instance_channel.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "core/workstation/admin/update_script.h"
#include "core/workstation/process/instance_messages.h"

namespace ostrel {
namespace {

class LinuxInstanceChannelTest : public ::testing::Test {
protected:
    LinuxInstanceChannelTest() {
        // mkdtemp creates a new folder from the pattern, so each test has a socket path of its
        // own.
        char pattern[] = "/tmp/ostrel-channel-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        path_ = folder_ + "/" + LinuxInstanceChannel::kSocketName;
    }
    ~LinuxInstanceChannelTest() override { std::filesystem::remove_all(folder_); }

    // A socket file whose listener is gone, as a killed instance leaves it.
    void LeaveStaleSocket() const {
        // Binding creates the socket file. Closing without unlinking leaves the file behind with
        // no listener, so connecting to it is refused.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(fd, 1), 0);
        ::close(fd);
    }
    // Writes raw bytes on one connection.
    void SendRaw(const std::string& bytes) const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        // Goes around the channel's sender to put arbitrary bytes, malformed lines included, on
        // the socket.
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

    std::string folder_;
    std::string path_;
};

TEST_F(LinuxInstanceChannelTest, TheMarkIsHeldByOneUntilWithdrawn) {
    LinuxInstanceChannel first(path_);
    LinuxInstanceChannel second(path_);
    EXPECT_TRUE(first.ClaimFirstInstance());
    EXPECT_FALSE(second.ClaimFirstInstance());
    // The holder accepts messages even though it has not started receiving.
    EXPECT_TRUE(second.SendToRunningInstance(kActivationMessage));
    first.Withdraw();
    // Withdraw frees the mark, so sending finds no instance and the next claim succeeds.
    EXPECT_FALSE(second.SendToRunningInstance(kActivationMessage));
    EXPECT_TRUE(second.ClaimFirstInstance());
}

TEST_F(LinuxInstanceChannelTest, ASocketLeftByADeadInstanceIsReplaced) {
    LeaveStaleSocket();
    LinuxInstanceChannel sender(path_);
    // Connecting to the stale file fails, so no running instance is reported, and the next claim
    // takes the path over.
    EXPECT_FALSE(sender.SendToRunningInstance(kTerminateRequest));
    LinuxInstanceChannel next(path_);
    EXPECT_TRUE(next.ClaimFirstInstance());
    // Once the path is taken over, it is held again and a further claim fails.
    EXPECT_FALSE(LinuxInstanceChannel(path_).ClaimFirstInstance());
}

TEST_F(LinuxInstanceChannelTest, OfSimultaneousStartsExactlyOneIsFirst) {
    constexpr int kStarts = 6;
    for (int round = 0; round < 20; ++round) {
        // Odd rounds start from a stale socket, so the race also covers taking one over.
        if (round % 2 == 1) LeaveStaleSocket();
        std::vector<std::unique_ptr<LinuxInstanceChannel>> channels;
        for (int i = 0; i < kStarts; ++i) {
            channels.push_back(std::make_unique<LinuxInstanceChannel>(path_));
        }
        std::atomic<int> ready = 0;
        std::atomic<int> firsts = 0;
        std::vector<std::thread> starts;
        for (auto& channel : channels) {
            starts.emplace_back([&, c = channel.get()] {
                // Each thread spins until all six are ready, so the claims overlap as closely as
                // possible.
                ++ready;
                while (ready < kStarts) std::this_thread::yield();
                if (c->ClaimFirstInstance()) ++firsts;
            });
        }
        for (auto& start : starts) start.join();
        EXPECT_EQ(firsts, 1) << "round " << round;
        // Destroying the channels must remove the socket file, so the next round starts with none.
        channels.clear();
        EXPECT_FALSE(std::filesystem::exists(path_)) << "round " << round;
    }
}

TEST_F(LinuxInstanceChannelTest, MessagesArriveOnceInOrderIncludingThoseSentBeforeReceiving) {
    int argc = 1;
    char name[] = "unit_tests";
    char* argv[] = {name, nullptr};
    // Receiving needs a Qt application for its event loop.
    QCoreApplication app(argc, argv);
    LinuxInstanceChannel first(path_);
    ASSERT_TRUE(first.ClaimFirstInstance());
    LinuxInstanceChannel second(path_);
    // This message is sent before StartReceiving, yet it is expected first among those received.
    ASSERT_TRUE(second.SendToRunningInstance(kActivationMessage));

    std::vector<InstanceMessage> received;
    first.StartReceiving([&](const InstanceMessage& message) { received.push_back(message); });
    // Sends one well-formed line, a line that is no message, a 100-digit line, and one more line
    // after it. Per the expectation, only the first line arrives.
    SendRaw("12346 51 6998\nnot a message\n" + std::string(100, '7') + "\n12346 50 6999\n");
    ASSERT_TRUE(second.SendToRunningInstance(kTerminateRequest));

    QElapsedTimer waited;
    waited.start();
    // Processes events until three messages arrive or 5 seconds pass.
    while (received.size() < 3 && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    // One more round of events gives any extra message a chance to arrive, so the equality below
    // also catches duplicates.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    // The line after an overlong one is not read: a sender that writes one is no instance.
    EXPECT_EQ(received, (std::vector<InstanceMessage>{kActivationMessage, kActivateRequest,
                                                      kTerminateRequest}));
}

TEST(InstanceSocketFolderTest, WithoutARuntimeFolderAPrivateFolderOfTheUser) {
    // The variable is saved and unset so that the fallback folder is used, then restored.
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtime = saved != nullptr ? saved : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string folder = InstanceSocketFolder();
    if (saved != nullptr) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    EXPECT_EQ(folder, "/tmp/ostrel-" + std::to_string(::getuid()) + "/");
    struct stat info {};
    // lstat describes a symbolic link itself rather than its target, so the mode and owner checks
    // apply to the entry at this path.
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());

    ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(InstanceSocketFolder(), "/run/user/1000/");
    if (saved != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

// The update script finds the socket by the shell form of the rule: both forms name one folder.
TEST(InstanceSocketFolderTest, TheScriptsRuleNamesTheProgramsFolder) {
    // The values tried are empty, relative, absolute, and one with an apostrophe and a trailing
    // slash. Empty stands for unset and maps to nullptr below.
    for (const char* runtime : {"", "relative/run", "/run/user/1000", "/run/user/it's here/"}) {
        SCOPED_TRACE(runtime);
        // The script sets the variable, runs the shell rule into RUNTIME, and prints the result
        // with exactly one trailing slash, since ${RUNTIME%/} strips one slash before one is
        // added.
        const std::string script = "XDG_RUNTIME_DIR=" + ShellQuoted(runtime) + "\n" +
                                   InstanceSocketFolderShell("RUNTIME") +
                                   "printf '%s' \"${RUNTIME%/}/\"";
        // Quoting the whole script lets the apostrophe in a value reach sh intact.
        FILE* shell = ::popen(("sh -c " + ShellQuoted(script)).c_str(), "r");
        ASSERT_NE(shell, nullptr);
        char buffer[512] = {};
        const std::size_t length = std::fread(buffer, 1, sizeof buffer - 1, shell);
        // pclose returns the shell's wait status, which is zero only when the shell exited
        // normally with code 0.
        EXPECT_EQ(::pclose(shell), 0);
        EXPECT_EQ(std::string(buffer, length),
                  InstanceSocketFolderOf(runtime[0] != 0 ? runtime : nullptr, ::getuid()));
    }
}

}  // namespace
}  // namespace ostrel
