#pragma once

#include <QDialog>

#include "core/console/power/shutdown_options.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace ostrel {

// "Shutdown": the action, force, a comment and a time-out for one workstation. Its options are
// read once it closes with OK.
class ShutdownDialog : public QDialog {
    Q_OBJECT

public:
    explicit ShutdownDialog(QWidget* parent = nullptr);

    ShutdownOptions Options() const;

    QButtonGroup* Actions() const { return actions_; }
    QCheckBox* ForceBox() const { return force_; }
    QCheckBox* CommentBox() const { return withComment_; }
    QLineEdit* CommentEdit() const { return comment_; }
    QCheckBox* TimeoutBox() const { return withTimeout_; }
    QSpinBox* SecondsSpin() const { return seconds_; }

private:
    QButtonGroup* actions_;
    QCheckBox* force_;
    QCheckBox* withComment_;
    QLineEdit* comment_;
    QCheckBox* withTimeout_;
    QSpinBox* seconds_;
};

}  // namespace ostrel
