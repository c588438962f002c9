// Tag substitution of a 64 KB HTML page: the lock page's one-pass substitution, and one
// replace-all per tag with ReplaceAll against a straightforward std::string::find replacement on
// a lower-cased copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "core/common/text_helpers.h"
#include "core/workstation/lock/html_tags.h"

namespace {

using ostrel::kHtmlTags;

// Pages stop growing only once they pass this size, so the page ends a little over 64 KB, plus its
// closing tags.
constexpr std::size_t kPageSize = 64 * 1024;
// Exactly 24 characters long. Every benchmark puts this same value in for every tag, so their
// outputs are of like size.
constexpr std::string_view kValue = "value of 24 characters..";

// Lower-cases each byte through unsigned char, so the length never changes. NaiveReplaceAll relies
// on this when it uses positions found in the copy on the original text.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// A lock page: styled paragraphs with the tags spread through them, written both as in the
// tag table and in lower case.
const std::string& Page() {
    // Built on the first call only, which falls inside the first benchmark's first timed
    // iteration. Every later call returns the same string.
    static const std::string page = [] {
        std::string text =
            "<html><head><title>Locked</title><style>body { width: 100%; }</style></head><body>\n";
        // Rows cycle through the tag table. With a table of 4 tags, rows 0–3 carry the tags as
        // listed, rows 4–7 carry them in lower case and rows 8–11 carry them as listed again,
        // until the size is reached.
        for (std::size_t i = 0; text.size() < kPageSize; ++i) {
            const std::string_view tag = kHtmlTags[i % kHtmlTags.size()];
            text += "<div class=\"row\"><span class=\"label\">Item " + std::to_string(i) +
                    "</span><p>This workstation is locked. Please leave a message for the user "
                    "or contact the help desk; 100% of sessions are logged.</p><span>" +
                    (i / kHtmlTags.size() % 2 == 0 ? std::string(tag) : Lowered(tag)) +
                    "</span></div>\n";
        }
        return text + "</body></html>\n";
    }();
    return page;
}

std::string NaiveReplaceAll(const std::string& text, std::string_view find,
                            std::string_view replacement) {
    const std::string lowerText = Lowered(text);
    const std::string lowerFind = Lowered(find);
    std::string result;
    std::size_t copied = 0;
    // Searches the lower-cased copies, so matching ignores ASCII case, but copies from the
    // original text, so unmatched parts keep their case. Each search starts after the last match,
    // so matches never overlap.
    for (std::size_t at = lowerText.find(lowerFind); at != std::string::npos;
         at = lowerText.find(lowerFind, copied)) {
        result.append(text, copied, at - copied).append(replacement);
        copied = at + find.size();
    }
    return result.append(text, copied);
}

template <typename Replace>
void RenderPage(benchmark::State& state, Replace replace) {
    for (auto _ : state) {
        // A fresh copy each iteration, so each iteration starts from the unsubstituted page and
        // the copy's cost is timed too.
        std::string page = Page();
        // Each tag is replaced in the whole output of the previous replacement, so the page goes
        // through one full pass per tag.
        for (const std::string_view tag : kHtmlTags) page = replace(page, tag, kValue);
        benchmark::DoNotOptimize(page);
    }
    // Counts the page once per iteration, not once per tag, so the figure compares with
    // BM_SubstituteHtmlTags' single call.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().size()));
}

void BM_ReplaceAll(benchmark::State& state) {
    // Wrapped so RenderPage gets a callable taking the same three arguments as NaiveReplaceAll.
    RenderPage(state, [](const std::string& text, std::string_view find, std::string_view value) {
        return ostrel::ReplaceAll(text, find, value);
    });
}

void BM_ReplaceAllExact(benchmark::State& state) {
    RenderPage(state, [](const std::string& text, std::string_view find, std::string_view value) {
        return ostrel::ReplaceAllExact(text, find, value);
    });
}

void BM_NaiveReplaceAll(benchmark::State& state) {
    RenderPage(state, NaiveReplaceAll);
}

void BM_SubstituteHtmlTags(benchmark::State& state) {
    ostrel::HtmlTagValues values;
    // Every tag gets kValue, as in the other benchmarks.
    values.fill(std::string(kValue));
    // One call per iteration on the shared page itself, without the copy RenderPage makes.
    for (auto _ : state) benchmark::DoNotOptimize(ostrel::SubstituteHtmlTags(Page(), values));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Page().size()));
}

}  // namespace

BENCHMARK(BM_ReplaceAll);
BENCHMARK(BM_ReplaceAllExact);
BENCHMARK(BM_NaiveReplaceAll);
BENCHMARK(BM_SubstituteHtmlTags);
