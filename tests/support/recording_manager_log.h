#pragma once

#include <string>
#include <vector>

#include "core/console/manager_log.h"

namespace ostrel {

// Keeps the console log as lines.
class RecordingManagerLog : public ManagerLog {
public:
    std::vector<std::string> lines;

protected:
    void AddLine(const std::string& line) override { lines.push_back(line); }
    void AppendToLastLine(const std::string& text) override {
        if (lines.empty()) lines.emplace_back();
        lines.back() += text;
    }
};

}  // namespace ostrel
