/*
 * Builds the options dialog from the page table, wiring each page's widgets to MappedControls, the
 * page objects and the services, and runs the fill, check and save cycle. Construction makes the
 * page objects first, then one tree item and one stacked page per table entry in the same order,
 * so a tree row's index is its page's index. SettingsToControls must run before exec. OK goes
 * through TakeControls, which writes the controls into the live settings and saves the user list,
 * and then through SaveAndAccept, which stores the settings and start-up entries.
 */
#include "gui/workstation/options/options_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/common/user_list.h"
#include "core/workstation/messages/email_syntax.h"
#include "core/workstation/process/tray_hot_key.h"
#include "gui/common/change_password_form.h"
#include "gui/common/edit_user_form.h"
#include "gui/common/form_helpers.h"
#include "gui/workstation/options/accounts_page.h"
#include "gui/workstation/options/away_page.h"
#include "gui/workstation/options/bar_page.h"
#include "gui/workstation/options/layouts_page.h"
#include "gui/workstation/options/options_pages.h"
#include "gui/workstation/options/savers_page.h"

namespace ostrel {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr const char* kNoAdminAccount =
    "In order to use multi-user mode, you must have at least 1 Admin account.\r\n\r\nPlease add "
    "one user account by clicking the Add User button.";

// The questions a person answers, where the caller gave none.
OptionsQuestions WithQtQuestions(OptionsQuestions questions, OptionsServices& services,
                                 QWidget* parent) {
    // Each question keeps the caller's function when one was given; only the empty ones are
    // replaced by Qt dialogs parented to the dialog.
    if (!questions.askText) {
        questions.askText = [parent](const std::string& caption, const std::string& prompt,
                                     const std::string& text) -> std::optional<std::string> {
            bool ok = false;
            const QString typed = QInputDialog::getText(
                parent, QString::fromStdString(caption), QString::fromStdString(prompt),
                QLineEdit::Normal, QString::fromStdString(text), &ok);
            // Cancelling the input box gives no answer, while an accepted empty text gives an
            // empty string.
            if (!ok) return std::nullopt;
            return typed.toStdString();
        };
    }
    if (!questions.chooseColour) {
        questions.chooseColour = [parent](const QColor& current) -> std::optional<QColor> {
            const QColor chosen = QColorDialog::getColor(current, parent);
            // QColorDialog returns an invalid colour on cancel, which becomes no answer.
            if (!chosen.isValid()) return std::nullopt;
            return chosen;
        };
    }
    if (!questions.editAccount) {
        // Captures the services by reference; the constructor passes its own services_, so the
        // reference lives as long as the dialog. An absent row opens the form for adding, and a
        // present one opens it for editing that user's name and level.
        questions.editAccount =
            [&services](const std::optional<UserListRow>& row) -> std::optional<EditedAccount> {
            EditUserForm form(services.dialogs);
            if (row) {
                form.OpenForEdit(row->name, row->levelName);
            } else {
                form.OpenForAdd();
            }
            if (form.exec() != QDialog::Accepted) return std::nullopt;
            return EditedAccount{form.UserName(), form.Password(), form.Level()};
        };
    }
    if (!questions.changePassword) {
        // The form's result is ignored, so nothing comes back to the dialog from it.
        questions.changePassword = [&services] {
            ChangePasswordForm form(services.settings, services.dialogs);
            form.exec();
        };
    }
    return questions;
}

}  // namespace

