// The daily log on the real file system: writers on several threads share one day's file.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/common/event_log.h"
#include "platform/fake/fake_clock.h"
#include "platform/linux/linux_file_system.h"

namespace ostrel {
namespace {

// The header expected once at the top of the day's file, stamped with the fake clock's time, which
// every line below also carries.
constexpr std::string_view kHeader =
    "-- Ostrel3 log file -- created 12/9/2009 3:04:05 PM\r\n\r\n\r\n";

// A uniquely named folder: random names are tried until create_directory makes a new one, since it
// returns false for an existing one. The folder is removed with its contents when the object goes
// out of scope.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("ostrel_event_log_" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Path() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// Splits the text at each CRLF. Any trailing fragment without one would be a torn line and fails
// the expectation.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

TEST(EventLogThreads, ConcurrentWritersKeepLinesWholeAndInOrder) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 10000;
    TemporaryFolder folder;
    LinuxFileSystem files;
    FakeClock clock;
    EventLog log(files, clock, folder.Path(), folder.Path());

    std::atomic<int> refused = 0;
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
        writers.emplace_back([&log, &refused, thread] {
            // Each thread uses its own filler letter, so a line that mixes two writers' bytes
            // fails the match.
            const std::string filler(40, static_cast<char>('a' + thread));
            for (int sequence = 0; sequence < kLinesEach; ++sequence) {
                const std::string text = "thread " + std::to_string(thread) + " line " +
                                         std::to_string(sequence) + " " + filler;
                if (!log.WriteLog(text)) ++refused;
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // No write may be refused under contention.
    EXPECT_EQ(refused, 0);

    const std::string text = files.ReadFile(log.LogFolder() + "Dec-09-09.txt").value_or("");
    ASSERT_EQ(text.rfind(kHeader, 0), 0u);
    const std::vector<std::string> lines = Lines(text.substr(kHeader.size()));
    // Every write must be exactly one line: 4 threads times 10000 lines gives 40000.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));

    const std::regex shape(R"(\[3:04:05 PM\] thread ([0-3]) line (\d+) ([a-d]{40}))");
    // Holds the next expected sequence number for each thread. Threads may interleave, but each
    // thread's lines must appear in the order they were written.
    int next[kThreads] = {};
    for (const std::string& line : lines) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
        const int thread = std::stoi(match[1]);
        ASSERT_EQ(match[3], std::string(40, static_cast<char>('a' + thread))) << line;
        ASSERT_EQ(std::stoi(match[2]), next[thread]) << line;
        ++next[thread];
    }
}

}  // namespace
}  // namespace ostrel
