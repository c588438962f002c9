/*
 * Assembles the URLs sent to a workstation's remote-control port in two forms: CommandUrl for the
 * wire and SafeUrl for logs, which differ only in the password text. Both go through Target, so
 * parameter order and encoding are identical between what is sent and what is logged.
 */
#include "core/console/command_url.h"

#include "core/common/text_helpers.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

// The target with the password text as given: encoded for the wire, or the mask for a log.
std::string Target(std::string_view command, std::string_view user, std::string_view passwordText,
                   std::string_view params, std::span<const UrlParam> extra) {
    std::string target = "/" + std::string(command) + "?";
    const auto add = [&target](std::string_view name, std::string_view value) {
        // The first parameter follows "?" directly; each later one is preceded by "&".
        if (target.back() != '?') target += "&";
        target.append(name).append("=").append(value);
    };
    add(kUserParam, PercentEncode(user));
    // The password text is inserted verbatim: CommandTarget encodes it beforehand, and SafeUrl
    // passes the mask.
    add(kPasswordParam, passwordText);
    add(kParamsParam, PercentEncode(params));
    for (const UrlParam& param : extra) add(param.name, PercentEncode(param.value));
    return target;
}

std::string Origin(std::string_view address) {
    return "http://" + std::string(address) + ":" + std::to_string(kRemoteControlPort);
}

}  // namespace

std::string CommandTarget(std::string_view command, const ConsoleCredentials& credentials,
                          std::string_view params, std::span<const UrlParam> extra) {
    return Target(command, credentials.user, PercentEncode(credentials.password), params, extra);
}

std::string CommandUrl(std::string_view address, std::string_view command,
                       const ConsoleCredentials& credentials, std::string_view params,
                       std::span<const UrlParam> extra) {
    return Origin(address) + CommandTarget(command, credentials, params, extra);
}

std::string SafeUrl(std::string_view address, std::string_view command,
                    const ConsoleCredentials& credentials, std::string_view params,
                    std::span<const UrlParam> extra) {
    return Origin(address) + Target(command, credentials.user, kMaskedPassword, params, extra);
}

}  // namespace ostrel
