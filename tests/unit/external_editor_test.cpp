/*
 * Checks ExternalEditorCommand. A non-blank visual value is split into words and run in the given
 * terminal with -e. A blank one falls back to the editor value in the same way. With neither, the
 * file is handed to xdg-open.
 */
#include "core/workstation/admin/external_editor.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(ExternalEditorTest, NamedEditorRunsInATerminalElseTheDesktopOpensTheFile) {
    struct Case {
        const char* visual;
        const char* editor;
        EditorCommand command;
    };
    const std::string path = "/p/layouts/html/a b.html";
    // The path with a space stays one argument, while the visual text is split at spaces. A value
    // of only spaces counts as blank.
    for (const Case& c : {
             Case{"code --wait", "vi", {"xterm", {"-e", "code", "--wait", path}}},
             Case{"", "nano", {"xterm", {"-e", "nano", path}}},
             Case{"  ", "nano", {"xterm", {"-e", "nano", path}}},
             Case{"", "", {"xdg-open", {path}}},
         }) {
        EXPECT_EQ(ExternalEditorCommand(path, c.visual, c.editor, "xterm"), c.command)
            << c.visual << "|" << c.editor;
    }
}

}  // namespace
}  // namespace ostrel
