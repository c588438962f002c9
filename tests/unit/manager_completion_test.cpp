// The shell completion shipped beside the console offers every command and option of --help.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/console/manager_command_line.h"

namespace ostrel {
namespace {

// Reads the completion script whole. It then checks that every --option in ManagerHelpText, and
// every command listed under its Commands heading, appears in the script as a separate word.
TEST(ManagerCompletionTest, OffersEveryCommandAndOptionOfTheHelp) {
    std::ifstream file(std::string(OSTREL_DATA_FOLDER) + "completion/ostrelmanager.bash");
    ASSERT_TRUE(file) << "completion script missing";
    std::stringstream script;
    script << file.rdbuf();
    const std::string completion = script.str();
    const std::string help = ManagerHelpText();
    // A word of the script's lists: between blanks, quotes or line ends.
    const auto offered = [&](const std::string& word) {
        // The word must sit between a blank, a double quote or a line end on each side, so --port
        // would not match inside a longer word such as --ports.
        return std::regex_search(completion, std::regex("[ \"\n]" + word + "[ \"\n]"));
    };

    const std::regex option("--[a-z][a-z-]+");
    int options = 0;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it, ++options) {
        EXPECT_TRUE(offered(it->str())) << it->str();
    }
    // Requiring more than ten matches guards against a pattern that finds nothing and so lets the
    // loop pass without checking anything.
    EXPECT_GT(options, 10);

    const std::size_t start = help.find("Commands:\n");
    // The command section runs from the heading to the next blank line, so option lines after it
    // are not read as commands.
    const std::string commandsPart = help.substr(start, help.find("\n\n", start) - start);
    const std::regex command("\n  ([a-z][a-z-]+)");
    int commands = 0;
    for (auto it = std::sregex_iterator(commandsPart.begin(), commandsPart.end(), command);
         it != std::sregex_iterator(); ++it, ++commands) {
        EXPECT_TRUE(offered((*it)[1].str())) << (*it)[1].str();
    }
    EXPECT_GT(commands, 10);
}

}  // namespace
}  // namespace ostrel
