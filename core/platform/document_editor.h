#pragma once

#include <string>

namespace ostrel {

// The desktop's own editor for a file.
class DocumentEditor {
public:
    virtual ~DocumentEditor() = default;
    // Starts the editor on the file and does not wait; false when none could be started.
    virtual bool Edit(const std::string& path) = 0;
};

}  // namespace ostrel
