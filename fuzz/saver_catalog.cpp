// Reads arbitrary bytes as a hack description and as a screensavers.dat: a description gives a
// saver whose name is one catalog key and whose program stays in the hack folder, and the catalog
// and the menu's plain-line reader take any text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/workstation/admin/saver_catalog.h"
#include "platform/fake/fake_file_system.h"

using namespace ostrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FakeFileSystem files;
    files.AddDirectories("/conf");
    files.AddDirectories("/hacks");
    files.SetFile("/conf/hack.xml", text);
    // Every program name the description could give is "installed".
    const std::size_t name = text.find("name=\"");
    if (name != std::string::npos) {
        const std::size_t end = text.find('"', name + 6);
        const std::string program = text.substr(name + 6, end == std::string::npos ? 0 : end - name - 6);
        if (!program.empty() && program.find('/') == std::string::npos) {
            files.SetFile("/hacks/" + program, "ELF");
        }
    }
    if (const auto entry = HackEntry(files, "/conf/hack.xml", "/hacks")) {
        if (entry->name.find_first_of("=\r\n") != std::string::npos) std::abort();
        if (entry->path.rfind("/hacks/", 0) != 0) std::abort();
        if (entry->path.find('/', 7) != std::string::npos) std::abort();
        SaverCatalog catalog;
        catalog.Put(entry->name, entry->path);
        if (SaverMenuItems(catalog.Text()).size() != 1) std::abort();
    }
    SaverCatalog read = SaverCatalog::Parse(text);
    for (const SaverEntry& entry : read.Entries()) read.Put(entry.name, entry.path);
    (void)SaverMenuItems(text);
    (void)read.Text();
    return 0;
}
