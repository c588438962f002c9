// The update script as a workstation runs it: against folders made for the test, with a stand-in
// for the agent that records how it was called.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/workstation/admin/update_script.h"
#include "platform/linux/linux_file_system.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

class UpdateScriptRunTest : public testing::Test {
public:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("ostrel-update-" + std::to_string(::getpid()));
        // Blanks, quotes, a dollar sign and back quotes: every path must reach the commands whole.
        program_ = root_ / "Program Files" / "Ostrel's 3.0";
        source_ = root_ / "master $HOME `share`";
        fs::create_directories(program_ / "layouts" / "slf");
        fs::create_directories(source_ / "layouts" / "slf");
        fs::create_directories(root_ / "run");
        fs::create_directories(root_ / "bin");
        Write(program_ / "ostrel3", Agent("old"), 0755);
        Write(program_ / "layouts" / "slf" / "a.slf", "old layout", 0644);
        Write(program_ / "userlist.dat", "this computer's users", 0644);
        Write(source_ / "ostrel3", Agent("new"), 0755);
        Write(source_ / "layouts" / "slf" / "a.slf", "new layout", 0644);
        // A newer script comes with the copy and replaces this one while it runs.
        std::string other;
        for (int i = 0; i < 200; ++i) other += "echo the replaced script ran on\n";
        Write(source_ / "update.sh", other, 0644);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Agent(const std::string& version) const {
        return "#!/bin/sh\necho \"" + version + " $*\" >> " + ShellQuoted(Record()) + "\n";
    }
    static void Write(const fs::path& path, const std::string& text, mode_t mode) {
        std::ofstream(path, std::ios::binary) << text;
        ::chmod(path.c_str(), mode);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Record() const { return (root_ / "agent.txt").string(); }

    // Writes the script into the program folder, runs it there and waits for the agent's start.
    int RunScript(const std::string& source) {
        LinuxFileSystem files;
        const std::optional<std::string> script = UpdateScriptText(source, "");
        EXPECT_TRUE(script.has_value());
        EXPECT_TRUE(files.WriteFileAtomic((program_ / "update.sh").string(), script.value_or("")));
        const std::string command =
            "cd " + ShellQuoted(program_.string()) + " && PATH=" +
            ShellQuoted((root_ / "bin").string()) + ":\"$PATH\" XDG_RUNTIME_DIR=" +
            ShellQuoted((root_ / "run").string()) + " /bin/sh update.sh >" +
            ShellQuoted((root_ / "output.txt").string()) + " 2>&1";
        const int status = std::system(command.c_str());
        // The agent starts in the background: wait for its line after the stop's.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (AgentCalls().size() < 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> AgentCalls() const {
        std::vector<std::string> lines;
        std::istringstream in(Read(Record()));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path root_;
    fs::path program_;
    fs::path source_;
};

TEST_F(UpdateScriptRunTest, CopiesTheMastersFolderOverTheProgramAndRestarts) {
    ASSERT_EQ(RunScript(source_.string()), 0) << Read(root_ / "output.txt");
    EXPECT_EQ(AgentCalls(), (std::vector<std::string>{"old /r", "new "}));
    EXPECT_EQ(Read(program_ / "layouts" / "slf" / "a.slf"), "new layout");
    EXPECT_EQ(Read(program_ / "userlist.dat"), "this computer's users");
    EXPECT_EQ(::access((program_ / "ostrel3").c_str(), X_OK), 0);
    const std::string output = Read(root_ / "output.txt");
    EXPECT_NE(output.find("Process Complete. Running Ostrel."), std::string::npos) << output;
    EXPECT_EQ(output.find("the replaced script ran on"), std::string::npos) << output;
}

// Whatever goes wrong with the copy, the old program stays whole and runs again.
TEST_F(UpdateScriptRunTest, AFailedCopyLeavesTheOldProgram) {
    const struct {
        const char* name;
        std::function<std::string(UpdateScriptRunTest&)> arrange;  // gives the source
    } cases[] = {
        {"missing source", [](UpdateScriptRunTest& t) { return (t.root_ / "absent").string(); }},
        {"share not mounted (empty)",
         [](UpdateScriptRunTest& t) {
             fs::create_directories(t.root_ / "empty");
             return (t.root_ / "empty").string();
         }},
        {"copy breaks off",
         [](UpdateScriptRunTest& t) {
             // A cp that writes part of the program into the temporary folder, then fails.
             Write(t.root_ / "bin" / "cp",
                   "#!/bin/sh\ncase \"$3\" in " + ShellQuoted(t.source_.string()) +
                       "*) echo broken > \"$4/ostrel3\"; exit 1;; esac\nexec /bin/cp \"$@\"\n",
                   0755);
             return t.source_.string();
         }},
    };
    for (const auto& c : cases) {
        const std::string source = c.arrange(*this);
        EXPECT_EQ(RunScript(source), 1) << c.name;
        EXPECT_EQ(AgentCalls(), (std::vector<std::string>{"old /r", "old "})) << c.name;
        EXPECT_EQ(Read(program_ / "ostrel3"), Agent("old")) << c.name;
        EXPECT_EQ(Read(program_ / "layouts" / "slf" / "a.slf"), "old layout") << c.name;
        EXPECT_NE(Read(root_ / "output.txt").find("Ostrel was not updated"), std::string::npos)
            << c.name;
        fs::remove(Record());
    }
}

}  // namespace
}  // namespace ostrel
