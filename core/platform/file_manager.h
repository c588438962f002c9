#pragma once

#include <string>

namespace ostrel {

// The desktop's file manager.
class FileManager {
public:
    virtual ~FileManager() = default;
    // Opens the file's folder with the file selected (or at least the folder); false when no
    // file manager could be asked.
    virtual bool ShowItem(const std::string& path) = 0;
};

}  // namespace ostrel
