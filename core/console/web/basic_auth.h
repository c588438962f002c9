#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

// The realm the web interface's 401 names, and its pages' title.
inline constexpr std::string_view kWebRealm = "Ostrel Mobile Manager";

// A user name and password as a browser sends them with HTTP Basic authentication.
struct BasicCredentials {
    std::string user;
    std::string password;
};

// The pair of an "Authorization" header value "Basic " + Base64(user ":" password), cut at the
// first ":". Nothing when the value is of another scheme, not Base64, or has no ":".
std::optional<BasicCredentials> ParseBasicAuthorization(std::string_view header);

// The "WWW-Authenticate" value that asks a browser for credentials for the realm.
std::string BasicChallenge();

}  // namespace ostrel
