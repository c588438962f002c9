/*
 * Holds the console's list of workstations built from tagged status reports, with a
 * name-to-position map byName_ kept beside the vector. MergeStatusReport looks a report up by its
 * computer name and either overwrites that row or appends a new one. The removal methods keep
 * byName_ consistent, either by shifting positions or by rebuilding the map. Every field is cut to
 * a per-tag length bound when it is read.
 */
#include "core/console/computer_list.h"

#include <algorithm>
#include <array>

#include "core/console/manager_log.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

constexpr std::size_t kLongText = 255;

// Each report tag is copied into its member and truncated to its bound; for example, internalIp
// keeps at most 15 characters and rdp at most 3.
const std::array<ComputerField, 14> kFields = {{
    {kComputerNameTag, kLongText, &TComputer::computerName},
    {kInternalIpTag, 15, &TComputer::internalIp},
    {kMacTag, 18, &TComputer::mac},
    {kStatusTag, kLongText, &TComputer::status},
    {kCurrentUserTag, kLongText, &TComputer::currentUser},
    {kIdleTimeTag, kLongText, &TComputer::idleTime},
    {kUptimeTag, kLongText, &TComputer::upTime},
    {kGroupTag, kLongText, &TComputer::group},
    {kVersionTag, kLongText, &TComputer::version},
    {kCommentsTag, kLongText, &TComputer::comments},
    {kMasterIpTag, kLongText, &TComputer::masterIp},
    {kLayoutTag, kLongText, &TComputer::layout},
    {kRdpTag, 3, &TComputer::rdp},
    {kLockTimeTag, kLongText, &TComputer::lockTime},
}};

std::string Bounded(std::string text, std::size_t bound) {
    if (text.size() > bound) text.resize(bound);
    return text;
}

}  // namespace

std::span<const ComputerField> ComputerFields() {
    return kFields;
}

std::string TagValue(std::string_view text, std::string_view tag) {
    const std::string start = "<" + std::string(tag) + ">";
    const std::size_t at = text.find(start);
    // With no start tag, the whole text is returned rather than an empty string; a missing end tag
    // keeps everything after the start tag.
    if (at == std::string_view::npos) return std::string(text);
    std::string_view rest = text.substr(at + start.size());
    return std::string(rest.substr(0, rest.find("</" + std::string(tag) + ">")));
}

std::optional<std::size_t> TComputerList::IndexOfName(std::string_view name) const {
    const auto found = byName_.find(std::string(name));
    if (found == byName_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::size_t> TComputerList::IndexOfReport(std::string_view report) const {
    // The name is bounded the same way MergeStatusReport bounds it, so a name longer than 255
    // characters still finds its row.
    return IndexOfName(Bounded(TagValue(report, kComputerNameTag), kLongText));
}

std::size_t TComputerList::MergeStatusReport(std::string_view report) {
    const std::size_t index = IndexOfReport(report).value_or(computers_.size());
    // An unknown name appends a default row at index size(), so the same index serves both cases.
    if (index == computers_.size()) computers_.emplace_back();
    TComputer& target = computers_[index];
    for (const ComputerField& field : kFields) {
        target.*field.member = Bounded(TagValue(report, field.tag), field.bound);
    }
    // emplace leaves an existing entry alone, so a known name keeps its position.
    byName_.emplace(target.computerName, index);
    return index;
}

int TComputerList::ComputerGetIndex(std::string_view name, ManagerLog& log) const {
    log.LogShort("ComputerGetIndex:" + std::string(name));
    // Searches from the end by exact name without using byName_, so among duplicate names the last
    // row wins.
    for (std::size_t i = computers_.size(); i-- > 0;) {
        if (computers_[i].computerName == name) {
            log.LogShort("ComputerGetIndex: Found: " + std::to_string(i));
            return static_cast<int>(i);
        }
    }
    log.LogShort("ComputerGetIndex: NOT Found: -1");
    return -1;
}

void TComputerList::RemoveAt(std::size_t index) {
    RemoveRange(index, 1);
}

void TComputerList::RemoveRange(std::size_t first, std::size_t count) {
    if (first >= computers_.size() || count == 0) return;
    count = std::min(count, computers_.size() - first);
    // Names are erased from the map before the rows go, while they can still be read.
    for (std::size_t i = first; i < first + count; ++i) byName_.erase(computers_[i].computerName);
    const auto begin = computers_.begin() + static_cast<std::ptrdiff_t>(first);
    computers_.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
    for (auto& [name, position] : byName_) {
        // Positions after the removed block move down by count; for example, removing 2 rows at 1
        // turns position 5 into 3.
        if (position > first) position -= count;
    }
}

void TComputerList::RemoveRows(const std::vector<std::size_t>& rows) {
    // Out-of-range or repeated row numbers do no harm; the remaining rows keep their relative
    // order, and the index is rebuilt from scratch.
    std::vector<bool> gone(computers_.size(), false);
    for (const std::size_t row : rows) {
        if (row < gone.size()) gone[row] = true;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < computers_.size(); ++i) {
        if (!gone[i]) computers_[kept++] = std::move(computers_[i]);
    }
    computers_.resize(kept);
    RebuildNameIndex();
}

void TComputerList::Clear() {
    computers_.clear();
    byName_.clear();
}

void TComputerList::RebuildNameIndex() {
    byName_.clear();
    // If two rows share a name, emplace keeps the first position.
    for (std::size_t i = 0; i < computers_.size(); ++i)
        byName_.emplace(computers_[i].computerName, i);
}

}  // namespace ostrel
