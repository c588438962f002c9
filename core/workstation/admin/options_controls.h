#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/settings_keys.h"

namespace ostrel {

// What kind of widget edits a setting in the options dialog.
enum class OptionKind {
    kCheck,   // check box: checked is true
    kNumber,  // spin box within minimum..maximum
    kList,    // drop-down list: the item index is the value
    kText,    // one-line text
    kLines,   // multi-line text: lines stored with CR LF between them
    kHidden   // invisible: carries the stored text through the dialog unchanged
};

// One control of the options dialog and the setting it edits. The dialog builds its mapped
// controls from this table and copies settings in and out through it.
struct OptionControl {
    const char* page;  // the tree entry of the page
    const char* name;  // the control's object name
    OptionKind kind;
    // Check box caption; for a list its items, separated by "\n".
    const char* caption;
    SettingField field;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
    // What the control governs on this desktop when that differs from its caption; empty when
    // the caption says it all.
    const char* hint = "";
};

// The tree entries of the dialog in order, and the heading of each page.
struct OptionPage {
    const char* entry;
    const char* heading;
};
std::span<const OptionPage> OptionPages();
inline constexpr const char* kFirstOptionPage = "Security";

std::span<const OptionControl> OptionControls();
// The control of that object name; nullptr when the table has none.
const OptionControl* FindOptionControl(std::string_view name);
// The key of a settings field in the stores' table; nullptr when it has none.
const SettingKey* FindSettingKey(const SettingField& field);
// The items of a list control.
std::vector<std::string> OptionItems(const OptionControl& control);

// The update list: "Disabled", "Notify me of new releases", "... and beta versions".
inline constexpr const char* kUpdateChoices =
    "Disabled\nNotify me of new releases\nNotify me of new releases and beta versions";
int UpdateChoiceOf(bool checkForUpdates, bool wantsBetas);
void ApplyUpdateChoice(int index, TOstrelSettings& settings);

// Unlock methods by index; choosing one sets the multi-user box or leaves it as it is.
inline constexpr int kUnlockPassword = 0;
inline constexpr int kUnlockUserPassword = 1;
bool MultiUserAfterUnlockMethod(int method, bool multiUser);

}  // namespace ostrel
