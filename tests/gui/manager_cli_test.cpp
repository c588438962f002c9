// The console's command line takes the password it is given, else asks the terminal for it, and
// goes on only with an account of its user list.
#include "gui/console/manager_cli.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/common/user_list.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_system_info.h"

namespace ostrel {
namespace {

// Answers every prompt with `answer` and records the prompts.
class ScriptedPrompt : public PasswordPrompt {
public:
    explicit ScriptedPrompt(std::optional<std::string> answer) : answer_(std::move(answer)) {}
    std::optional<std::string> Ask(std::string_view prompt) override {
        asked.emplace_back(prompt);
        return answer_;
    }

    std::vector<std::string> asked;

private:
    std::optional<std::string> answer_;
};

TEST(ManagerCliTest, PasswordGivenElseAskedForTheUser) {
    FakeSystemInfo system;
    FakeFileSystem files;
    files.AddDirectories(system.programFolder);
    files.AddDirectories(system.configFolder);
    UserList users(files, system.programFolder + "userlist.dat");
    ASSERT_TRUE(users.AddAccount("administrator", "secret", kPermissionAdmin));
    // A date the check refuses: a run past the credentials ends there, without a request.
    ManagerInvocation run;
    run.command = "log";
    run.targets = ParseTarget("127.0.0.1").words;
    run.date = "not a date";

    struct Case {
        const char* name;
        std::optional<std::string> given;
        std::optional<std::string> typed;
        bool asked;
        int exit;
    };
    const Case cases[] = {
        {"given, right", "secret", "wrong", false, kExitUsage},
        {"given, wrong", "wrong", "secret", false, kExitRefused},
        {"typed, right", std::nullopt, "secret", true, kExitUsage},
        {"typed, wrong", std::nullopt, "wrong", true, kExitRefused},
        {"no terminal", std::nullopt, std::nullopt, true, kExitRefused},
    };
    for (const Case& c : cases) {
        ScriptedPrompt prompt(c.typed);
        EXPECT_EQ(RunManagerCommand(run, {files, system, prompt, c.given, std::nullopt}), c.exit)
            << c.name;
        const std::vector<std::string> expected =
            c.asked ? std::vector<std::string>{"Ostrel password for administrator: "}
                    : std::vector<std::string>{};
        EXPECT_EQ(prompt.asked, expected) << c.name;
    }
}

}  // namespace
}  // namespace ostrel
