/*
 * Describes the computer list's columns and sorts rows by them. Each column has a caption and a
 * sort key, and the first thirteen map by position to a string member of TComputer.
 * ComputerColumnText and SortComputers index both tables with one column number, so the two arrays
 * must stay in the same order. Sorting compares the column's field by its key and breaks ties by
 * computer name.
 */
#include "core/console/computer_columns.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/common/number_helpers.h"
#include "core/console/address_check.h"

namespace ostrel {

namespace {

// The last two entries use SortKey::kNone and have no field, which is why kColumnFields is two
// shorter.
const std::array<ComputerColumn, 15> kColumns = {{
    {"Computer", SortKey::kText},
    {"IP Address", SortKey::kAddress},
    {"Status", SortKey::kText},
    {"Current User", SortKey::kText},
    {"Idle", SortKey::kDuration},
    {"System Uptime", SortKey::kDuration},
    {"Last Lock", SortKey::kDuration},
    {"Version", SortKey::kVersion},
    {"Layout", SortKey::kText},
    {"Comments", SortKey::kText},
    {"MAC Address", SortKey::kText},
    {"Group", SortKey::kText},
    {"Master IP", SortKey::kAddress},
    {"AdminMode", SortKey::kNone},
    {"SysUpTime", SortKey::kNone},
}};

// The field each column shows; the last two show nothing.
constexpr std::array<std::string TComputer::*, 13> kColumnFields = {
    &TComputer::computerName, &TComputer::internalIp, &TComputer::status,   &TComputer::currentUser,
    &TComputer::idleTime,     &TComputer::upTime,     &TComputer::lockTime, &TComputer::version,
    &TComputer::layout,       &TComputer::comments,   &TComputer::mac,      &TComputer::group,
    &TComputer::masterIp,
};

std::weak_ordering CompareText(std::string_view a, std::string_view b) {
    // Only ASCII A to Z are folded to lower case; other bytes compare by value, so "abc" and "ABC"
    // are equivalent.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](char x, char y) { return lower(x) <=> lower(y); });
}

// Values that fail to parse sort after all that parse, among themselves by text.
template <typename Value>
std::weak_ordering CompareParsed(const std::optional<Value>& a, const std::optional<Value>& b,
                                 std::string_view textA, std::string_view textB) {
    if (a && b) return *a <=> *b;
    // Parsed values come before unparsed ones: if only a parses, a sorts first.
    if (a || b) return a ? std::weak_ordering::less : std::weak_ordering::greater;
    return CompareText(textA, textB);
}

std::optional<std::vector<std::int64_t>> VersionParts(std::string_view text) {
    std::vector<std::int64_t> parts;
    // Versions compare as vectors, so "1.10" sorts after "1.9", and "1.2" sorts before "1.2.0".
    for (std::size_t start = 0;;) {
        const std::size_t dot = text.find('.', start);
        // When dot is npos, the count stays huge, and substr clamps it to the rest of the text.
        const auto n = ParseWholeNumber(text.substr(start, dot - start));
        if (!n) return std::nullopt;
        parts.push_back(*n);
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

std::weak_ordering CompareByKey(SortKey key, const std::string& a, const std::string& b) {
    switch (key) {
        case SortKey::kAddress:
            return CompareParsed(AddressToNumber(a), AddressToNumber(b), a, b);
        case SortKey::kDuration:
            return CompareParsed(ParseWholeNumber(a), ParseWholeNumber(b), a, b);
        case SortKey::kVersion:
            return CompareParsed(VersionParts(a), VersionParts(b), a, b);
        case SortKey::kText:
            return CompareText(a, b);
        case SortKey::kNone:
            break;
    }
    // kNone columns compare as equal, which leaves the ordering to the caller's tie-break.
    return std::weak_ordering::equivalent;
}

}  // namespace

std::span<const ComputerColumn> ComputerColumns() {
    return kColumns;
}

std::string ComputerColumnText(const TComputer& computer, int column) {
    if (column < 0 || column >= static_cast<int>(kColumnFields.size())) return {};
    const std::string& value = computer.*kColumnFields[static_cast<std::size_t>(column)];
    // Duration columns hold raw values, which are shown through FormatDuration; other columns show
    // the field as stored.
    return kColumns[static_cast<std::size_t>(column)].key == SortKey::kDuration
               ? FormatDuration(std::string_view(value))
               : value;
}

void SortComputers(TComputerList& list, int column, bool ascending) {
    if (column < 0 || column >= static_cast<int>(kColumnFields.size())) return;
    const SortKey key = kColumns[static_cast<std::size_t>(column)].key;
    if (key == SortKey::kNone) return;
    const auto field = kColumnFields[static_cast<std::size_t>(column)];
    list.Sort([&](const TComputer& x, const TComputer& y) {
        // Descending swaps the operands instead of negating the result, so the name tie-break
        // reverses as well.
        const TComputer& a = ascending ? x : y;
        const TComputer& b = ascending ? y : x;
        std::weak_ordering order = CompareByKey(key, a.*field, b.*field);
        // Any pair with equal keys falls back to case-insensitive name order.
        if (order == 0) order = CompareText(a.computerName, b.computerName);
        return order < 0;
    });
}

}  // namespace ostrel
