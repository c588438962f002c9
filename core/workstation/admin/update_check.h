#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// This build as the version file knows it: a day count since 30 December 1899, and its text.
inline constexpr int kThisTimeCode = 40989;
inline constexpr const char* kThisVersionText = "3.0 (March 21st, 2012)";

// Where the version file lives on the update server, and where a download is kept under the
// data folder.
inline constexpr const char* kVersionFilePath = "/dev/ostrel-version.dat";
inline constexpr const char* kUpdateFolderName = "updates";
inline constexpr const char* kUpdateDownloadName = "ostrel30-setup.exe";

// One offer of the version file: the release, or the beta (its tags start with "b").
struct VersionEntry {
    std::string version;
    std::string date;
    std::string timecode;
    std::string url;
    std::string text;
    std::string sha256;  // the download's SHA-256 in hex
};

struct VersionFile {
    VersionEntry release;
    VersionEntry beta;
};

// Each value is the text between its opening and closing tag; a tag that does not occur gives
// the whole document.
VersionFile ParseVersionFile(std::string_view document);

// What the dialog offers.
struct UpdateOffer {
    std::string newVersion;  // "<version> (<date>)"
    std::string changes;
    std::string url;
    std::string sha256;
    bool beta = false;
};

enum class UpdateNews { kCurrent, kNewVersion, kUnreadableTimeCode };

struct UpdateVerdict {
    UpdateNews news = UpdateNews::kCurrent;
    UpdateOffer offer;  // with kNewVersion
};

// The release's time code decides whether there is news; the beta is offered instead when betas
// are wanted and its time code is a number not below the release's.
UpdateVerdict JudgeVersionFile(std::string_view document, bool wantsBetas);

// The version file's address on the server the setting names ("http://host[:port]", a trailing
// "/" allowed); nothing when the setting is empty or no http or https address.
std::optional<std::string> VersionFileUrl(const std::string& server);

// True for an http or https address with a host: the only downloads the updater fetches.
bool IsWebAddress(std::string_view url);

// True when the expected checksum is 64 hexadecimal digits equal to the actual one, letter case
// aside. An offer without a checksum never matches.
bool ChecksumMatches(std::string_view expectedHex, std::string_view actualHex);

}  // namespace ostrel
