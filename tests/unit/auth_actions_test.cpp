/*
 * Checks each AuthAction's prompt text, required level and exemption from the check. It does this
 * first with default settings, then with each user switch turned on alone. Each ActionCase row
 * names at most one switch that lowers the level to kPermissionUnlock and at most one that frees
 * the action. Every other switch must leave the row's default untouched. Pointer-to-member Switch
 * values let one loop set any bool field of TOstrelSettings without naming it.
 */
#include "core/common/auth_actions.h"

#include <gtest/gtest.h>

#include "core/common/permissions.h"

namespace ostrel {
namespace {

using Switch = bool TOstrelSettings::*;

// One expected row: text is what ActionText must return, level is the requirement with default
// settings, and a nullptr switch means no switch has that effect.
struct ActionCase {
    AuthAction action;
    const char* text;
    int level;
    // The switch that lowers the level to Unlock, if any.
    Switch lowering;
    // The switch that frees the action from the check, if any.
    Switch freeing;
};

// One switch may serve several rows: UserStandby lowers both Standby and Hibernate, and
// UserSuspendNetwork lowers both suspend and resume.
const ActionCase kActions[] = {
    {AuthAction::kChangeOptions, "change Options", 2, nullptr, nullptr},
    {AuthAction::kViewLogs, "view Logs", 2, &TOstrelSettings::UserViewLogs, nullptr},
    {AuthAction::kExitOstrel, "Exit Ostrel", 2, &TOstrelSettings::UserExitOstrel, nullptr},
    {AuthAction::kStandby, "put system in Standby", 2, &TOstrelSettings::UserStandby, nullptr},
    {AuthAction::kHibernate, "Hibernate system", 2, &TOstrelSettings::UserStandby, nullptr},
    {AuthAction::kSuspendNetwork, "suspend network access", 2, &TOstrelSettings::UserSuspendNetwork,
     nullptr},
    {AuthAction::kResumeNetwork, "resume network access", 2, &TOstrelSettings::UserSuspendNetwork,
     nullptr},
    {AuthAction::kViewHelpFile, "view help file", 2, nullptr, &TOstrelSettings::UserAccessHelp},
    {AuthAction::kChangeConsoleMode, "change console mode", 2, nullptr,
     &TOstrelSettings::UserChangeConsole},
    {AuthAction::kChangeLayouts, "change layouts", 2, nullptr, nullptr},
    {AuthAction::kReadMessages, "read messages", 2, nullptr, nullptr},
    {AuthAction::kUnlockOstrel, "unlock Ostrel", 2, nullptr, nullptr},
    {AuthAction::kUnlockAndExit, "unlock && exit Ostrel", 1, nullptr, nullptr},
    {AuthAction::kEditLayoutCode, "edit layout code", 2, nullptr, nullptr},
    {AuthAction::kChangeAwayMessage, "change away message", 1, nullptr, nullptr},
    {AuthAction::kLaunchBrowser, "launch an external browser window", 2, nullptr, nullptr},
    {AuthAction::kInstallNewVersion, "install new version of Ostrel", 2, nullptr, nullptr},
};

// Every user switch, the four that no action consults included.
const Switch kUserSwitches[] = {
    &TOstrelSettings::UserChangeLayout,   &TOstrelSettings::UserStandby,
    &TOstrelSettings::UserViewMessages,   &TOstrelSettings::UserViewLogs,
    &TOstrelSettings::UserChangePassword, &TOstrelSettings::UserExitOstrel,
    &TOstrelSettings::UserChangeSS,       &TOstrelSettings::UserSuspendNetwork,
    &TOstrelSettings::UserAccessHelp,     &TOstrelSettings::UserChangeConsole,
};

// Default-constructed settings are the baseline, so the expectations rely on every user switch
// being false there.
TEST(AuthActions, EachSwitchActsOnlyOnItsOwnActions) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ActionText(c.action), c.text);
        EXPECT_EQ(RequiredLevel(c.action, TOstrelSettings{}), c.level);
        EXPECT_FALSE(NeedsNoCheck(c.action, TOstrelSettings{}));
        // A fresh settings object per switch means exactly one switch is on per pass, so switch
        // effects never combine. For example, kViewLogs expects kPermissionUnlock with
        // UserViewLogs but still 2 with UserStandby.
        for (const Switch userSwitch : kUserSwitches) {
            TOstrelSettings settings;
            settings.*userSwitch = true;
            EXPECT_EQ(RequiredLevel(c.action, settings),
                      userSwitch == c.lowering ? kPermissionUnlock : c.level);
            // When freeing is nullptr, no real member pointer compares equal to it, so the row
            // must stay checked under every switch.
            EXPECT_EQ(NeedsNoCheck(c.action, settings), userSwitch == c.freeing);
        }
    }
}

}  // namespace
}  // namespace ostrel