OptionsDialog::OptionsDialog(OptionsServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName("frmOptions");
    setWindowTitle("Options");
    // Done before any page is built, since the pages get services_ and the lambdas below call
    // these questions.
    services_.questions = WithQtQuestions(std::move(services_.questions), services_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(BuildFrame());

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    tree_ = new QTreeWidget;
    tree_->setObjectName("tv");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setFixedWidth(150);
    book_ = new QStackedWidget;
    book_->setObjectName("nb");
    body->addWidget(tree_);
    body->addWidget(book_, 1);
    layout->addLayout(body, 1);

    // These capture this and reach services_ and the pages when clicked, not when built.
    const auto changePassword = [this] { services_.questions.changePassword(); };
    const auto manageAccounts = [this] { ShowPage("Accounts"); };
    std::function<void()> openExport;
    // openExport stays empty without an export link, and the export buttons turn that into a
    // disabled button with a note.
    if (services_.links.openExport) openExport = [this] { services_.links.openExport(this); };
    // The page objects are made before the loop because their entries wrap them, and the
    // connections and the fill code below reach them through these members.
    accounts_ = new AccountsPage(mapped_, services_);
    layouts_ = new LayoutsPage(services_);
    away_ = new AwayPage(mapped_, services_);
    savers_ = new SaversPage(mapped_, services_.links.savers);
    bar_ = new BarPage(mapped_, services_);
    for (const OptionPage& page : OptionPages()) {
        const std::string entry = page.entry;
        QWidget* content = nullptr;
        // Entries are matched by their text; any entry not named here gets the deployment page,
        // which is also what fills deployment_.
        if (entry == "General") {
            content = GeneralPage(mapped_, &updates_, &hotKeyLabel_);
        } else if (entry == "Security") {
            content = SecurityPage(mapped_, &unlockPages_, changePassword, manageAccounts,
                                   openExport);
        } else if (entry == "Accounts") {
            content = WrapPage(page, accounts_);
        } else if (entry == "Layouts") {
            content = WrapPage(page, layouts_);
        } else if (entry == "Network") {
            content = NetworkPage(mapped_, QString::fromStdString(services_.computerAddress));
        } else if (entry == "Away Message") {
            content = WrapPage(page, away_);
        } else if (entry == "ScreenSavers") {
            content = WrapPage(page, savers_);
        } else if (entry == "Logging") {
            content = LoggingPage(mapped_);
        } else if (entry == "Notes") {
            content = NotesPage(mapped_);
        } else if (entry == "OstrelBar") {
            content = WrapPage(page, bar_);
        } else if (entry == "Remote Notify") {
            content = RemoteNotifyPage();
        } else if (entry == "Advanced") {
            content = AdvancedPage(mapped_);
        } else {
            content =
                DeploymentPage(deployment_, bool(services_.links.makeDeployFolder), openExport);
        }
        AddPage(page, content);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch();
    auto* ok = new QPushButton("OK");
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("btnCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The stacked page follows the tree row by index, which holds because AddPage adds both in one
    // order. Each time the row is entered, Accounts reloads the user list and Away Message selects
    // its first item.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item == nullptr) return;
        book_->setCurrentIndex(tree_->indexOfTopLevelItem(item));
        const QString entry = item->text(0);
        if (entry == "Accounts") accounts_->LoadUserList();
        if (entry == "Away Message") away_->ChooseFirst();
    });
    connect(ok, &QPushButton::clicked, this, &OptionsDialog::OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Make returns the combo box that the Security page already placed. activated fires only on a
    // user's choice, so the multi-user box changes only then. currentIndexChanged also fires when
    // Fill sets the index, so the unlock sub-page follows both.
    connect(mapped_.List("cboUnlockMechanism"), &QComboBox::activated, this,
            &OptionsDialog::UnlockMethodChosen);
    connect(mapped_.List("cboUnlockMechanism"), &QComboBox::currentIndexChanged, unlockPages_,
            &QStackedWidget::setCurrentIndex);
    connect(deployment_.makeFolder, &QPushButton::clicked, this,
            &OptionsDialog::MakeDeployFolderClick);
    // The master address is written to the live settings when editing ends, not on OK, so Cancel
    // keeps it.
    connect(deployment_.masterAddress, &QLineEdit::editingFinished, this, [this] {
        const std::string address = TextOf(deployment_.masterAddress);
        services_.settings.Modify([&address](TOstrelSettings& s) { s.MasterIP = address; });
    });
    QLineEdit* notesAddress = mapped_.Text("edNotesEmail");
    connect(notesAddress, &QLineEdit::editingFinished, this, [this, notesAddress] {
        // The box takes the focus from the field, which finishes its editing once more.
        if (checkingAddress_) return;
        const std::string address = TextOf(notesAddress);
        // An empty address is accepted; only a non-empty invalid one brings the warning and takes
        // the focus back to the field.
        if (address.empty() || IsValidEmail(address)) return;
        checkingAddress_ = true;
        services_.dialogs.ShowMessageBox(
            {"Please enter a valid email address", "Ostrel", MessageIcon::kWarning});
        checkingAddress_ = false;
        notesAddress->setFocus();
    });
    // Selecting the first entry fires currentItemChanged, which shows its page.
    ShowPage(kFirstOptionPage);
    resize(kWidth, kHeight);
}

OptionsDialog::~OptionsDialog() {
    // The widgets go after this part of the dialog, and a line edit losing the focus as they go
    // finishes its editing: its handlers here must not hear of that.
    for (const QLineEdit* box : findChildren<QLineEdit*>()) box->disconnect(this);
}

QWidget* OptionsDialog::BuildFrame() {
    auto* strip = new QWidget;
    strip->setObjectName("pnlTitle");
    strip->setAutoFillBackground(true);
    QPalette dark = strip->palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    strip->setPalette(dark);
    auto* layout = new QHBoxLayout(strip);
    auto* title = new QLabel("Ostrel Options");
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    title->setStyleSheet("color: #ffffc0;");
    layout->addWidget(title);
    layout->addStretch();
    auto* names = new QVBoxLayout;
    // Two grey lines, the computer's address above its host name, right-aligned beside the title.
    for (const std::string& text : {services_.computerAddress, services_.hostName}) {
        auto* label = new QLabel(QString::fromStdString(text));
        label->setStyleSheet("color: gray;");
        label->setAlignment(Qt::AlignRight);
        names->addWidget(label);
    }
    layout->addLayout(names);
    auto* help = new QLabel("<a href=\"#\" style=\"color: #c0c0ff;\">Help</a>");
    help->setObjectName("lblHelp");
    connect(help, &QLabel::linkActivated, this, [this] {
        // Without a help link, clicking the label does nothing.
        if (services_.links.openHelp) services_.links.openHelp();
    });
    layout->addWidget(help);
    return strip;
}

QWidget* OptionsDialog::WrapPage(const OptionPage& page, QWidget* content) {
    auto* layout = new QVBoxLayout;
    layout->addWidget(content);
    // Page objects get the table heading above them, the same as pages built with HeadedPage.
    return HeadedPage(page.heading, layout);
}

void OptionsDialog::AddPage(const OptionPage& page, QWidget* content) {
    // Adding the tree item and the stacked widget together keeps their indices equal, which the
    // row-change handler relies on.
    tree_->addTopLevelItem(new QTreeWidgetItem({QString(page.entry)}));
    book_->addWidget(content);
}

void OptionsDialog::ShowPage(const QString& entry) {
    // There is no break, so if two entries share the text, the last one ends up current; an
    // unknown text changes nothing.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        if (tree_->topLevelItem(i)->text(0) == entry) {
            tree_->setCurrentItem(tree_->topLevelItem(i));
        }
    }
}

