#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <string>

#include "core/common/event_log.h"

namespace ostrel {

// Writes into a console memo from any thread, the log's lock held or not: the log's console
// lines, one a line, the memo emptied, and text where the cursor ends.
class ConsoleMirror : public ConsoleSink {
public:
    explicit ConsoleMirror(QPlainTextEdit* memo) : memo_(memo) {}

    void AppendLine(const std::string& line) override;
    void Clear() override;
    void AppendToLastLine(const std::string& text) override;

private:
    QPointer<QPlainTextEdit> memo_;
};

}  // namespace ostrel
