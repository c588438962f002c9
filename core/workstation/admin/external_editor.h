#pragma once

#include <string>
#include <vector>

namespace ostrel {

// A program and its arguments.
struct EditorCommand {
    std::string program;
    std::vector<std::string> arguments;

    friend bool operator==(const EditorCommand&, const EditorCommand&) = default;
};

// How a file is opened in the desktop's editor: the editor the user names in VISUAL, else in
// EDITOR (its words split at blanks), run in the terminal as `terminal -e editor... path`; with
// neither named, the desktop's default application for the file (xdg-open).
EditorCommand ExternalEditorCommand(const std::string& path, const std::string& visual,
                                    const std::string& editor, const std::string& terminal);

}  // namespace ostrel
