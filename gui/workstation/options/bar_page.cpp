/*
 * Builds the bar page, whose colour and font controls are not mapped controls: Fill loads them and
 * Take reads them back. Colours are held as packed ColourValue numbers and shown by painting the
 * two colour buttons and the font combo's palette. The font is rebuilt from the combos and the
 * bold button on top of the stored spec, so fields the page has no control for keep their stored
 * values. Take gives back the stored texts when the chosen values equal the stored ones, so
 * unchanged settings keep their exact text.
 */
#include "gui/workstation/options/bar_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/common/form_helpers.h"
#include "gui/workstation/lock/qt_font_colour.h"

namespace ostrel {

namespace {

// A fixed-size button whose only content is its background, set by Paint.
QToolButton* ColourButton(const char* name, const char* hint) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setFixedSize(36, 22);
    return button;
}

// red + 256 * green + 65536 * blue, as colour texts store it.
ColourValue ColourOf(const QColor& colour) {
    // For example, QColor(255, 128, 0) packs to 255 | 128 << 8 | 0 << 16 = 255 + 32768 = 33023.
    return static_cast<ColourValue>(colour.red()) | static_cast<ColourValue>(colour.green()) << 8 |
           static_cast<ColourValue>(colour.blue()) << 16;
}

void Paint(QToolButton* button, ColourValue colour) {
    // When ToQColor yields no colour, the button shows black.
    const QColor shown = ToQColor(colour, button->palette()).value_or(Qt::black);
    button->setStyleSheet(QString("background-color: %1;").arg(shown.name()));
}

}  // namespace

BarPage::BarPage(MappedControls& mapped, const OptionsServices& services) : services_(services) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    background_ = ColourButton("tbOstrelBarColor", "Background color");
    grid->addWidget(new QLabel("Background color:"), 0, 0);
    grid->addWidget(background_, 0, 1, Qt::AlignLeft);
    fontName_ = new QComboBox;
    fontName_->setObjectName("cboOstrelBarFont");
    fontName_->setEditable(true);
    // Private families and families supporting the Symbol writing system are left out.
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family) &&
            !QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) {
            fontName_->addItem(family);
        }
    }
    fontSize_ = new QComboBox;
    fontSize_->setObjectName("cboOstrelBarFontSize");
    fontSize_->setEditable(true);
    fontSize_->addItems({"7", "8", "9", "10", "12", "14", "16", "18", "20"});
    // Typing is limited to integers from 0 to 999; FontSizeChanged then ignores 0.
    fontSize_->lineEdit()->setValidator(new QIntValidator(0, 999, fontSize_));
    fontColour_ = ColourButton("tbOstrelBarFontColor", "Color");
    bold_ = new QToolButton;
    bold_->setObjectName("tbOstrelBarFontBold");
    bold_->setText("B");
    bold_->setToolTip("Bold");
    bold_->setCheckable(true);
    grid->addWidget(new QLabel(PlainCaption("Console &font:")), 1, 0);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(fontName_, 1);
    fontRow->addWidget(fontSize_);
    fontRow->addWidget(fontColour_);
    fontRow->addWidget(bold_);
    grid->addLayout(fontRow, 1, 1);
    layout->addLayout(grid);
    const std::pair<const char*, const char*> hides[] = {
        {"chkHideOstrelBar", "restore with Windows key or triple right-click"},
        {"chkHideOnMinimize", "restore with double-click"}};
    for (const auto& [name, note] : hides) {
        auto* row = new QHBoxLayout;
        row->addWidget(mapped.Check(name));
        auto* noteLabel = new QLabel(note);
        noteLabel->setStyleSheet("color: gray;");
        row->addWidget(noteLabel);
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addWidget(mapped.Check("chkDefaultToConsole"));
    layout->addWidget(mapped.Check("chkShowSysInfoPanel"));

    connect(background_, &QToolButton::clicked, this, [this] {
        const QColor current = ToQColor(backgroundColour_, palette()).value_or(Qt::black);
        // A cancelled chooser returns nothing and leaves the colour unchanged.
        if (const auto chosen = services_.questions.chooseColour(current)) {
            backgroundColour_ = ColourOf(*chosen);
            ShowColours();
        }
    });
    connect(fontColour_, &QToolButton::clicked, this, [this] {
        const QColor current = ToQColor(textColour_, palette()).value_or(Qt::green);
        if (const auto chosen = services_.questions.chooseColour(current)) {
            textColour_ = ColourOf(*chosen);
            ShowColours();
        }
    });
    // Only a name change calls the preview. Size, colour and bold changes do not call it.
    connect(fontName_, &QComboBox::currentTextChanged, this, &BarPage::FontNameChanged);
    connect(fontSize_, &QComboBox::currentTextChanged, this, &BarPage::FontSizeChanged);
}

