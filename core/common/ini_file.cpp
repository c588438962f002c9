/*
 * Binds an IniDocument to one file through FileSystem and guards it with one mutex. Reads go to
 * the document in memory, and each write applies its change under the lock and then calls Store.
 * Store serialises the document and writes the file only when that text differs from storedText_,
 * the text last read or written. ParseProfileInteger turns profile text into the int that
 * ReadInteger and ReadBool return.
 */
#include "core/common/ini_file.h"

#include <charconv>
#include <limits>

namespace ostrel {

std::optional<int> ParseProfileInteger(std::string_view text) {
    bool negative = false;
    // The sign comes before any hex prefix, so "-0x10" gives -16.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The length checks keep a bare "0x" or "$" out of base 16; such text then fails in
    // from_chars.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    // A second sign is refused, since from_chars would take a leading '-' itself: "--5" gives
    // nothing.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    long long magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Trailing characters or a value beyond long long give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    // "0xFFFFFFFF" gives -1 and "0x80000000" gives INT_MIN; negative hex is checked like decimal,
    // so "-0xFFFFFFFF" gives nothing.
    if (base == 16 && !negative && value > std::numeric_limits<int>::max() &&
        value <= std::numeric_limits<unsigned int>::max()) {
        // Hexadecimal up to 0xFFFFFFFF is a 32-bit pattern, as for registry DWORDs.
        return static_cast<int>(static_cast<unsigned int>(value));
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

IniFile::IniFile(FileSystem& fileSystem, std::string path)
    : fileSystem_(fileSystem), path_(std::move(path)) {
    Reload();
}

void IniFile::Reload() {
    // The file is read before the lock is taken, so readers are not held up by the disk.
    const std::optional<std::string> text = fileSystem_.ReadFile(path_);
    std::lock_guard lock(mutex_);
    document_ = text ? IniDocument::Parse(*text) : IniDocument();
    // storedText_ holds the re-serialised text, not the raw bytes, so a write that changes no
    // value is skipped even in a file with LF endings; with no file it is empty and the first
    // write creates the file.
    storedText_ = text ? std::optional<std::string>(document_.Serialize()) : std::nullopt;
}

std::optional<std::string> IniFile::ReadValue(std::string_view section,
                                              std::string_view key) const {
    std::lock_guard lock(mutex_);
    return document_.Value(section, key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    return ReadValue(section, key).value_or(std::string(defaultValue));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> text = ReadValue(section, key);
    if (!text) return defaultValue;
    return ParseProfileInteger(*text).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // The default goes in as 1 or 0, so "yes" gives the default and "2" gives true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::string IniFile::ReadMultiLine(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    return document_.MultiLineValue(section, key).value_or(std::string(defaultValue));
}

std::vector<std::string> IniFile::ReadSections() const {
    std::lock_guard lock(mutex_);
    return document_.Sections();
}

std::vector<std::string> IniFile::ReadKeys(std::string_view section) const {
    std::lock_guard lock(mutex_);
    return document_.Keys(section);
}

bool IniFile::SectionExists(std::string_view section) const {
    std::lock_guard lock(mutex_);
    return document_.HasSection(section);
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    return Update([&](IniDocument& document) { document.SetValue(section, key, value); });
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    return Update([&](IniDocument& document) { document.DeleteKey(section, key); });
}

bool IniFile::EraseSection(std::string_view section) {
    return Update([&](IniDocument& document) { document.DeleteSection(section); });
}

bool IniFile::Update(const std::function<void(IniDocument&)>& change) {
    // The change and the Store run under one lock, so no other write comes between them.
    std::lock_guard lock(mutex_);
    change(document_);
    return Store();
}

IniDocument IniFile::Snapshot() const {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock.
    return document_;
}

bool IniFile::Store() {
    std::string text = document_.Serialize();
    // An empty storedText_ never equals text, so a file that did not exist is always written.
    if (text == storedText_) return true;
    if (!fileSystem_.WriteFileAtomic(path_, text)) return false;
    // storedText_ only moves on after a successful write, so a refused change is written again by
    // the next write.
    storedText_ = std::move(text);
    return true;
}

}  // namespace ostrel
