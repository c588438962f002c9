/*
 * Builds the away-message page, which edits presets directly in the live preset store held by the
 * services. Choosing a name shows its text, and each edit to the text box is stored back at once
 * under the current name. Add and Delete change the store, then rebuild the combo box from it with
 * PopulateAwayMessages, and ChooseLast then selects and shows the final entry. The showing_ flag
 * brackets the page's own loads into the text box, so that PresetTextChanged does not write a text
 * back while it is being shown.
 */
#include "gui/workstation/options/away_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

// Every new preset starts with this text; AddPreset selects it all so that typing replaces it.
constexpr const char* kNewPresetText = "enter message here";

}  // namespace

AwayPage::AwayPage(MappedControls& mapped, const OptionsServices& services) : services_(services) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel("Default away message:"));
    defaultMessage_ = mapped.Lines("memDefaultAwayMessage");
    defaultMessage_->setMaximumHeight(60);
    layout->addWidget(defaultMessage_);
    QCheckBox* prompt = mapped.Check("chkPromptAwayMsg");
    prompt->setText(PlainCaption(prompt->text().toStdString()));
    layout->addWidget(prompt);
    auto* countdown = new QHBoxLayout;
    countdown->addWidget(new QLabel("Use default message if nothing entered within "));
    countdown->addWidget(mapped.Number("spnSecsBeforeDefaultMsg"));
    countdown->addWidget(new QLabel("seconds"));
    countdown->addStretch();
    layout->addLayout(countdown);

    auto* presets = new QGroupBox("Away Messages");
    auto* presetsLayout = new QVBoxLayout(presets);
    names_ = new QComboBox;
    names_->setObjectName("cboPresetMsgs");
    text_ = new QPlainTextEdit;
    text_->setObjectName("memPresetMsg");
    text_->setMaximumHeight(70);
    auto* add = new QPushButton(PlainCaption("&Add Preset"));
    add->setObjectName("btnAddPresetMsg");
    auto* remove = new QPushButton(PlainCaption("&Delete Preset"));
    remove->setObjectName("btnDelPresetMsg");
    auto* useAsDefault = new QPushButton(PlainCaption("&Use as Default"));
    useAsDefault->setObjectName("btnUseAsDefaultMsg");
    auto* row = new QHBoxLayout;
    row->addWidget(names_, 1);
    row->addWidget(add);
    row->addWidget(remove);
    row->addWidget(useAsDefault);
    presetsLayout->addLayout(row);
    presetsLayout->addWidget(text_);
    layout->addWidget(presets);

    // activated fires only on a user's choice, not on setCurrentIndex, so ChooseFirst and
    // ChooseLast call ShowPreset themselves.
    connect(names_, &QComboBox::activated, this, &AwayPage::ShowPreset);
    connect(text_, &QPlainTextEdit::textChanged, this, &AwayPage::PresetTextChanged);
    connect(add, &QPushButton::clicked, this, &AwayPage::AddPreset);
    connect(remove, &QPushButton::clicked, this, &AwayPage::DeletePreset);
    // Copies the preset text now shown into the default-message box, then moves focus there.
    connect(useAsDefault, &QPushButton::clicked, this, [this] {
        defaultMessage_->setPlainText(text_->toPlainText());
        defaultMessage_->setFocus();
    });
    PopulateAwayMessages();
}

void AwayPage::PopulateAwayMessages() {
    EventLog& log = services_.log;
    log.DebugLog("PopulateAwayMessages");
    // clear() leaves the current index at -1, so PresetTextChanged ignores edits until a preset is
    // chosen again.
    names_->clear();
    log.DebugLog("cleared combo presets");
    const std::vector<std::string> names = services_.presets.Names();
    log.DebugLog(std::to_string(names.size()) + "away messages");
    for (const std::string& name : names) names_->addItem(QString::fromStdString(name));
    log.DebugLog("Loop complete.");
}

void AwayPage::ShowPreset(int index) {
    // An empty combo box reports index -1.
    if (index < 0) return;
    const std::optional<std::string> text =
        services_.presets.TextOf(names_->itemText(index).toStdString());
    // Without the flag, the textChanged signal from setPlainText would store the just-loaded text
    // back through PresetTextChanged.
    showing_ = true;
    text_->setPlainText(MemoText(text.value_or("")));
    showing_ = false;
}

void AwayPage::ChooseFirst() {
    if (names_->count() == 0) return;
    names_->setCurrentIndex(0);
    ShowPreset(0);
}

void AwayPage::ChooseLast() {
    // On an empty list, count - 1 is -1: this clears the choice, and ShowPreset(-1) returns early.
    names_->setCurrentIndex(names_->count() - 1);
    ShowPreset(names_->currentIndex());
}

void AwayPage::PresetTextChanged() {
    if (showing_ || names_->currentIndex() < 0) return;
    // Runs on every change to the text and stores it under the combo's current text.
    services_.presets.Store(names_->currentText().toStdString(),
                            StoredMemoText(text_->toPlainText()));
}

void AwayPage::AddPreset() {
    const std::optional<std::string> name = services_.questions.askText(
        "New Preset Message", "Enter the name of this new preset message", "");
    if (name) {
        // An empty name becomes "myPreset" plus the count before adding; with 3 presets, the new
        // one is "myPreset3". A cancelled prompt adds nothing, but the list is still rebuilt and
        // the last entry chosen.
        const std::string chosen =
            name->empty() ? "myPreset" + std::to_string(names_->count()) : *name;
        services_.presets.Add(chosen, kNewPresetText);
    }
    PopulateAwayMessages();
    ChooseLast();
    text_->selectAll();
    text_->setFocus();
}

void AwayPage::DeletePreset() {
    const int index = names_->currentIndex();
    if (index < 0) return;
    const MessageReply reply = services_.dialogs.ShowMessageBox(
        {"Are you sure you want to delete preset message \"" + names_->currentText().toStdString() +
             "\" ?",
         "Confirm", MessageIcon::kWarning, MessageButtons::kOkCancel});
    if (reply != MessageReply::kOk) return;
    // Removes by combo position. This relies on PopulateAwayMessages having filled the combo in
    // the store's order.
    services_.presets.RemoveAt(index);
    PopulateAwayMessages();
    // After a deletion, the last remaining preset is chosen and shown.
    ChooseLast();
}

}  // namespace ostrel
