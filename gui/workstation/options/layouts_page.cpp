/*
 * Builds the layouts page: a mode choice between normal and HTML, a list of the layout files found
 * for that mode, and buttons acting on the selected file. SearchLayouts refills the list from the
 * program folder for the current mode and reselects the row matching the stored LayoutFile.
 * SelectedPath builds the selected file's full path, and each button action starts from it,
 * returning early when no row is selected. Choosing a layout writes its path into the live
 * settings at once. Editing and preview go through optional callbacks in services_.links, and file
 * errors are logged and shown by Refused.
 */
#include "gui/workstation/options/layouts_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common/ostrel_settings.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

LayoutsPage::LayoutsPage(const OptionsServices& services) : services_(services) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    normal_ = new QRadioButton("Normal");
    normal_->setObjectName("radLayoutNormal");
    html_ = new QRadioButton("HTML");
    html_->setObjectName("radLayoutHTML");
    auto* modes = new QHBoxLayout;
    modes->addWidget(new QLabel("Layout mode:"));
    modes->addWidget(normal_);
    modes->addWidget(html_);
    modes->addStretch();
    layout->addLayout(modes);
    list_ = new QTreeWidget;
    list_->setObjectName("lvLayouts");
    list_->setHeaderLabels({"Title", "Filename"});
    list_->setRootIsDecorated(false);
    list_->header()->resizeSection(0, 260);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    // Pairs each caption with its handler so that one loop makes and connects the buttons.
    const std::pair<const char*, void (LayoutsPage::*)()> actions[] = {
        {"&Set As Layout", &LayoutsPage::SetAsLayout},
        {"&Edit Now", &LayoutsPage::EditNow},
        {"&Copy to New", &LayoutsPage::CopyToNew},
        {"&Delete", &LayoutsPage::DeleteLayout}};
    for (const auto& [caption, action] : actions) {
        auto* button = new QPushButton(PlainCaption(caption));
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* note = new QLabel(
        "If this layout is designed for multi-user access, be sure to enable that option under "
        "Security.");
    note->setWordWrap(true);
    layout->addWidget(note);
    // clicked fires only on the user's choice; ShowMode sets the button by code and searches
    // itself.
    connect(normal_, &QRadioButton::clicked, this, &LayoutsPage::SearchLayouts);
    connect(html_, &QRadioButton::clicked, this, &LayoutsPage::SearchLayouts);
    connect(list_, &QTreeWidget::itemClicked, this, &LayoutsPage::RowClicked);
}

void LayoutsPage::ShowMode(int layoutMode) {
    services_.log.DebugLog("OP.settingsToControls.LayoutMode");
    (layoutMode == kLayoutModeSlf ? normal_ : html_)->setChecked(true);
    services_.log.DebugLog("OP.SelectLayoutFile");
    SearchLayouts();
    services_.log.DebugLog("OP.settingsToControls.SelectLayoutFile end");
}

int LayoutsPage::Mode() const {
    return normal_->isChecked() ? kLayoutModeSlf : kLayoutModeHtml;
}

void LayoutsPage::SearchLayouts() {
    list_->clear();
    // The busy cursor is restored after filling; no return comes between the two calls.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The ostrel:: prefix calls the free function instead of this member of the same name.
    rows_ =
        ostrel::SearchLayouts(services_.programFolder, Mode(), services_.files, services_.folders);
    const QIcon icon = style()->standardIcon(Mode() == kLayoutModeSlf ? QStyle::SP_FileIcon
                                                                      : QStyle::SP_DriveNetIcon);
    for (const LayoutListRow& row : rows_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdString(row.title));
        item->setText(1, QString::fromStdString(row.fileName));
        item->setIcon(0, icon);
    }
    QApplication::restoreOverrideCursor();
    // -1 means no row matches the stored file, and no row is made current.
    const int selected = LayoutRowToSelect(rows_, services_.programFolder, Mode(),
                                           services_.settings.Get()->LayoutFile);
    if (selected >= 0) list_->setCurrentItem(list_->topLevelItem(selected));
}

std::string LayoutsPage::SelectedPath() const {
    const QTreeWidgetItem* item = list_->currentItem();
    // A current item can exist without being selected, so both are checked.
    if (item == nullptr || !item->isSelected()) return {};
    // The three parts are joined as they are, with nothing inserted between them.
    return services_.programFolder + LayoutFolderOf(Mode()) + item->text(1).toStdString();
}

void LayoutsPage::SetAsLayout() {
    const std::string path = SelectedPath();
    if (path.empty()) return;
    // The choice goes into the live settings at once, not when the dialog closes.
    services_.settings.Modify([&path](TOstrelSettings& s) { s.LayoutFile = path; });
    services_.log.ConsoleLog("User chose " + path + " layout.");
}

// A click both sets the layout and, when a preview callback is set, previews it.
void LayoutsPage::RowClicked() {
    SetAsLayout();
    const std::string path = SelectedPath();
    if (!path.empty() && services_.links.previewLayout) {
        services_.links.previewLayout(path, Mode());
    }
}

void LayoutsPage::EditNow() {
    const std::string path = SelectedPath();
    if (!path.empty() && services_.links.editLayoutFile) services_.links.editLayoutFile(path);
}

void LayoutsPage::CopyToNew() {
    const QTreeWidgetItem* item = list_->currentItem();
    if (SelectedPath().empty() || item == nullptr) return;
    const std::optional<std::string> name = services_.questions.askText(
        "Copy Selected Layout", "Enter filename of new Layout", item->text(1).toStdString());
    // Cancel, an empty name or a name containing '/' stops the copy, so the target stays in the
    // mode's layout folder.
    if (!name || name->empty() || name->find('/') != std::string::npos) return;
    const std::string target = services_.programFolder + LayoutFolderOf(Mode()) + *name;
    const std::optional<std::string> content = services_.files.ReadFile(SelectedPath());
    if (!content) {
        Refused("The layout " + SelectedPath() + " cannot be read.");
    } else if (!services_.files.CreateNewFile(target, *content)) {
        Refused(services_.files.FileExists(target) ? "The layout " + target + " exists already."
                                                   : "The layout " + target + " cannot be written.");
    }
    // The list is refilled after every attempt, including failed ones.
    SearchLayouts();
}

void LayoutsPage::Refused(const std::string& text) {
    services_.log.ConsoleLog(text);
    services_.dialogs.ShowMessageBox({text, "Ostrel", MessageIcon::kError});
}

void LayoutsPage::DeleteLayout() {
    const std::string path = SelectedPath();
    if (path.empty()) return;
    // The "\r" splits the question from the path in the message text.
    const MessageReply reply = services_.dialogs.ShowMessageBox(
        {"Do you really want to delete layout file: \r" + path, "Confirm Delete",
         MessageIcon::kWarning, MessageButtons::kOkCancel});
    if (reply != MessageReply::kOk) return;
    // A failed delete is reported, and the list is refilled either way.
    if (!services_.files.DeleteFile(path)) Refused("The layout " + path + " cannot be deleted.");
    SearchLayouts();
}

}  // namespace ostrel
