#pragma once

#include <QWidget>

#include "gui/workstation/options/mapped_controls.h"
#include "gui/workstation/options/options_services.h"

class QComboBox;
class QPlainTextEdit;

namespace ostrel {

// The Away Message page: the default message, the prompt at start and its countdown, and the
// presets, edited in place in the live preset list.
class AwayPage : public QWidget {
    Q_OBJECT

public:
    AwayPage(MappedControls& mapped, const OptionsServices& services);

    // Refills the preset names from the live list.
    void PopulateAwayMessages();
    // The page is shown: the first preset chosen and its text shown.
    void ChooseFirst();

private:
    void ShowPreset(int index);
    void PresetTextChanged();
    void AddPreset();
    void DeletePreset();
    void ChooseLast();

    const OptionsServices& services_;
    QComboBox* names_;
    QPlainTextEdit* text_;
    QPlainTextEdit* defaultMessage_;
    // While the page itself puts a preset's text into the box, the box does not store it back.
    bool showing_ = false;
};

}  // namespace ostrel
