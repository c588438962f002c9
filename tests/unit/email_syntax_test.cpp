/*
 * Runs IsValidEmail over a table of addresses, each paired with the verdict expected. The table
 * covers quoted and escaped local parts, 8-bit letters, dot placement and domain label rules.
 */
#include "core/workstation/messages/email_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel {
namespace {

// An address and whether IsValidEmail should accept it.
struct EmailCase {
    std::string text;
    bool valid;
};

// Parameterised so each address runs and reports as its own test.
class IsValidEmailTest : public testing::TestWithParam<EmailCase> {};

TEST_P(IsValidEmailTest, ReadsTheAddress) {
    EXPECT_EQ(IsValidEmail(GetParam().text), GetParam().valid) << GetParam().text;
}

// Domains need at least two labels. Each label starts with a letter and neither starts nor ends
// with a hyphen, though inner double hyphens pass. Local parts may mix quoted strings and atoms
// only when a dot joins them. Dots may not lead, trail or repeat. A bare CR is refused inside
// quotes but accepted when escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsValidEmailTest,
    testing::Values(
        EmailCase{"ann@example.org", true}, EmailCase{"ann.lee@mail.example.org", true},
        EmailCase{"a-b_c+d!#$%&'*=?^`{|}~@x.y", true}, EmailCase{"ann@a1.b2-c3", true},
        EmailCase{"ann@a--b.org", true}, EmailCase{"\"ann lee\"@example.org", true},
        EmailCase{"\"a\\\"b\"@example.org", true},
        EmailCase{"\"a\\\rb\"@example.org", true},  // an escaped CR is a quoted character
        EmailCase{"\"ann\".lee@example.org", true}, EmailCase{"ann.\"lee\"@example.org", true},
        EmailCase{"\xe9t\xe9@example.org", true},  // 8-bit ANSI letters are atom characters
        // what the address lacks
        EmailCase{"", false}, EmailCase{"ann", false}, EmailCase{"ann@", false},
        EmailCase{"@example.org", false}, EmailCase{"ann@localhost", false},  // one label
        EmailCase{"ann@example.", false}, EmailCase{"ann@example.org.", false},
        // domain labels
        EmailCase{"ann@-example.org", false}, EmailCase{"ann@1example.org", false},
        EmailCase{"ann@example.9org", false}, EmailCase{"ann@example-.org", false},
        EmailCase{"ann@example..org", false}, EmailCase{"ann@exa_mple.org", false},
        EmailCase{"ann@example.org-", false}, EmailCase{"ann@b@example.org", false},
        // local part
        EmailCase{"ann..lee@example.org", false}, EmailCase{".ann@example.org", false},
        EmailCase{"ann.@example.org", false}, EmailCase{"ann lee@example.org", false},
        EmailCase{"ann\x7f@example.org", false}, EmailCase{"a(b)@example.org", false},
        EmailCase{"\"ann\"lee@example.org", false},
        EmailCase{"\"an\rn\"@example.org", false},  // CR inside quotes
        EmailCase{"\"ann@example.org", false},      // quote never closed
        EmailCase{"ann@exam ple.org", false}));

}  // namespace
}  // namespace ostrel
