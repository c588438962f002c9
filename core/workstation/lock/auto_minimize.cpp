/*
 * Decides which windows auto-minimize hides: each whose title is not on the kept list. An empty
 * title is reported as a phrase.
 */
#include "core/workstation/lock/auto_minimize.h"

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

constexpr std::array<std::string_view, 6> kKeptTitles = {
    "Screen Saver", "Blank Screen Saver", "Windows Screen Saver",
    "Passwords",    "ScreenSaver search", "Ostrel"};

}  // namespace

std::string AutoMinimizeTitle(std::string_view title) {
    return title.empty() ? "there is no title bar" : std::string(title);
}

// The match is exact and case-sensitive, so "ostrel" would be hidden.
bool AutoMinimizeHides(std::string_view title) {
    return std::find(kKeptTitles.begin(), kKeptTitles.end(), title) == kKeptTitles.end();
}

}  // namespace ostrel
