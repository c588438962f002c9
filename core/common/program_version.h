#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// The program's version: major, minor, release and build (the project version of the build).
extern const char* const kProgramVersion;

// What --version prints: the program's name and version, then a new line.
std::string VersionText(std::string_view programName);

}  // namespace ostrel
