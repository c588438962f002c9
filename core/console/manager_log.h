#pragma once

#include <string>

#include "core/common/text_helpers.h"

namespace ostrel {

// The console's log: full lines, short lines (":" + text) and text added to the last line. Every
// call keeps its text on one line whatever it holds (LogSafe), so a reply or a datagram can never
// start a line of its own.
class ManagerLog {
public:
    virtual ~ManagerLog() = default;
    void LogLine(const std::string& text) { AddLine(LogSafe(text)); }
    void LogAppend(const std::string& text) { AppendToLastLine(LogSafe(text)); }
    void LogShort(const std::string& text) { LogLine(":" + text); }

protected:
    virtual void AddLine(const std::string& line) = 0;
    virtual void AppendToLastLine(const std::string& text) = 0;
};

}  // namespace ostrel