QString OptionsDialog::CurrentPage() const {
    const QTreeWidgetItem* item = tree_->currentItem();
    // Empty when no row is current.
    return item != nullptr ? item->text(0) : QString();
}

void OptionsDialog::SettingsToControls() {
    services_.log.DebugLog("OP.settingsToControls");
    const auto settings = services_.settings.Get();
    // Fill comes first, and the page objects and enabled states are set after it. The enabled
    // states are set directly because setChecked emits toggled only on a change. A box that
    // already matched the setting would otherwise leave its dependent fields in their default
    // state.
    mapped_.Fill(*settings);
    updates_->setCurrentIndex(UpdateChoiceOf(settings->CheckForUpdates, settings->WantsBetas));
    hotKeyLabel_->setText(QString::fromStdString(HotKeyText(*settings)));
    // Clamped to the pages there are: with four sub-pages, an unlockMode of 7 shows the last one
    // and -1 the first.
    unlockPages_->setCurrentIndex(std::clamp(settings->unlockMode, 0, unlockPages_->count() - 1));
    layouts_->ShowMode(settings->LayoutMode);
    accounts_->ApplyMultiUser();
    mapped_.Lines("memAllowedRemoteIPs")->setEnabled(settings->allowRemoteUnlocking);
    // The label is found by the object name that NetworkPage gave it.
    findChild<QLabel*>("lblAllowOwnNetwork")->setEnabled(settings->allowRemoteUnlocking);
    mapped_.Text("edNotesEmail")->setEnabled(settings->emailNotes);
    bar_->Fill(*settings);
    savers_->SelectSaver(settings->defaultSaver);
    deployment_.masterAddress->setText(QString::fromStdString(settings->MasterIP));
}

