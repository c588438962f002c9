#pragma once

#include <map>
#include <string>

#include "core/platform/program_finder.h"

namespace ostrel {

// Installed programs by name, with their paths.
class FakeProgramFinder : public ProgramFinder {
public:
    std::map<std::string, std::string, std::less<>> installed;

    std::string FindProgram(std::string_view name) const override {
        const auto found = installed.find(name);
        return found == installed.end() ? std::string() : found->second;
    }
};

}  // namespace ostrel
