#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "core/common/font_text.h"
#include "gui/workstation/options/mapped_controls.h"
#include "gui/workstation/options/options_services.h"

class QComboBox;
class QToolButton;

namespace ostrel {

// The OstrelBar page: the bar's background colour and console font, and how the bar starts.
class BarPage : public QWidget {
    Q_OBJECT

public:
    BarPage(MappedControls& mapped, const OptionsServices& services);

    void Fill(const TOstrelSettings& settings);
    // color and statusFont; a text the page has not changed is given back as stored.
    void Take(TOstrelSettings& settings) const;

private:
    FontSpec ChosenFont() const;
    void ShowColours();
    void FontNameChanged();
    void FontSizeChanged();

    const OptionsServices& services_;
    QToolButton* background_;
    QComboBox* fontName_;
    QComboBox* fontSize_;
    QToolButton* fontColour_;
    QToolButton* bold_;
    ColourValue backgroundColour_ = kClBlack;
    ColourValue textColour_ = kClLime;
    std::string storedColour_;
    std::string storedFont_;
    std::optional<FontSpec> storedSpec_;
};

}  // namespace ostrel
