/*
 * Reads the update server's version file, decides whether it brings news for this build, and
 * checks addresses and checksums for the updater. ParseVersionFile pulls each field of the release
 * and beta offers out of the tagged text with Tagged. JudgeVersionFile turns the chosen entry into
 * an UpdateOffer. VersionFileUrl builds the file's address only from a setting that IsWebAddress
 * accepts, and ChecksumMatches compares the offer's SHA-256 with the one computed for the
 * download.
 */
#include "core/workstation/admin/update_check.h"

#include "core/common/number_helpers.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

std::string Tagged(std::string_view document, const std::string& tag) {
    return TextBetween(document, "<" + tag + ">", "</" + tag + ">");
}

// An empty prefix reads the release's tags (<version>), "b" reads the beta's (<bversion>); the
// braces fill VersionEntry in member order, so the tag order here must follow the struct's.
VersionEntry EntryOf(std::string_view document, const std::string& prefix) {
    return {Tagged(document, prefix + "version"),  Tagged(document, prefix + "date"),
            Tagged(document, prefix + "timecode"), Tagged(document, prefix + "url"),
            Tagged(document, prefix + "text"),     Tagged(document, prefix + "sha256")};
}

UpdateOffer OfferOf(const VersionEntry& entry, bool beta) {
    return {entry.version + " (" + entry.date + ")", entry.text, entry.url, entry.sha256, beta};
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

VersionFile ParseVersionFile(std::string_view document) {
    return {EntryOf(document, ""), EntryOf(document, "b")};
}

UpdateVerdict JudgeVersionFile(std::string_view document, bool wantsBetas) {
    const VersionFile file = ParseVersionFile(document);
    // Only the release's time code decides whether there is news: a release whose code is 40989 or
    // lower gives kCurrent even when the beta's code is higher.
    const std::optional<std::int64_t> release = ParseWholeNumber(file.release.timecode);
    if (!release) return {UpdateNews::kUnreadableTimeCode, {}};
    if (*release <= kThisTimeCode) return {UpdateNews::kCurrent, {}};
    // Compared as numbers: compared as texts, "9999" would stand above "41000".
    const std::optional<std::int64_t> beta = ParseWholeNumber(file.beta.timecode);
    // Equal codes favour the beta: release 41000 and beta 41000 offer the beta, while an
    // unreadable beta code falls back to the release.
    if (wantsBetas && beta && *beta >= *release) {
        return {UpdateNews::kNewVersion, OfferOf(file.beta, true)};
    }
    return {UpdateNews::kNewVersion, OfferOf(file.release, false)};
}

bool IsWebAddress(std::string_view url) {
    // Any space, control byte or DEL anywhere refuses the address, so it is one word.
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    const std::string lower = LowerCaseAscii(url);
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (lower.starts_with(scheme)) return lower.size() > scheme.size() && lower[scheme.size()] != '/';
    }
    return false;
}

std::optional<std::string> VersionFileUrl(const std::string& server) {
    if (!IsWebAddress(server)) return std::nullopt;
    const std::string base = server.back() == '/' ? server.substr(0, server.size() - 1) : server;
    return base + kVersionFilePath;
}

bool ChecksumMatches(std::string_view expectedHex, std::string_view actualHex) {
    constexpr std::size_t kDigits = 64;
    // An empty expected checksum fails here on length, which is how an offer without one never
    // matches.
    if (expectedHex.size() != kDigits || actualHex.size() != kDigits) return false;
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (!IsHexDigit(expectedHex[i]) || !IsHexDigit(actualHex[i])) return false;
    }
    return LowerCaseAscii(expectedHex) == LowerCaseAscii(actualHex);
}

}  // namespace ostrel
