/*
 * Tests the INI handling. IniDocument parses text into sections and keys, looks names up ignoring
 * case and edits values in place while keeping unrelated lines. It serializes with CRLF line ends.
 * ParseProfileInteger reads signed decimal and hexadecimal integers. IniFile wraps a document over
 * a fake file system: it reads with defaults and writes changed documents through to the file,
 * counting each write.
 */
#include "core/common/ini_document.h"

#include <gtest/gtest.h>

#include "core/common/ini_file.h"
#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

// One parse rule. An expected nullopt means the key must read as absent, not as empty.
struct ReadCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

class IniReadRules : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadRules, ReadsValue) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniDocument::Parse(c.text).Value(c.section, c.key), c.expected) << c.text;
}

// Rules, one per case: names ignore case, and blanks around names and values drop. One pair of
// enclosing quotes drops, but a lone quote stays. Only the first '=' splits. The first key and the
// first section win. Keys before any section and lines starting with ';' are skipped. A missing
// final newline still ends the value, and a leading byte order mark is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadRules,
    testing::Values(ReadCase{"plain", "[General]\r\nCity=Austin\r\n", "General", "City", "Austin"},
                    ReadCase{"names_ignore_case", "[general]\nRUNONSTARTUP=1\n", "General",
                             "RunOnStartUp", "1"},
                    ReadCase{"blanks_dropped", "  [ General ]  \n  City  =  Austin TX  \n",
                             "General", "City", "Austin TX"},
                    ReadCase{"quotes_dropped", "[G]\nk=\"  spaced  \"\n", "G", "k", "  spaced  "},
                    ReadCase{"one_quote_kept", "[G]\nk=\"open\n", "G", "k", "\"open"},
                    ReadCase{"equals_in_value", "[M]\naway=Lunch=Out to lunch\n", "M", "away",
                             "Lunch=Out to lunch"},
                    ReadCase{"first_key_wins", "[G]\nk=1\nk=2\n", "G", "k", "1"},
                    ReadCase{"first_section_wins", "[G]\nk=1\n[G]\nk=2\n", "G", "k", "1"},
                    ReadCase{"empty_value", "[G]\nk=\n", "G", "k", ""},
                    ReadCase{"missing_key", "[G]\nk=1\n", "G", "other", std::nullopt},
                    ReadCase{"missing_section", "[G]\nk=1\n", "H", "k", std::nullopt},
                    ReadCase{"key_outside_section", "k=1\n[G]\n", "G", "k", std::nullopt},
                    ReadCase{"comment_is_no_key", "[G]\n;k=1\n", "G", ";k", std::nullopt},
                    ReadCase{"no_line_end_at_eof", "[G]\nk=last", "G", "k", "last"},
                    ReadCase{"byte_order_mark", "\xEF\xBB\xBF[G]\nk=v\n", "G", "k", "v"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// 3000 characters are read back as 2047.
TEST(IniDocument, CutsValuesAt2047Characters) {
    const std::string longValue(3000, 'x');
    const auto value = IniDocument::Parse("[G]\nk=" + longValue + "\n").Value("G", "k");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->size(), 2047u);
}

// The existing key keeps its place but takes the spelling passed to SetValue ("city"), while the
// section header keeps its own. The new key goes after the section's last entry, before its blank
// line. The new section is appended at the end. Comments and unknown sections stay.
TEST(IniDocument, RewriteKeepsUnknownLinesAndOrder) {
    const std::string original =
        "; written by hand\r\n"
        "[Zeta]\r\n"
        "unknown=kept\r\n"
        "\r\n"
        "[General]\r\n"
        "City=Austin\r\n"
        "; note about the city\r\n"
        "Other=1\r\n"
        "\r\n";
    IniDocument document = IniDocument::Parse(original);
    document.SetValue("general", "city", "Dallas");
    document.SetValue("General", "NewKey", "n");
    document.SetValue("Security", "lockTime", "60");
    EXPECT_EQ(document.Serialize(),
              "; written by hand\r\n"
              "[Zeta]\r\n"
              "unknown=kept\r\n"
              "\r\n"
              "[General]\r\n"
              "city=Dallas\r\n"
              "; note about the city\r\n"
              "Other=1\r\n"
              "NewKey=n\r\n"
              "\r\n"
              "[Security]\r\n"
              "lockTime=60\r\n");
    // Section names keep their file spelling and order, with added sections last.
    EXPECT_EQ(document.Sections(), (std::vector<std::string>{"Zeta", "General", "Security"}));
}

// Each value must come back through MultiLineValue unchanged. The values include empty text,
// blanks, quotes, a lone quote, several '=', backslashes, embedded CRLF breaks and a trailing
// break.
TEST(IniDocument, ValuesRoundTripThroughTheFile) {
    const std::vector<std::string> values = {"plain",
                                             "",
                                             "  leading and trailing  ",
                                             "\"quoted\"",
                                             "\"",
                                             "a=b=c",
                                             "C:\\path\\file.html",
                                             "line one\r\nline two\r\n\r\nline four",
                                             "192.168.1.*\r\n192.168.0.22*",
                                             "ends with break\r\n"};
    for (const std::string& value : values) {
        IniDocument document;
        document.SetValue("S", "k", value);
        const IniDocument reread = IniDocument::Parse(document.Serialize());
        EXPECT_EQ(reread.MultiLineValue("S", "k"), value) << value;
    }
}

// Value returns only the first line of a multi-line value. Replacing the value drops its extra
// lines, so "after" follows directly.
TEST(IniDocument, MultiLineValueReadsAsItsFirstLineAndIsReplacedWhole) {
    IniDocument document;
    document.SetValue("Security", "AllowedRemoteIPs", "10.0.0.*\r\n10.0.1.*\r\n10.0.2.*");
    document.SetValue("Security", "after", "x");
    EXPECT_EQ(document.Value("Security", "AllowedRemoteIPs"), "10.0.0.*");
    document.SetValue("Security", "AllowedRemoteIPs", "172.16.*");
    EXPECT_EQ(document.Serialize(), "[Security]\r\nAllowedRemoteIPs=172.16.*\r\nafter=x\r\n");
}

// Lookups and deletion ignore case. A second DeleteSection finds nothing and returns false. A
// section left without keys still serializes as its header line.
TEST(IniDocument, SectionsAndKeysInFileOrderAndDeletion) {
    IniDocument document =
        IniDocument::Parse("[Bob]\nPassword=1\nPermissions=1\n[alice]\n[Carol]\nx=1\n");
    EXPECT_EQ(document.Sections(), (std::vector<std::string>{"Bob", "alice", "Carol"}));
    EXPECT_EQ(document.Keys("bob"), (std::vector<std::string>{"Password", "Permissions"}));
    EXPECT_TRUE(document.Keys("alice").empty());
    EXPECT_TRUE(document.DeleteSection("BOB"));
    EXPECT_FALSE(document.DeleteSection("bob"));
    EXPECT_TRUE(document.DeleteKey("carol", "X"));
    EXPECT_EQ(document.Serialize(), "[alice]\r\n[Carol]\r\n");
}

struct IntegerCase {
    const char* text;
    std::optional<int> expected;
};

// Hexadecimal takes a 0x, 0X or $ prefix. 0xFFFFFFFF wraps to -1, while decimal 2147483648
// overflows and is rejected. A sign is allowed once and only before decimal digits. Trailing text,
// a bare prefix and fractions are rejected.
TEST(ProfileInteger, ParsesDecimalAndHexadecimal) {
    const IntegerCase cases[] = {
        {"300", 300},       {"-5", -5},  {"+7", 7},          {"0x1F", 31},
        {"0XC000", 49152},  {"$10", 16}, {"0xFFFFFFFF", -1}, {"2147483647", 2147483647},
        {"2147483648", {}}, {"yes", {}}, {"", {}},           {"12abc", {}},
        {"0x", {}},         {"1.5", {}}, {"--1", {}},        {"0x-1", {}},
    };
    for (const IntegerCase& c : cases) EXPECT_EQ(ParseProfileInteger(c.text), c.expected) << c.text;
}

// ReadInteger ignores case and falls back to the default when the key is missing. ReadBool counts
// "2" as true but returns its default for the non-number "yes". WriteBool stores 0 and rewrites
// the whole file with CRLF.
TEST(IniFile, ReadsWithDefaultsAndWritesThrough) {
    FakeFileSystem fs;
    fs.SetFile("/p/settings.ini", "[Security]\nlockTime=60\nautoHide=2\nidleLock=yes\n");
    IniFile file(fs, "/p/settings.ini");
    EXPECT_EQ(file.ReadInteger("security", "LOCKTIME", 300), 60);
    EXPECT_EQ(file.ReadInteger("Security", "missing", 300), 300);
    EXPECT_TRUE(file.ReadBool("Security", "autoHide", false));
    EXPECT_FALSE(file.ReadBool("Security", "idleLock", false));
    EXPECT_TRUE(file.ReadBool("Security", "idleLock", true));

    ASSERT_TRUE(file.WriteBool("Security", "idleLock", false));
    EXPECT_EQ(fs.ReadFile("/p/settings.ini"),
              "[Security]\r\nlockTime=60\r\nautoHide=2\r\nidleLock=0\r\n");

    // Update applies both edits and then writes once. With the WriteBool write, that makes two
    // writes in total.
    ASSERT_TRUE(file.Update([](IniDocument& d) {
        d.SetValue("A", "x", "1");
        d.SetValue("B", "y", "2");
    }));
    EXPECT_EQ(fs.WriteCount("/p/settings.ini"), 2);
}

// A missing file reads as having no sections. The write refused while read-only is kept, and it
// appears before the later key once a write succeeds.
TEST(IniFile, MissingFileIsEmptyAndRefusedWriteIsReported) {
    FakeFileSystem fs;
    fs.AddDirectories("/p");
    IniFile file(fs, "/p/userlist.dat");
    EXPECT_TRUE(file.ReadSections().empty());
    fs.SetReadOnly("/p/userlist.dat", true);
    EXPECT_FALSE(file.WriteString("bob", "Permissions", "1"));
    fs.SetReadOnly("/p/userlist.dat", false);
    EXPECT_TRUE(file.WriteString("bob", "Password", "h"));
    EXPECT_EQ(fs.ReadFile("/p/userlist.dat"), "[bob]\r\nPermissions=1\r\nPassword=h\r\n");
}

// Writing the stored value succeeds without writing, so the read-only file is untouched. The two
// refused changes then go out together in the single write that succeeds. Repeating that value
// adds no write, so the count stays 1.
TEST(IniFile, WriteThatChangesNothingLeavesAReadOnlyFileAlone) {
    FakeFileSystem fs;
    fs.SetFile("/etc/settings.ini", "[Security]\nlockTime=60\n");
    fs.SetReadOnly("/etc/settings.ini", true);
    IniFile file(fs, "/etc/settings.ini");
    EXPECT_TRUE(file.WriteInteger("Security", "lockTime", 60));
    EXPECT_FALSE(file.WriteInteger("Security", "lockTime", 90));
    // The refused change stays pending and goes out with the next write.
    EXPECT_FALSE(file.WriteInteger("Security", "idleLock", 0));
    fs.SetReadOnly("/etc/settings.ini", false);
    EXPECT_TRUE(file.WriteInteger("Security", "idleLock", 0));
    EXPECT_EQ(fs.ReadFile("/etc/settings.ini"), "[Security]\r\nlockTime=90\r\nidleLock=0\r\n");
    EXPECT_TRUE(file.WriteInteger("Security", "idleLock", 0));
    EXPECT_EQ(fs.WriteCount("/etc/settings.ini"), 1);
}

}  // namespace
}  // namespace ostrel
