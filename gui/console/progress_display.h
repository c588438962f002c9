#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "core/console/progress_line.h"

namespace ostrel {

// A progress line on standard error, redrawn in place a few times a second while enabled, and
// erased when cleared or destroyed. Does nothing when not enabled (standard error is no
// terminal, or the output is for programs). GUI thread.
class ProgressDisplay : public QObject {
    Q_OBJECT

public:
    ProgressDisplay(bool enabled, std::function<ProgressFigures()> figures,
                    QObject* parent = nullptr);
    ~ProgressDisplay() override;

    void Clear();

private:
    void Draw();

    std::function<ProgressFigures()> figures_;
    QTimer redraw_;
    bool drawn_ = false;
};

}  // namespace ostrel
