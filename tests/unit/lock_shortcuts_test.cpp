/*
 * Checks two lock-screen key mappings. ShortcutOf turns a key press into a hidden menu item.
 * RoutePageKey decides whether a key typed into the page goes to the form, goes to the page or is
 * swallowed. Both tests are table-driven, and each row carries a name so a failing expectation
 * says which row failed.
 */
#include "core/workstation/lock/lock_shortcuts.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Assumes F1 to F12 have consecutive key codes: F(1) is kKeyF1 and F(12) is kKeyF1 + 11.
constexpr int F(int number) {
    return kKeyF1 + number - 1;
}

struct ShortcutCase {
    const char* name;
    // Rows give the key code, then the Alt, Ctrl and Shift flags, as the case names show; flags
    // left out take the type's defaults.
    KeyDownState key;
    LockShortcut expected;
};

TEST(LockShortcuts, MapsKeysToHiddenMenuItems) {
    const ShortcutCase cases[] = {
        {"f1_help", {F(1)}, LockShortcut::kHelp},
        {"f2_options", {F(2)}, LockShortcut::kOptions},
        {"f3_deploy", {F(3)}, LockShortcut::kDeployOptions},
        {"f4_unbound", {F(4)}, LockShortcut::kNone},
        {"f5_refresh", {F(5)}, LockShortcut::kRefresh},
        {"f6_modify_layout", {F(6)}, LockShortcut::kModifyLayout},
        {"f7_unbound", {F(7)}, LockShortcut::kNone},
        {"f8_unbound", {F(8)}, LockShortcut::kNone},
        {"f9_title", {F(9)}, LockShortcut::kLayoutTitle},
        {"f10_map", {F(10)}, LockShortcut::kChangeMap},
        {"f11_monitor_off", {F(11)}, LockShortcut::kMonitorOff},
        {"f12_standby", {F(12)}, LockShortcut::kStandby},
        {"ctrl_g_go_to_url", {kKeyLetterG, false, true}, LockShortcut::kGoToUrl},
        {"ctrl_a_away_message", {kKeyLetterA, false, true}, LockShortcut::kChangeAwayMessage},
        {"ctrl_b_show_url", {kKeyLetterB, false, true}, LockShortcut::kShowUrl},
        // Letters are typed into the credentials unless Ctrl alone is held.
        {"plain_g_typed", {kKeyLetterG}, LockShortcut::kNone},
        {"ctrl_shift_g", {kKeyLetterG, false, true, true}, LockShortcut::kNone},
        {"ctrl_alt_a", {kKeyLetterA, true, true}, LockShortcut::kNone},
        // A function key with a modifier is another key.
        {"ctrl_f2", {F(2), false, true}, LockShortcut::kNone},
        {"shift_f12", {F(12), false, false, true}, LockShortcut::kNone},
        {"alt_f11", {F(11), true}, LockShortcut::kNone},
        {"unknown_key", {0}, LockShortcut::kNone},
    };
    // Every row fails at this same line, so streaming c.name into the message is what identifies
    // the row.
    for (const ShortcutCase& c : cases) {
        EXPECT_EQ(ShortcutOf(c.key), c.expected) << c.name;
    }
}

// Modifiers change the route key by key. F2 alone is swallowed while Shift+F2 reaches the page,
// and Ctrl+F2 is swallowed while Ctrl+F3 reaches the page.
TEST(LockShortcuts, RoutesKeysTypedIntoThePage) {
    const struct {
        const char* name;
        KeyDownState key;
        PageKeyRoute expected;
    } cases[] = {
        {"f2_is_the_empty_layouts_command", {F(2)}, PageKeyRoute::kSwallowed},
        {"f5_refresh_for_the_form", {F(5)}, PageKeyRoute::kForm},
        {"f9_for_the_form", {F(9)}, PageKeyRoute::kForm},
        {"f11_for_the_form", {F(11)}, PageKeyRoute::kForm},
        {"ctrl_a_away_message", {kKeyLetterA, false, true}, PageKeyRoute::kForm},
        {"ctrl_p_print_swallowed", {0x50, false, true}, PageKeyRoute::kSwallowed},
        {"ctrl_f2_swallowed", {F(2), false, true}, PageKeyRoute::kSwallowed},
        {"ctrl_f3_to_page", {F(3), false, true}, PageKeyRoute::kPage},
        {"typed_letter_to_page", {kKeyLetterG}, PageKeyRoute::kPage},
        {"shift_f2_to_page", {F(2), false, false, true}, PageKeyRoute::kPage},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoutePageKey(c.key), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace ostrel
