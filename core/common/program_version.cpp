/*
 * Joins the program name, a space, kProgramVersion and a newline.
 */
#include "core/common/program_version.h"

namespace ostrel {

std::string VersionText(std::string_view programName) {
    return std::string(programName) + " " + kProgramVersion + "\n";
}

}  // namespace ostrel
