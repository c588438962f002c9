#pragma once

#include <QColor>
#include <QFont>
#include <functional>
#include <optional>
#include <string>

#include "core/common/event_log.h"
#include "core/common/settings_store.h"
#include "core/common/user_list.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"
#include "core/workstation/messages/away_presets.h"

class QWidget;

namespace ostrel {

class SaverCatalogLink;

// An account as the account editor hands it back: the name, the password as typed
// (kUnchangedPassword when left alone) and the level.
struct EditedAccount {
    std::string name;
    std::string password;
    int level = 0;
};

// The questions the options dialog asks besides message boxes; each has a Qt form by default,
// and tests answer them in place of a person.
struct OptionsQuestions {
    // An input box: the text typed, nothing on Cancel.
    std::function<std::optional<std::string>(const std::string& caption, const std::string& prompt,
                                             const std::string& text)>
        askText;
    std::function<std::optional<QColor>(const QColor& current)> chooseColour;
    // The account editor: for a new account when `row` is empty, else for that row.
    std::function<std::optional<EditedAccount>(const std::optional<UserListRow>& row)> editAccount;
    // The change-password dialog.
    std::function<void()> changePassword;
};

// What the dialog does to the running lock form and the desktop; each is optional.
struct OptionsLinks {
    // The lock form exists: preview the layout of that path and mode on it.
    std::function<void(const std::string& path, int layoutMode)> previewLayout;
    // The lock form exists: its console takes the font at once.
    std::function<void(const QFont& font)> previewConsoleFont;
    // Writes the start-up entries for StartupMode; false when they could not be written.
    std::function<bool()> writeStartupEntries;
    // The "Help" link: opens the options dialog's help page.
    std::function<void()> openHelp;
    // Opens a layout file in a text editor, without waiting.
    std::function<void(const std::string& path)> editLayoutFile;
    // The screen-saver catalog's buttons; nullptr until the catalog exists.
    SaverCatalogLink* savers = nullptr;
    // Fills the deployment folder from the live settings, each progress line handed on. Not
    // given: the "Make Deploy Folder" button says the tool is not available.
    std::function<void(bool currentLayoutOnly,
                       const std::function<void(const std::string& line)>& progress)>
        makeDeployFolder;
    // Opens the export dialog over the options dialog. Not given: its buttons say the export is
    // not available.
    std::function<void(QWidget* parent)> openExport;
};

// What the options dialog works on.
struct OptionsServices {
    EventLog& log;
    OstrelSettingsStore& settings;
    UserList& users;
    AwayPresets& presets;
    Dialogs& dialogs;
    FileSystem& files;
    const FolderListing& folders;
    std::string programFolder;  // ends with "/"
    std::string computerAddress;
    std::string hostName;
    OptionsQuestions questions;
    OptionsLinks links;
};

}  // namespace ostrel
