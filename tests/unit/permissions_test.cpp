/*
 * Tests the mapping between permission levels and their names in both directions. PermissionName
 * gives fixed texts for the three levels and the two result codes, and gives back the caller's
 * fallback text for any other number. PermissionFromName accepts only the exact level names, and
 * anything else falls to kPermissionNone.
 */
#include "core/common/permissions.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(PermissionName, NamesLevelsAndResultsElseKeepsTheCallersText) {
    struct Case {
        int level;
        const char* name;
    };
    // 3 and -3 have no name, so both return the fallback text passed in, "Account Disabled".
    const Case cases[] = {
        {kPermissionNone, "None"},
        {kPermissionUnlock, "Unlock"},
        {kPermissionAdmin, "Admin"},
        {kBadPassword, "[bad password]"},
        {kUserNotFound, "[user not found]"},
        {3, "Account Disabled"},
        {-3, "Account Disabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PermissionName(c.level, "Account Disabled"), c.name);
    }
}

TEST(PermissionFromName, OnlyExactLevelNamesGrantAnything) {
    struct Case {
        const char* name;
        int level;
    };
    // Letter case, surrounding spaces, a digit and a result-code text all give kPermissionNone, so
    // a near-miss name never grants a level.
    const Case cases[] = {
        {"Unlock", kPermissionUnlock}, {"Admin", kPermissionAdmin},
        {"None", kPermissionNone},     {"admin", kPermissionNone},
        {"ADMIN", kPermissionNone},    {" Admin", kPermissionNone},
        {"Admin ", kPermissionNone},   {"", kPermissionNone},
        {"2", kPermissionNone},        {"[bad password]", kPermissionNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PermissionFromName(c.name), c.level);
    }
}

TEST(PermissionFromName, ReadsBackEveryLevelName) {
    for (int level : {kPermissionNone, kPermissionUnlock, kPermissionAdmin}) {
        // An empty fallback is enough here because every level has its own name, so the round trip
        // never reaches the fallback.
        EXPECT_EQ(PermissionFromName(PermissionName(level, "")), level);
    }
}

}  // namespace
}  // namespace ostrel
