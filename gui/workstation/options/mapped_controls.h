#pragma once

#include <QString>
#include <vector>

#include "core/common/ostrel_settings.h"
#include "core/workstation/admin/options_controls.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace ostrel {

// The options dialog's controls that edit one setting each, made from the table of option
// controls and copied from and to the settings through it.
class MappedControls {
public:
    // The control of the table entry with that object name, made with its caption, items and
    // range; a control asked for twice is made once.
    QWidget* Make(const char* name);
    QCheckBox* Check(const char* name);
    QSpinBox* Number(const char* name);
    QComboBox* List(const char* name);
    QLineEdit* Text(const char* name);
    QPlainTextEdit* Lines(const char* name);

    // Every control made so far takes its setting, in table order.
    void Fill(const TOstrelSettings& settings) const;
    // Every control made so far gives its value back.
    void Take(TOstrelSettings& settings) const;

private:
    struct Made {
        const OptionControl* control;
        QWidget* widget;
    };
    std::vector<Made> made_;
};

// A memo's text as stored (CR LF between lines) and back.
QString MemoText(const std::string& stored);
std::string StoredMemoText(const QString& memo);

}  // namespace ostrel
