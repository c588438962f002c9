#pragma once

#include <string>
#include <vector>

#include "core/platform/file_manager.h"

namespace ostrel {

// Remembers the files it was asked to show.
class RecordingFileManager : public FileManager {
public:
    bool ShowItem(const std::string& path) override {
        shown.push_back(path);
        return true;
    }

    std::vector<std::string> shown;
};

}  // namespace ostrel
