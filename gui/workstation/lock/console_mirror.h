#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <string>

#include "common/event_log.h"

namespace ostrel {

// Writes into the lock form's console from any thread: the daily log's console lines, one a line,
// and the session's text where the cursor ends.
class ConsoleMirror : public ConsoleSink {
public:
    explicit ConsoleMirror(QPlainTextEdit* memo) : memo_(memo) {}

    void AppendLine(const std::string& line) override;
    void Append(const std::string& text);

private:
    QPointer<QPlainTextEdit> memo_;
};

}  // namespace ostrel
