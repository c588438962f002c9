#pragma once

#include <string>
#include <string_view>

namespace ostrel {

// Finds installed programs.
class ProgramFinder {
public:
    virtual ~ProgramFinder() = default;
    // The full path of the program of this name on the search path; empty when none.
    virtual std::string FindProgram(std::string_view name) const = 0;
};

}  // namespace ostrel
