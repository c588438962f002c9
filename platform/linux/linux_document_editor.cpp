/*
 * Builds the editor command from VISUAL, EDITOR and an available terminal, finds its program on
 * PATH, and launches it detached.
 */
#include "platform/linux/linux_document_editor.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>

#include "core/workstation/admin/external_editor.h"

namespace ostrel {

namespace {

// An unset variable reads as an empty string.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Picks the first of the two found on PATH. If neither is found, it still returns the first name,
// so a command can always be built.
std::string Terminal() {
    for (const char* name : {"x-terminal-emulator", "xterm"}) {
        if (!QStandardPaths::findExecutable(name).isEmpty()) return name;
    }
    return "x-terminal-emulator";
}

}  // namespace

bool LinuxDocumentEditor::Edit(const std::string& path) {
    const EditorCommand command =
        ExternalEditorCommand(path, Environment("VISUAL"), Environment("EDITOR"), Terminal());
    const QString program = QStandardPaths::findExecutable(QString::fromStdString(command.program));
    // False when the chosen program is not on PATH; nothing is launched.
    if (program.isEmpty()) return false;
    QStringList arguments;
    for (const std::string& argument : command.arguments) {
        arguments << QString::fromStdString(argument);
    }
    // Detached, so the editor is not waited for and outlives the agent; the result only tells
    // whether it started.
    return QProcess::startDetached(program, arguments);
}

}  // namespace ostrel
