// Reads arbitrary bytes as the update server's version file and as an update server address: news
// only for a release time code above this build's, a beta offered only when wanted and not older
// than the release, and an address called only when it is a plain http or https address.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/common/number_helpers.h"
#include "core/common/text_helpers.h"
#include "core/workstation/admin/update_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ostrel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const VersionFile file = ParseVersionFile(text);
    for (const bool wantsBetas : {false, true}) {
        const UpdateVerdict verdict = JudgeVersionFile(text, wantsBetas);
        const auto release = ParseWholeNumber(file.release.timecode);
        if ((verdict.news == UpdateNews::kUnreadableTimeCode) != !release) std::abort();
        if (verdict.news != UpdateNews::kNewVersion) continue;
        if (*release <= kThisTimeCode) std::abort();
        if (verdict.offer.beta) {
            const auto beta = ParseWholeNumber(file.beta.timecode);
            if (!wantsBetas || !beta || *beta < *release || verdict.offer.url != file.beta.url) {
                std::abort();
            }
        } else if (verdict.offer.url != file.release.url) {
            std::abort();
        }
    }
    if (const auto url = VersionFileUrl(std::string(text))) {
        if (!LowerCaseAscii(*url).starts_with("http") || url->find(' ') != std::string::npos ||
            !url->ends_with(kVersionFilePath)) {
            std::abort();
        }
    }
    return 0;
}
