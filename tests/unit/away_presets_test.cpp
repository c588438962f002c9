/*
 * Tests AwayPresets, which keeps an ordered list of name and text pairs read from "name=text"
 * lines and writes them back with CRLF after every line. Loading splits each line at its first
 * "=". Lookups and Store match names without letter case and take the first match. Store, Add and
 * Remove edit the list in place, and StoredForm shows the result.
 */
#include "core/workstation/messages/away_presets.h"

#include <gtest/gtest.h>

#include "core/common/ostrel_settings.h"

namespace ostrel {
namespace {

using Names = std::vector<std::string>;

TEST(AwayPresets, DefaultPresetsLoadAndStoreUnchanged) {
    AwayPresets presets;
    presets.Load(kDefaultAwayPresets);
    EXPECT_EQ(presets.Names(), (Names{"Lunch", "Gone for day", "Meeting", "Invisible"}));
    EXPECT_EQ(presets.TextOf("Meeting"), "In a meeting");
    EXPECT_EQ(presets.StoredForm(), kDefaultAwayPresets);
}

TEST(AwayPresets, LinesWithoutNameOrWithSeveralEqualSigns) {
    AwayPresets presets;
    // Lines break at "\n", "\r\n" or a lone "\r", so this gives five lines, the third of them
    // empty. A line with no "=" gets an empty name, and so does "=x".
    presets.Load("a=b=c\nno sign\r\n\r=x\rlast");
    EXPECT_EQ(presets.Names(), (Names{"a", "", "", "", ""}));
    EXPECT_EQ(presets.TextOf("a"), "b=c");
    EXPECT_EQ(presets.TextOf(""), "");  // "no sign": empty name, empty text
    EXPECT_EQ(presets.TextOf("missing"), std::nullopt);
    // Each line is written back as it was read, so "no sign" and "last" keep their form. Every
    // line ends in CRLF, the last one too.
    EXPECT_EQ(presets.StoredForm(), "a=b=c\r\nno sign\r\n\r\n=x\r\nlast\r\n");
    presets.Load("");
    EXPECT_EQ(presets.Count(), 0);
    EXPECT_EQ(presets.StoredForm(), "");
}

TEST(AwayPresets, ATextWithALineBreakComesBackAsTwoEntries) {
    AwayPresets presets;
    // The text is written raw, so its own CRLF splits it on reload into "Away=line one" and a
    // nameless "line two".
    presets.Store("Away", "line one\r\nline two");
    AwayPresets loaded;
    loaded.Load(presets.StoredForm());
    EXPECT_EQ(loaded.Names(), (Names{"Away", ""}));
    EXPECT_EQ(loaded.TextOf("Away"), "line one");
}

TEST(AwayPresets, LookupFindsTheFirstNameIgnoringCase) {
    AwayPresets presets;
    presets.Load("Lunch=first\r\nLUNCH=second\r\n");
    EXPECT_EQ(presets.TextOf("lunch"), "first");
    EXPECT_EQ(presets.TextOf("LUNCH"), "first");
}

TEST(AwayPresets, StoreReplacesAppendsOrRemoves) {
    AwayPresets presets;
    presets.Load(kDefaultAwayPresets);
    // Store matches "Meeting" without case, replaces that entry in place and also takes the new
    // spelling of the name.
    presets.Store("meeting", "In a long meeting");
    EXPECT_EQ(presets.Names(), (Names{"Lunch", "Gone for day", "meeting", "Invisible"}));
    EXPECT_EQ(presets.TextOf("Meeting"), "In a long meeting");

    presets.Store("Lunch", "");  // an emptied text removes the preset...
    EXPECT_EQ(presets.Names(), (Names{"Gone for day", "meeting", "Invisible"}));
    presets.Store("Lunch", "B");  // ...and typing again brings it back at the end
    EXPECT_EQ(presets.Names(), (Names{"Gone for day", "meeting", "Invisible", "Lunch"}));
    // Emptying a name that is not in the list leaves the list as it was.
    presets.Store("Nothing", "");
    EXPECT_EQ(presets.Count(), 4);
}

TEST(AwayPresets, AddKeepsDuplicatesAndRemoveTakesTheFirst) {
    AwayPresets presets;
    presets.Load("A=1\r\nB=2\r\n");
    // Unlike Store, Add appends even though "a" matches the existing "A".
    presets.Add("a", "enter message here");
    EXPECT_EQ(presets.StoredForm(), "A=1\r\nB=2\r\na=enter message here\r\n");
    // Remove takes the first match without case, which is "A=1" and not the appended "a".
    EXPECT_TRUE(presets.Remove("a"));
    EXPECT_EQ(presets.StoredForm(), "B=2\r\na=enter message here\r\n");
    EXPECT_FALSE(presets.Remove("C"));

    // Index 1 is the "a" entry. Afterwards only index 0 is left, so both 1 and -1 are out of
    // range.
    EXPECT_TRUE(presets.RemoveAt(1));
    EXPECT_FALSE(presets.RemoveAt(1));
    EXPECT_FALSE(presets.RemoveAt(-1));
    EXPECT_EQ(presets.StoredForm(), "B=2\r\n");
}

}  // namespace
}  // namespace ostrel
