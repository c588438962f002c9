// Which workstations a command's targets come to once discovery, the scan and the resolver have
// answered; and the progress line of a long run.
#include "core/console/target_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/console/progress_line.h"

namespace ostrel {
namespace {

// Builds the status report text that MergeStatusReport reads, carrying only a computer name and an
// internal address.
std::string Report(const std::string& name, const std::string& address) {
    return "<computername>" + name + "</computername><internalip>" + address + "</internalip>";
}

// Keeps only the parsed words, so each case can list its targets as they would be typed.
std::vector<TargetWord> Words(const std::vector<std::string>& texts) {
    return ParseTargets(texts).words;
}

class TargetPlanTest : public testing::Test {
protected:
    // Four discovered workstations, merged in an order that is neither by name nor by address, so
    // any ascending order in the results comes from ChooseTargets and not from the merge.
    TargetPlanTest() {
        found_.MergeStatusReport(Report("LAB-02", "10.1.2.20"));
        found_.MergeStatusReport(Report("lab-01", "10.1.2.10"));
        found_.MergeStatusReport(Report("office", "10.1.9.5"));
        // A name that is not a valid target word still counts as discovered: --all reaches it by
        // address, but the completion list leaves it out.
        found_.MergeStatusReport(Report("bad name!", "10.1.9.6"));
    }
    TComputerList found_;
};

TEST_F(TargetPlanTest, WordsComeToAddressesInTypedOrderEachOnce) {
    using T = ResolvedTarget;
    struct Case {
        const char* name;
        std::vector<std::string> words;
        bool all;
        std::vector<ResolvedTarget> expected;
    };
    // The resolver's answers by name; an empty address means the lookup failed, so "gone" ends up
    // the same as a name that was never looked up.
    const std::map<std::string, std::string> resolved{{"printer", "10.5.5.5"}, {"gone", ""}};
    // Each expected entry holds the word or address shown, the address reached and an error text
    // that is empty on success. In the last case "office" comes first as typed, then every other
    // discovered workstation ascending, with office not repeated.
    const Case cases[] = {
        {"addresses as typed, duplicates once",
         {"10.9.9.9", "10.1.2.10", "10.9.9.9"},
         false,
         {T{"10.9.9.9", "10.9.9.9", ""}, T{"10.1.2.10", "10.1.2.10", ""}}},
        {"a range: its workstations ascending",
         {"10.1.2.0/24"},
         false,
         {T{"10.1.2.10", "10.1.2.10", ""}, T{"10.1.2.20", "10.1.2.20", ""}}},
        {"a range without workstations",
         {"10.1.3.0/30"},
         false,
         {T{"10.1.3.0/30", "", "no workstation answered"}}},
        {"names: discovered (any case), resolved, missing",
         {"lab-02", "printer", "gone", "nowhere"},
         false,
         {T{"10.1.2.20", "10.1.2.20", ""}, T{"10.5.5.5", "10.5.5.5", ""},
          T{"gone", "", "computer not found"}, T{"nowhere", "", "computer not found"}}},
        {"all after the words, ascending",
         {"office"},
         true,
         {T{"10.1.9.5", "10.1.9.5", ""}, T{"10.1.2.10", "10.1.2.10", ""},
          T{"10.1.2.20", "10.1.2.20", ""}, T{"10.1.9.6", "10.1.9.6", ""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseTargets(Words(c.words), c.all, found_, resolved), c.expected) << c.name;
    }
    // With --all and nothing discovered, the plan is one error entry named after the switch rather
    // than an empty list.
    EXPECT_EQ(
        ChooseTargets({}, true, TComputerList(), resolved),
        (std::vector<ResolvedTarget>{T{"--all", "", "no workstation answered the discovery"}}));
}

TEST_F(TargetPlanTest, DiscoveryRunsForNamesAndAllOnly) {
    // Addresses and ranges alone need no discovery; one name or --all does.
    EXPECT_FALSE(TargetsNeedDiscovery(Words({"10.1.2.3", "10.1.2.0/24"}), false));
    EXPECT_TRUE(TargetsNeedDiscovery(Words({"10.1.2.3", "lab-01"}), false));
    EXPECT_TRUE(TargetsNeedDiscovery({}, true));
    // Only names missing from the discovery go to the resolver: LAB-01 matches lab-01 ignoring
    // case, the address is skipped and printer is asked for once.
    EXPECT_EQ(NamesToResolve(Words({"LAB-01", "printer", "10.1.2.3", "printer"}), found_),
              std::vector<std::string>{"printer"});
}

TEST_F(TargetPlanTest, NamesKeptForCompletionAreValidTargetWords) {
    found_.MergeStatusReport(Report("lab-01", "10.1.2.11"));  // the same name again
    // Names come in merge order, each once, and the invalid one is dropped, so every line can be
    // typed back as a target.
    EXPECT_EQ(DiscoveredNamesText(found_), "LAB-02\nlab-01\noffice\n");
    EXPECT_EQ(DiscoveredNamesText(TComputerList()), "");
}

TEST(ProgressLineTest, FiguresAndTimeLeft) {
    struct Case {
        ProgressFigures figures;
        const char* expected;
    };
    // Time left is rounded up to whole seconds (14001 ms gives 15 s, 1500 ms gives 2 s); a total
    // of 0 drops the done/total figures, and no estimate drops the time part.
    const Case cases[] = {
        {{"scan", 1200, 65536, 2, 14001}, "scan 1200/65536, 2 found, 15 s left"},
        {{"scan", 0, 65536, 0, std::nullopt}, "scan 0/65536, 0 found"},
        {{"discover", 0, 0, 3, 1500}, "discover, 3 found, 2 s left"},
        {{"lock", 5, 5, 4, 0}, "lock 5/5, 4 found, 0 s left"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProgressLine(c.figures), c.expected);

    // The estimate scales the elapsed time by the part still to do: 25 of 100 done in 5000 ms
    // leaves 75, so 5000 × 75 / 25 = 15000. Nothing done, or more done than the total, gives no
    // estimate.
    EXPECT_EQ(EstimatedMsLeft(0, 100, 5000), std::nullopt);
    EXPECT_EQ(EstimatedMsLeft(25, 100, 5000), 15000);
    EXPECT_EQ(EstimatedMsLeft(100, 100, 5000), 0);
    EXPECT_EQ(EstimatedMsLeft(65536, 16384, 5000), std::nullopt);
}

}  // namespace
}  // namespace ostrel
