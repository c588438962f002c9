/*
 * Tests how a downloaded version document is judged, how the server address becomes the document's
 * URL, and how checksums are compared. JudgeVersionFile reads the release and beta fields by their
 * tags, compares their time codes with the running build's and returns the news together with the
 * offer to show. Judging by the cases, the offer stays empty unless something newer is found. The
 * cases share one document builder, so only the two time codes change.
 */
#include "core/workstation/admin/update_check.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Builds a document with a release and a beta, each with a version, date, time code, address,
// notes and checksum; only the time codes vary.
std::string VersionDocument(const std::string& timecode, const std::string& btimecode) {
    return "<version>3.1</version><date>May 1st, 2012</date><timecode>" + timecode +
           "</timecode><url>http://updates.example/r.exe</url><text>Release notes</text>"
           "<sha256>aa</sha256>"
           "<bversion>3.2b</bversion><bdate>June 2nd, 2012</bdate><btimecode>" +
           btimecode +
           "</btimecode><burl>http://updates.example/b.exe</burl><btext>Beta notes</btext>"
           "<bsha256>bb</bsha256>";
}

struct JudgeCase {
    const char* name;
    std::string document;
    bool wantsBetas;
    UpdateNews news;
    std::string offered;  // the offer's version text and address
};

class JudgeVersionFileTest : public testing::TestWithParam<JudgeCase> {};

// The beta is considered only when the release is newer than this build. 40989 does not count as
// newer, so even a newer beta that is wanted yields kCurrent with an empty offer (" "). A newer
// beta replaces the release offer only when betas are wanted.
TEST_P(JudgeVersionFileTest, TheReleaseDecidesTheBetaMayBeOffered) {
    const JudgeCase& c = GetParam();
    const UpdateVerdict verdict = JudgeVersionFile(c.document, c.wantsBetas);
    EXPECT_EQ(verdict.news, c.news);
    EXPECT_EQ(verdict.offer.newVersion + " " + verdict.offer.url, c.offered);
}

// The offer's version text adds the date in brackets. Time codes are compared as numbers, and a
// missing beta time code leaves the release offer. A release time code that is missing or not all
// digits makes the document unreadable, whatever else it holds.
const JudgeCase kJudgeCases[] = {
    {"NewerRelease", VersionDocument("41000", "40000"), false, UpdateNews::kNewVersion,
     "3.1 (May 1st, 2012) http://updates.example/r.exe"},
    {"ThisRelease", VersionDocument("40989", "41005"), true, UpdateNews::kCurrent, " "},
    {"NewerBetaWanted", VersionDocument("41000", "41005"), true, UpdateNews::kNewVersion,
     "3.2b (June 2nd, 2012) http://updates.example/b.exe"},
    {"NewerBetaNotWanted", VersionDocument("41000", "41005"), false, UpdateNews::kNewVersion,
     "3.1 (May 1st, 2012) http://updates.example/r.exe"},
    // As texts "9999" would stand above "41000".
    {"OlderBetaOfFewerDigits", VersionDocument("41000", "9999"), true, UpdateNews::kNewVersion,
     "3.1 (May 1st, 2012) http://updates.example/r.exe"},
    {"BetaWithoutTimeCode", VersionDocument("41000", ""), true, UpdateNews::kNewVersion,
     "3.1 (May 1st, 2012) http://updates.example/r.exe"},
    {"NoTimeCodeTag", "<version>3.1</version>", false, UpdateNews::kUnreadableTimeCode, " "},
    {"DamagedTimeCode", VersionDocument("41x00", "41005"), true, UpdateNews::kUnreadableTimeCode,
     " "},
    {"HtmlErrorPage", "<html><body>502 Bad Gateway</body></html>", false,
     UpdateNews::kUnreadableTimeCode, " "},
};

INSTANTIATE_TEST_SUITE_P(VersionFiles, JudgeVersionFileTest, testing::ValuesIn(kJudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Picking the beta carries the beta's own notes and checksum and marks the offer as a beta.
TEST(VersionFileTest, TheOfferCarriesItsNotesAndChecksum) {
    const UpdateVerdict beta = JudgeVersionFile(VersionDocument("41000", "41005"), true);
    EXPECT_EQ(beta.offer.changes, "Beta notes");
    EXPECT_EQ(beta.offer.sha256, "bb");
    EXPECT_TRUE(beta.offer.beta);
    // A tag that does not occur gives the whole document.
    EXPECT_EQ(ParseVersionFile("plain").release.sha256, "plain");
}

// Only http and https addresses with a host and no blank are accepted. The fixed path
// /dev/ostrel-version.dat is added after exactly one slash, whether or not the address already
// ends in one.
TEST(UpdateAddressTest, OnlyWebAddressesAreCalled) {
    EXPECT_EQ(VersionFileUrl("http://127.0.0.1:8080"), "http://127.0.0.1:8080/dev/ostrel-version.dat");
    EXPECT_EQ(VersionFileUrl("https://updates.example/"),
              "https://updates.example/dev/ostrel-version.dat");
    for (const char* server : {"", "updates.example", "file:///etc/passwd", "http://", "http:///x",
                               "http://a b", "ftp://updates.example"}) {
        EXPECT_EQ(VersionFileUrl(server), std::nullopt) << server;
    }
}

// A match needs exactly 64 hex digits on both sides and ignores letter case. Empty, 63-digit or
// non-hex sums never match, not even against themselves.
TEST(ChecksumTest, SixtyFourHexDigitsEqualAsideFromCase) {
    const std::string sum(64, 'a');
    EXPECT_TRUE(ChecksumMatches(std::string(64, 'A'), sum));
    EXPECT_FALSE(ChecksumMatches(std::string(63, 'a') + "b", sum));
    EXPECT_FALSE(ChecksumMatches("", ""));
    EXPECT_FALSE(ChecksumMatches(std::string(64, 'g'), std::string(64, 'g')));
    EXPECT_FALSE(ChecksumMatches(sum.substr(1), sum.substr(1)));
}

}  // namespace
}  // namespace ostrel
