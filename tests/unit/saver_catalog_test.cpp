/*
 * Tests how screen savers are named and catalogued. SaverName turns a description into a menu
 * name. SaverCatalog keeps name-to-path lines, matching names without regard to case, and writes
 * them as a ScreenSavers section with CRLF line ends; SaverMenuItems reads that text back the way
 * the menu does. HackScanTest fills a fake description folder and a fake hacks folder.
 * HackDescriptionFiles lists the descriptions, HackEntry turns each into a catalog entry, and
 * WriteSaverCatalog and ReadSaverCatalog take the catalog through a file.
 */
#include "core/workstation/admin/saver_catalog.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_folder_listing.h"

namespace ostrel {
namespace {

TEST(SaverNameTest, DropsSaverWordsAndShortensDirect3D) {
    // The saver words go in either spelling and either case, and a leading Direct3D becomes 3D
    // while a text already starting with 3D is kept.
    const struct {
        const char* description;
        const char* name;
    } cases[] = {
        {"Mystify Screen Saver", "Mystify "},  // the blank before the words stays
        {"Bubbles screensaver", "Bubbles "},
        {"Direct3D Pipes", "3D Pipes"},
        {"Direct3D 3D Text", "3D Text"},
        {"3D Flower Box", "3D Flower Box"},
        {"XMatrix", "XMatrix"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaverName(c.description), c.name) << c.description;
}

TEST(SaverCatalogTest, WritesOneLinePerNameInSearchOrder) {
    SaverCatalog catalog;
    EXPECT_EQ(catalog.Text(), "[ScreenSavers]\r\n");
    catalog.Put("Deco", "/h/deco");
    catalog.Put("XMatrix", "/h/xmatrix");
    catalog.Put("DECO", "/h/deco2");  // same name: its line takes the path found last
    // Deco keeps its first spelling and place in the text but takes the last path, so Put replaces
    // the path of a name that matches ignoring case.
    EXPECT_EQ(catalog.Text(), "[ScreenSavers]\r\nDeco=/h/deco2\r\nXMatrix=/h/xmatrix\r\n");
    EXPECT_EQ(catalog.Entries(),
              (std::vector<SaverEntry>{{"Deco", "/h/deco2"}, {"XMatrix", "/h/xmatrix"}}));

    // Remove ignores case and returns false once no name matches; parsing the written text gives
    // back only the remaining entry.
    EXPECT_TRUE(catalog.Remove("deco"));
    EXPECT_FALSE(catalog.Remove("Deco"));
    EXPECT_EQ(SaverCatalog::Parse(catalog.Text()).Entries(),
              (std::vector<SaverEntry>{{"XMatrix", "/h/xmatrix"}}));
}

TEST(SaverCatalogTest, MenuReadsPlainLinesAndLooksPathsUpByName) {
    // The menu's reader keeps every line; a name met twice points at its first line's path.
    const std::string text =
        "[ScreenSavers]\r\nDeco=/h/deco\r\nPipes=/h/a=b\r\ndeco=/h/other\r\nno equals\r\n";
    // Only the first "=" splits a line, so Pipes keeps "a=b" as its path; a line without "=" gets
    // an empty path, and the lower-case deco keeps its own spelling while taking Deco's path.
    EXPECT_EQ(SaverMenuItems(text), (std::vector<SaverEntry>{{"Deco", "/h/deco"},
                                                             {"Pipes", "/h/a=b"},
                                                             {"deco", "/h/deco"},
                                                             {"no equals", ""}}));
    EXPECT_TRUE(SaverMenuItems("").empty());
}

class HackScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        files_.AddDirectories("/conf");
        files_.AddDirectories("/hacks");
        // The listing is out of order to show that the result is sorted; README is left out
        // because only .xml files count.
        folders_.folders["/conf"] = {"zeta.xml", "deco.xml", "README", "pipes.xml", "gone.xml",
                                     "broken.xml", "escape.xml", "nul.xml"};
    }
    void Describe(const std::string& file, const std::string& tag) {
        // Puts the tag after an XML declaration and a blank line, so the reader has to search past
        // the start of the file.
        files_.SetFile("/conf/" + file, "<?xml version=\"1.0\"?>\n\n" + tag + "\n  <command/>\n");
    }
    void Install(const std::string& program) { files_.SetFile("/hacks/" + program, "ELF"); }

    FakeFileSystem files_;
    FakeFolderListing folders_;
};

TEST_F(HackScanTest, ListsDescriptionsByFileNameAndNamesEachInstalledHack) {
    Describe("deco.xml", "<screensaver name=\"deco\" _label=\"Deco\">");
    Describe("pipes.xml",
             "<screensaver\n  name='pipes' _label=\"Direct3D Pipes &amp; Tubes Screen Saver\">");
    Describe("zeta.xml", "<screensaver _label=\"Zeta=One\" name=\"zeta\">");
    Describe("gone.xml", "<screensaver name=\"gone\" _label=\"Gone\">");  // hack not installed
    files_.SetFile("/conf/broken.xml", "<screensaver name=\"broken\"");  // cut short
    // The name leads out of the hacks folder to a program that does exist, yet no entry is made
    // for it.
    Describe("escape.xml", "<screensaver name=\"../../bin/sh\" _label=\"Escape\">");
    // A name with a NUL would be cut short to an installed program's.
    const char nul[] = "<screensaver name=\"deco\0x\" _label=\"N\">";
    files_.SetFile("/conf/nul.xml", std::string(nul, sizeof nul - 1));
    for (const char* hack : {"deco", "pipes", "zeta", "broken"}) Install(hack);
    files_.SetFile("/bin/sh", "ELF");

    // Every .xml file is listed, sorted by path, whether or not its content can be used.
    const std::vector<std::string> descriptions = HackDescriptionFiles(folders_, "/conf");
    EXPECT_EQ(descriptions,
              (std::vector<std::string>{"/conf/broken.xml", "/conf/deco.xml", "/conf/escape.xml",
                                        "/conf/gone.xml", "/conf/nul.xml", "/conf/pipes.xml",
                                        "/conf/zeta.xml"}));
    SaverCatalog catalog;
    for (const std::string& description : descriptions) {
        // Only three entries come back: gone has no installed program, broken never closes its
        // tag, and the escape and NUL names are refused.
        if (const auto entry = HackEntry(files_, description, "/hacks")) {
            catalog.Put(entry->name, entry->path);
        }
    }
    // An "=" in a label would move the rest of the name into the path.
    EXPECT_EQ(catalog.Text(),
              "[ScreenSavers]\r\nDeco=/hacks/deco\r\n3D Pipes & Tubes =/hacks/pipes\r\n"
              "Zeta-One=/hacks/zeta\r\n");
    // A folder that has no listing gives an empty list.
    EXPECT_TRUE(HackDescriptionFiles(folders_, "/missing").empty());
}

TEST_F(HackScanTest, CatalogFileRoundTrips) {
    SaverCatalog catalog;
    catalog.Put("Deco", "/hacks/deco");
    files_.AddDirectories("/p");
    ASSERT_TRUE(WriteSaverCatalog(files_, "/p/screensavers.dat", catalog));
    EXPECT_EQ(files_.ReadFile("/p/screensavers.dat"), "[ScreenSavers]\r\nDeco=/hacks/deco\r\n");
    // Reading a file that does not exist gives an empty result instead of a catalog.
    EXPECT_EQ(ReadSaverCatalog(files_, "/p/screensavers.dat")->Entries(), catalog.Entries());
    EXPECT_FALSE(ReadSaverCatalog(files_, "/p/none.dat"));
}

}  // namespace
}  // namespace ostrel
