// Reads arbitrary bytes as a daily log for the log viewer: positions map to the user's CR LF
// positions and back, and every match either search reports is the query.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/workstation/admin/log_text.h"

using ostrel::LogText;

namespace {

bool SameIgnoringCase(const std::string& text, std::size_t at, const std::string& query) {
    if (at + query.size() > text.size()) return false;
    for (std::size_t i = 0; i < query.size(); ++i) {
        char a = text[at + i];
        char b = query[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
        if (a != b) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first byte's worth of characters is the query, the rest the file.
    const std::size_t queryLength = size == 0 ? 0 : std::min<std::size_t>(data[0] % 8, size - 1);
    const std::string query = size == 0 ? "" : input.substr(1, queryLength);
    const LogText text("Log file for December 09, 2009", input.substr(1 + queryLength > size
                                                                           ? size
                                                                           : 1 + queryLength));
    const std::string& shown = text.Text();
    for (std::size_t at = 0; at <= shown.size(); at += 1 + shown.size() / 64) {
        if (text.FromCrLf(text.ToCrLf(at)) != at) std::abort();
    }
    if (text.FileLength() != static_cast<std::int64_t>(shown.size()) + text.LineCount() + 1) {
        std::abort();
    }
    if (query.find_first_of("\r\n") != std::string::npos) return 0;
    const std::size_t end = text.ToCrLf(shown.size());
    for (std::size_t from : {std::size_t{0}, end / 3, end}) {
        if (const auto found = text.FindForward(query, from)) {
            const std::size_t at = text.FromCrLf(*found);
            if (at < text.FromCrLf(from) || !SameIgnoringCase(shown, at, query)) std::abort();
        }
        if (const auto found = text.FindBackward(query, from)) {
            const std::size_t at = text.FromCrLf(*found);
            if (at + query.size() > text.FromCrLf(from) || !SameIgnoringCase(shown, at, query)) {
                std::abort();
            }
        }
    }
    return 0;
}
