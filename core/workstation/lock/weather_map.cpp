/*
 * Turns forecast and radar pages into a map for an HTML layout. ForecastQueryAddress fills the
 * search address with a percent-encoded code. RadarPageAddress builds the radar address from the
 * search site and the link found in a forecast page. MapImageAddress takes the image address out
 * of a radar page. LayoutWithMap puts that image between the layout's map markers, and
 * MissingMapMarkersText reports when they are absent.
 */
#include "core/workstation/lock/weather_map.h"

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr std::string_view kRadarLinkStart = "<a href=\"/radar/radblast.asp?";
constexpr std::string_view kRadarLinkEnd = "\" class=\"br3\">Local Radar</a>";
constexpr std::string_view kRadarPath = "/radar/radblast.asp?";
constexpr std::string_view kMapImagePart = "cgi-bin/radar/WUNIDS_map?station=";
constexpr std::string_view kHttp = "http://";
constexpr std::size_t kMapLookBack = 30;

// "http://host:port" of an address; the whole text when it names no scheme.
std::string_view SiteOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return address;
    return address.substr(0, address.find('/', scheme + 3));
}

}  // namespace

std::string MissingMapMarkersText() {
    return std::string(kMapStartMarker) + std::string(kMapEndMarker) +
           " was not found in the layout file HTML.";
}

std::optional<std::string> ForecastQueryAddress(std::string_view searchAddress,
                                                std::string_view code) {
    // Only the first "*" is replaced; an address without one gives nothing.
    const std::size_t star = searchAddress.find('*');
    if (star == std::string_view::npos) return std::nullopt;
    return std::string(searchAddress.substr(0, star)) + PercentEncode(code) +
           std::string(searchAddress.substr(star + 1));
}

std::string RadarPageAddress(std::string_view searchAddress, std::string_view forecastPage) {
    const std::string address = std::string(SiteOf(searchAddress)) + std::string(kRadarPath) +
                                TextBetween(forecastPage, kRadarLinkStart, kRadarLinkEnd);
    // The address is cut at the first "\">", so it stops at the end of its attribute; without one,
    // the whole text stays.
    return address.substr(0, address.find("\">"));
}

std::optional<std::string> MapImageAddress(std::string_view radarPage) {
    const std::size_t part = radarPage.find(kMapImagePart);
    if (part == std::string_view::npos) return std::nullopt;
    const std::size_t start = radarPage.find(kHttp, part > kMapLookBack ? part - kMapLookBack : 0);
    // The address found must begin at or before the part, and its closing quote must come at or
    // after it; otherwise nothing is returned.
    if (start == std::string_view::npos || start > part) return std::nullopt;
    const std::size_t end = radarPage.find('"', start);
    if (end == std::string_view::npos || end < part) return std::nullopt;
    // A page read back from the browser's document writes "&" in attributes as "&amp;".
    return ReplaceAllExact(radarPage.substr(start, end - start), "&amp;", "&");
}

std::optional<std::string> LayoutWithMap(std::string_view layout, std::string_view mapAddress) {
    const std::size_t start = layout.find(kMapStartMarker);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t inside = start + kMapStartMarker.size();
    // The end marker is looked for only after the start marker. Both markers stay, and everything
    // between them is replaced by a 640 by 480 image.
    const std::size_t end = layout.find(kMapEndMarker, inside);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(layout.substr(0, inside)) + "<img src=\"" + std::string(mapAddress) +
           "\" width=\"640\" height=\"480\" border=\"0\">" + std::string(layout.substr(end));
}

}  // namespace ostrel
