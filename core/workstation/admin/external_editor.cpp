/*
 * Turns the VISUAL or EDITOR value into a terminal command line, or falls back to xdg-open.
 */
#include "core/workstation/admin/external_editor.h"

#include <sstream>

namespace ostrel {

EditorCommand ExternalEditorCommand(const std::string& path, const std::string& visual,
                                    const std::string& editor, const std::string& terminal) {
    const std::string& named = visual.find_first_not_of(' ') != std::string::npos ? visual : editor;
    std::istringstream words(named);
    std::vector<std::string> arguments{"-e"};
    for (std::string word; words >> word;) arguments.push_back(word);
    // VISUAL empty, EDITOR "nano -w" and terminal "xterm" give xterm -e nano -w path; when only
    // "-e" is left, no editor was named.
    if (arguments.size() == 1) return {"xdg-open", {path}};
    arguments.push_back(path);
    return {terminal, arguments};
}

}  // namespace ostrel