void BarPage::Fill(const TOstrelSettings& settings) {
    // The raw texts are kept so that Take can hand them back unchanged.
    storedColour_ = settings.color;
    storedFont_ = settings.statusFont;
    storedSpec_ = ParseFontText(settings.statusFont);
    // A colour text that does not parse falls back to black.
    backgroundColour_ = ParseColourText(settings.color).value_or(kClBlack);
    // A font text that does not parse gives a default FontSpec.
    const FontSpec spec = storedSpec_.value_or(FontSpec{});
    textColour_ = spec.colour;
    // Blocks the name combo's signal so that filling sends no preview. setEditText signals nothing
    // when the text is the same, so FontSizeChanged is called directly below.
    const QSignalBlocker nameBlocker(fontName_);
    fontName_->setEditText(QString::fromStdString(spec.name));
    fontSize_->setEditText(QString::number(spec.size));
    bold_->setChecked((spec.styles & kFontBold) != 0);
    FontSizeChanged();
    ShowColours();
}

FontSpec BarPage::ChosenFont() const {
    // Starting from the stored spec keeps every field and style bit the page does not control.
    FontSpec spec = storedSpec_.value_or(FontSpec{});
    spec.name = fontName_->currentText().toStdString();
    bool number = false;
    const int size = fontSize_->currentText().toInt(&number);
    // A size text that is not a number keeps the stored size.
    if (number) spec.size = size;
    spec.colour = textColour_;
    // Only the bold bit is set or cleared; every other style bit passes through as stored.
    spec.styles = bold_->isChecked() ? (spec.styles | kFontBold) : (spec.styles & ~kFontBold);
    return spec;
}

void BarPage::Take(TOstrelSettings& settings) const {
    const FontSpec chosen = ChosenFont();
    // If the chosen spec equals the stored one, the stored text is returned as is, rather than the
    // text FontText would produce.
    settings.statusFont = storedSpec_ && chosen == *storedSpec_ ? storedFont_ : FontText(chosen);
    const std::optional<ColourValue> stored = ParseColourText(storedColour_);
    // Compares parsed values, not texts. If the stored text does not parse, the colour is written
    // from ColourText.
    settings.color =
        stored && *stored == backgroundColour_ ? storedColour_ : ColourText(backgroundColour_);
}

void BarPage::ShowColours() {
    Paint(background_, backgroundColour_);
    Paint(fontColour_, textColour_);
    QPalette shown = fontName_->palette();
    // The font combo previews both colours; a colour that does not convert leaves its palette
    // entry as it was.
    if (const auto base = ToQColor(backgroundColour_, shown)) shown.setColor(QPalette::Base, *base);
    if (const auto text = ToQColor(textColour_, shown)) shown.setColor(QPalette::Text, *text);
    fontName_->setPalette(shown);
}

void BarPage::FontNameChanged() {
    if (services_.links.previewConsoleFont)
        services_.links.previewConsoleFont(ToQFont(ChosenFont()));
}

void BarPage::FontSizeChanged() {
    bool number = false;
    const int size = fontSize_->currentText().toInt(&number);
    // Empty, non-number, zero and negative sizes are ignored.
    if (!number || size <= 0) return;
    // Changes only the font combo's own font, to preview the size.
    QFont font = fontName_->font();
    font.setPointSize(size);
    fontName_->setFont(font);
}

}  // namespace ostrel
