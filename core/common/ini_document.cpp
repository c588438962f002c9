/*
 * Keeps INI text as a list of lines, so that changing one value leaves comments, blank lines and
 * the order of other keys as they were. Parse splits the text into a preamble and sections, and
 * each line keeps its raw text and the key KeyOf finds in it; Serialize joins the lines again with
 * CR LF after each one. Section and key names compare without regard to ASCII case, and Find
 * returns the first matching section, so Value, Keys and SetValue never reach a later section of
 * the same name. Values are decoded on read and encoded on write, so a value within
 * kMaxValueLength reads back as it was written.
 */
#include "core/common/ini_document.h"

#include <algorithm>
#include <utility>

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only ASCII letters are case-folded; every other byte must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

// The key of a "key=value" line, or empty for headers, comments, blank and other lines.
std::string KeyOf(std::string_view line) {
    const std::string_view trimmed = TrimSpacesAndTabs(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#' ||
        trimmed.front() == '[') {
        return {};
    }
    // The split is at the first '=', so "a=b=c" has key "a" and value "b=c", and "=x" has an empty
    // key and is never matched.
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos) return {};
    return std::string(TrimSpacesAndTabs(trimmed.substr(0, equals)));
}

std::string DecodeValue(std::string_view line) {
    // Only called for lines that have a key, and such a line always holds '=', so find never gives
    // npos here.
    std::string_view value = TrimSpacesAndTabs(line.substr(line.find('=') + 1));
    // Strips one pair of surrounding quotes: "\"a\"" gives a, and "\"\"" gives an empty value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    // Longer values are cut to kMaxValueLength.
    return std::string(value.substr(0, IniDocument::kMaxValueLength));
}

// Quotes a value that the reader would otherwise change: surrounding blanks, or quotes at both
// ends.
std::string EncodeValue(std::string_view value) {
    const bool blanksAround = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool quotedAlready = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (blanksAround || quotedAlready) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

// Breaks at CR, LF or CR LF, each counting as one break: "a\r\nb" gives a and b, a trailing break
// gives an empty last line, and an empty value gives one empty line.
std::vector<std::string_view> ValueLines(std::string_view value) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\r' || value[i] == '\n') {
            lines.push_back(value.substr(start, i - start));
            if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    lines.push_back(value.substr(start));
    return lines;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument document;
    // The mark is remembered so that Serialize writes it back.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        document.byteOrderMark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    // Lines before the first header go to the preamble; each header moves the target to its new
    // section's list.
    std::vector<Line>* target = &document.preamble_;
    std::size_t start = 0;
    // A final newline adds no empty line, because the loop stops once start reaches the end.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // A CR before LF is dropped, so CR LF and LF files read alike.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        start = end + 1;

        const std::string_view trimmed = TrimSpacesAndTabs(raw);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const auto close = trimmed.find(']');
            // The name lies between '[' and the first ']', or runs to the end of the line without
            // one: "[ a ]" gives "a".
            const std::string_view name = trimmed.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            // The raw header is kept so that Serialize writes it unchanged, including anything
            // after ']'.
            document.sections_.push_back(
                {std::string(TrimSpacesAndTabs(name)), std::string(raw), {}});
            target = &document.sections_.back().lines;
            continue;
        }
        target->push_back({std::string(raw), KeyOf(raw)});
    }
    return document;
}

std::string IniDocument::Serialize() const {
    std::string text(byteOrderMark_ ? kByteOrderMark : std::string_view());
    const auto append = [&text](const std::string& line) {
        text += line;
        text += "\r\n";
    };
    for (const Line& line : preamble_) append(line.text);
    for (const Section& section : sections_) {
        append(section.header);
        for (const Line& line : section.lines) append(line.text);
    }
    return text;
}

std::vector<std::string> IniDocument::Sections() const {
    std::vector<std::string> names;
    for (const Section& section : sections_) {
        // Repeated sections are listed once, in the spelling of their first appearance.
        const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return SameName(n, section.name);
        });
        if (!seen) names.push_back(section.name);
    }
    return names;
}

