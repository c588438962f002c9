/*
 * Builds the ScreenSavers options page: two mapped check boxes with the idle-seconds spin box, a
 * label with the chosen default, the catalog's list and a row of buttons. The list is filled from
 * the catalog into entries_, whose indexes match the list's rows, so Selected maps the current row
 * back to an entry. Remove, Configure and Preview hand that entry to the catalog link and are
 * enabled only while a row is selected and a catalog exists. Add and Edit always stay disabled.
 */
#include "gui/workstation/options/savers_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/common/form_helpers.h"
#include "gui/workstation/options/options_pages.h"

namespace ostrel {

SaversPage::SaversPage(MappedControls& mapped, SaverCatalogLink* catalog) : catalog_(catalog) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QCheckBox* onIdle = mapped.Check("chkRunSaverOnIdle");
    onIdle->setText(PlainCaption(onIdle->text().toStdString()));
    auto* idle = new QHBoxLayout;
    idle->addWidget(onIdle);
    idle->addWidget(new QLabel("after"));
    idle->addWidget(mapped.Number("spinSaverIdle"));
    idle->addWidget(new QLabel("seconds of idle activity"));
    idle->addStretch();
    layout->addLayout(idle);
    QCheckBox* onStart = mapped.Check("chkRunSaverOnStartup");
    onStart->setText(PlainCaption(onStart->text().toStdString()));
    layout->addWidget(onStart);
    auto* current = new QHBoxLayout;
    chosen_ = new QLabel;
    chosen_->setObjectName("lblDefaultSaver");
    current->addWidget(new QLabel("Default ScreenSaver to use:"));
    current->addWidget(chosen_, 1);
    layout->addLayout(current);
    list_ = new QListWidget;
    list_->setObjectName("sslv");
    layout->addWidget(list_);

    auto* buttons = new QHBoxLayout;
    // The lambda holds `buttons` by reference, which is fine because it is only called inside this
    // constructor.
    const auto addButton = [&buttons](const char* caption) {
        auto* button = new QPushButton(PlainCaption(caption));
        buttons->addWidget(button);
        return button;
    };
    QPushButton* add = addButton("&Add");
    QPushButton* edit = addButton("&Edit");
    QPushButton* remove = addButton("&Remove");
    remove->setToolTip("Removes this screensaver from the screensaver menu");
    QPushButton* configure = addButton("&Configure");
    QPushButton* preview = addButton("&Preview");
    QPushButton* rescan = addButton("Re-&Scan for ScreenSavers");
    buttons->addStretch();
    layout->addLayout(buttons);
    // Add and Edit get no handler and stay disabled whether or not a catalog exists.
    add->setEnabled(false);
    edit->setEnabled(false);
    // The buttons that need a selected entry, switched on and off together by SelectionChanged.
    rowButtons_ = {remove, configure, preview};
    // Without a catalog no handler is connected, so the row buttons stay disabled as well, because
    // SelectionChanged also checks catalog_.
    if (catalog_ == nullptr) {
        rescan->setEnabled(false);
        layout->addWidget(NotAvailableNote("The screen-saver catalog"));
    } else {
        connect(remove, &QPushButton::clicked, this, [this] {
            if (const auto entry = Selected()) {
                catalog_->Remove(*entry);
                // Refilling after the removal keeps the list's rows and entries_ in step; clearing
                // the list drops the selection, so the row buttons are disabled again.
                PopulateScreenSavers();
            }
        });
        connect(configure, &QPushButton::clicked, this, [this] {
            if (const auto entry = Selected()) catalog_->Configure(*entry);
        });
        connect(preview, &QPushButton::clicked, this, [this] {
            if (const auto entry = Selected()) catalog_->Preview(*entry);
        });
        connect(rescan, &QPushButton::clicked, this, [this] { catalog_->Rescan(); });
    }
    // Connected only after rowButtons_ is filled, since SelectionChanged walks it.
    connect(list_, &QListWidget::itemSelectionChanged, this, &SaversPage::SelectionChanged);
    // The first fill also runs SelectionChanged, which gives the row buttons their starting state.
    PopulateScreenSavers();
}

void SaversPage::PopulateScreenSavers() {
    list_->clear();
    // entries_ is replaced whole, so row i of the list is always entries_[i]; with no catalog both
    // are empty.
    entries_ = catalog_ != nullptr ? catalog_->Entries() : std::vector<SaverEntry>{};
    for (const SaverEntry& entry : entries_) list_->addItem(QString::fromStdString(entry.name));
    SelectionChanged();
}

void SaversPage::SelectSaver(const std::string& path) {
    // The loop does not stop at a match, so if two entries share the path, the later one ends up
    // current: matches at rows 1 and 3 leave row 3 selected.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].path == path) {
            list_->setCurrentRow(static_cast<int>(i));
            list_->scrollToItem(list_->item(static_cast<int>(i)));
        }
    }
}

std::optional<SaverEntry> SaversPage::Selected() const {
    const int row = list_->currentRow();
    // A current row alone is not enough, since the item must also be selected; a row that stays
    // current after its selection is cleared gives nothing.
    if (row < 0 || row >= static_cast<int>(entries_.size()) || !list_->item(row)->isSelected()) {
        return std::nullopt;
    }
    return entries_[static_cast<std::size_t>(row)];
}

std::optional<std::string> SaversPage::SelectedSaver() const {
    const auto entry = Selected();
    if (!entry) return std::nullopt;
    return entry->path;
}

void SaversPage::SelectionChanged() {
    const auto entry = Selected();
    for (QPushButton* button : rowButtons_) button->setEnabled(entry && catalog_ != nullptr);
    // When the selection is cleared the label keeps the last chosen name, because it is only
    // written when an entry is selected.
    if (entry) chosen_->setText(QString::fromStdString(entry->name));
}

}  // namespace ostrel
