#pragma once

#include "core/platform/file_manager.h"

namespace ostrel {

// The freedesktop FileManager1 service's ShowItems on the session bus; without one, xdg-open of
// the file's folder.
class LinuxFileManager : public FileManager {
public:
    bool ShowItem(const std::string& path) override;
};

}  // namespace ostrel