bool IniDocument::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    // Only the first section with the name is searched.
    if (const Section* found = Find(section)) {
        for (const Line& line : found->lines) {
            if (line.key.empty()) continue;
            const bool seen = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
                return SameName(k, line.key);
            });
            if (!seen) keys.push_back(line.key);
        }
    }
    return keys;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    if (const Section* found = Find(section)) {
        for (const Line& line : found->lines) {
            // The first line with the key wins.
            if (!line.key.empty() && SameName(line.key, key)) return DecodeValue(line.text);
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::MultiLineValue(std::string_view section,
                                                       std::string_view key) const {
    std::optional<std::string> value;
    if (const Section* found = Find(section)) {
        for (const Line& line : found->lines) {
            // Every line with the key is collected in order and joined by CR LF, which reads back
            // a multi-line value that SetValue wrote as repeated key lines.
            if (line.key.empty() || !SameName(line.key, key)) continue;
            if (value) {
                *value += "\r\n";
                *value += DecodeValue(line.text);
            } else {
                value = DecodeValue(line.text);
            }
        }
    }
    return value;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::vector<Line> replacement;
    for (std::string_view line : ValueLines(value)) {
        // Each line of the value becomes its own key line, written with the key as the caller
        // spells it.
        replacement.push_back({std::string(key) + "=" + EncodeValue(line), std::string(key)});
    }

    Section* target = Find(section);
    if (target == nullptr) {
        // A new section gets a blank line before it unless the document already ends with one; an
        // empty document gets none.
        const bool separate = !sections_.empty() || !preamble_.empty();
        if (separate) {
            std::vector<Line>& last = sections_.empty() ? preamble_ : sections_.back().lines;
            if (last.empty() || !TrimSpacesAndTabs(last.back().text).empty()) last.push_back({});
        }
        // The header is built from the name as given, so Find will match it on later calls.
        sections_.push_back({std::string(section), "[" + std::string(section) + "]", {}});
        target = &sections_.back();
    }

    std::vector<Line>& lines = target->lines;
    const auto isKey = [&](const Line& line) {
        return !line.key.empty() && SameName(line.key, key);
    };
    // The new lines go where the first existing line for the key stood, and every other line for
    // the key is removed, so duplicates collapse into one block.
    auto first = std::find_if(lines.begin(), lines.end(), isKey);
    std::size_t at = 0;
    if (first != lines.end()) {
        at = static_cast<std::size_t>(first - lines.begin());
        lines.erase(std::remove_if(first, lines.end(), isKey), lines.end());
    } else {
        // With no line for the key, the new lines go after the last key line, which keeps trailing
        // comments and blanks below them; with no key line at all, at 0, the top of the section.
        const auto lastKey = std::find_if(lines.rbegin(), lines.rend(),
                                          [](const Line& line) { return !line.key.empty(); });
        at = static_cast<std::size_t>(lines.rend() - lastKey);
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(),
                 replacement.end());
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    Section* target = Find(section);
    if (target == nullptr) return false;
    std::vector<Line>& lines = target->lines;
    // Removes every line with the key; the result is true when at least one went.
    const auto removed = std::remove_if(lines.begin(), lines.end(), [&](const Line& line) {
        return !line.key.empty() && SameName(line.key, key);
    });
    const bool any = removed != lines.end();
    lines.erase(removed, lines.end());
    return any;
}

bool IniDocument::DeleteSection(std::string_view section) {
    const auto before = sections_.size();
    // Removes every section with the name, duplicates included, together with their lines.
    sections_.erase(std::remove_if(sections_.begin(), sections_.end(),
                                   [&](const Section& s) { return SameName(s.name, section); }),
                    sections_.end());
    return sections_.size() != before;
}

const IniDocument::Section* IniDocument::Find(std::string_view section) const {
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const Section& s) { return SameName(s.name, section); });
    return found == sections_.end() ? nullptr : &*found;
}

IniDocument::Section* IniDocument::Find(std::string_view section) {
    // Calls the const version through as_const; the const_cast is sound because this object is not
    // const.
    return const_cast<Section*>(std::as_const(*this).Find(section));
}

}  // namespace ostrel
