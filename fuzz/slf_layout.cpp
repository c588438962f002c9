// Reads arbitrary bytes as a layout, a font text and a colour text; what is written back must
// read back the same.
#include "core/workstation/lock/slf_layout.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/common/colour_text.h"
#include "core/common/font_text.h"

namespace {

// No file exists: pictures resolve to the layout folder.
class NoFiles : public ostrel::FileSystem {
public:
    // Every read returns no content and every write, create, copy or delete reports failure, so
    // the parse cannot touch any file.
    std::optional<std::string> ReadFile(const std::string&) const override { return {}; }
    bool WriteFileAtomic(const std::string&, const std::string&) override { return false; }
    bool AppendToFile(const std::string&, const std::string&) override { return false; }
    bool CreateFile(const std::string&, const std::string&) override { return false; }
    bool CreateNewFile(const std::string&, const std::string&) override { return false; }
    bool FileExists(const std::string&) const override { return false; }
    bool DirectoryExists(const std::string&) const override { return false; }
    bool CreateDirectory(const std::string&) override { return false; }
    bool DeleteFile(const std::string&) override { return false; }
    bool CopyFile(const std::string&, const std::string&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const NoFiles files;
    // Any file the parser asks about is reported as absent, so the layout depends only on the
    // fuzzed text and the two fixed strings.
    const ostrel::SlfLayout layout = ostrel::ParseSlfLayout(text, {"/prog/", "away"}, files);
    for (const ostrel::SlfControl& control : layout.controls) {
        // Each parsed control must name a section that SlfSectionKinds knows; an empty kind list
        // aborts, which the fuzzer records as a crash.
        if (ostrel::SlfSectionKinds(control.section).empty()) std::abort();
    }
    // A colour that parses must parse to the same value once written by ColourText; comparing the
    // optionals also fails when the second parse yields nothing.
    if (const auto colour = ostrel::ParseColourText(text)) {
        if (ostrel::ParseColourText(ostrel::ColourText(*colour)) != colour) std::abort();
    }
    // The same round trip is checked for fonts through FontText.
    if (const auto font = ostrel::ParseFontText(text)) {
        if (ostrel::ParseFontText(ostrel::FontText(*font)) != font) std::abort();
    }
    // Returning 0 marks the input as handled; only std::abort counts as a failure.
    return 0;
}
