#pragma once

#include "core/platform/program_finder.h"

namespace ostrel {

// Programs on $PATH.
class LinuxProgramFinder : public ProgramFinder {
public:
    std::string FindProgram(std::string_view name) const override;
};

}  // namespace ostrel