void OptionsDialog::ControlsToSettings(TOstrelSettings& settings) const {
    services_.log.DebugLog("OP.ControlsToSettings");
    mapped_.Take(settings);
    settings.LayoutMode = layouts_->Mode();
    ApplyUpdateChoice(updates_->currentIndex(), settings);
    // The default saver is left as it was when no saver is selected.
    if (const auto saver = savers_->SelectedSaver()) settings.defaultSaver = *saver;
    bar_->Take(settings);
}

void OptionsDialog::OkClick() {
    if (TakeControls()) SaveAndAccept();
}

bool OptionsDialog::TakeControls() {
    // The controls reach the live settings before the administrator check, so a refused OK still
    // leaves them changed in memory, only unsaved.
    services_.settings.Modify([this](TOstrelSettings& s) { ControlsToSettings(s); });
    const std::vector<UserListRow> rows = accounts_->Rows();
    // A failed user list write is reported but does not stop OK.
    if (!services_.users.SaveUserList(rows)) {
        services_.log.WriteLog("The user list could not be written");
        services_.dialogs.ShowMessageBox(
            {"The user list could not be written.", "Ostrel", MessageIcon::kError});
    }
    // Read after the Modify above, so this is the multi-user box's value, checked against the list
    // as it stands in the page.
    if (services_.settings.Get()->multiUser && !HasAdministrator(rows)) {
        services_.dialogs.ShowMessageBox(
            {kNoAdminAccount, "No User Accounts", MessageIcon::kError});
        ShowPage("Accounts");
        accounts_->AddButton()->setFocus();
        return false;
    }
    // Presets are copied in only once the check passes.
    const std::string presets = services_.presets.StoredForm();
    services_.settings.Modify([&presets](TOstrelSettings& s) { s.awayMessages = presets; });
    return true;
}

void OptionsDialog::SaveAndAccept() {
    // Each failure here is reported, but the dialog is still accepted.
    if (!services_.settings.SaveLive()) {
        services_.dialogs.ShowMessageBox(
            {"The settings could not be saved to " + services_.settings.LivePlace() + ".", "Ostrel",
             MessageIcon::kError});
    }
    // An absent start-up writer is skipped without a message.
    if (services_.links.writeStartupEntries && !services_.links.writeStartupEntries()) {
        services_.dialogs.ShowMessageBox(
            {"The start-up entries could not be written.", "Ostrel", MessageIcon::kError});
    }
    accept();
}

void OptionsDialog::MakeDeployFolderClick() {
    // The controls are taken first so the folder is made from the settings on screen; a refused
    // check makes no folder. The button is enabled only when makeDeployFolder is set, and this
    // call relies on that.
    if (!TakeControls()) return;
    QPlainTextEdit* progress = deployment_.progress;
    services_.links.makeDeployFolder(deployment_.currentLayoutOnly->isChecked(),
                                     [progress](const std::string& line) {
                                         progress->appendPlainText(QString::fromStdString(line));
                                         // repaint paints the new line at once, so progress shows
                                         // while the folder is being made within this call.
                                         progress->repaint();
                                     });
    // After the folder is made, the dialog saves and closes as it does on OK.
    SaveAndAccept();
}

void OptionsDialog::UnlockMethodChosen(int method) {
    QCheckBox* multiUser = mapped_.Check("chkMultiUser");
    // The multi-user box takes the value computed from the chosen method and its present state.
    multiUser->setChecked(MultiUserAfterUnlockMethod(method, multiUser->isChecked()));
}

void OptionsDialog::keyPressEvent(QKeyEvent* event) {
    // F1 is logged and not passed on; every other key, Esc included, gets QDialog's handling.
    if (event->key() == Qt::Key_F1) {
        services_.log.ConsoleLog("options HELP");
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RunOptionsDialog(const OptionsServices& services, QWidget* parent) {
    // The services are copied into the dialog, which fills its controls before exec runs the modal
    // loop.
    OptionsDialog dialog(services, parent);
    dialog.SettingsToControls();
    CentreOnScreen(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace ostrel
