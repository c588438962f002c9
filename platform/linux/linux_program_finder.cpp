/*
 * Looks a name up on PATH through QStandardPaths; a name that is not found gives an empty string.
 */
#include "platform/linux/linux_program_finder.h"

#include <QStandardPaths>
#include <QString>

namespace ostrel {

std::string LinuxProgramFinder::FindProgram(std::string_view name) const {
    return QStandardPaths::findExecutable(
               QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
        .toStdString();
}

}  // namespace ostrel
