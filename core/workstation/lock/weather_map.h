#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

inline constexpr std::string_view kMapStartMarker = "<!--OSTREL_MAP_START-->";
inline constexpr std::string_view kMapEndMarker = "<!--OSTREL_MAP_END-->";

// "<!--OSTREL_MAP_START--><!--OSTREL_MAP_END--> was not found in the layout file HTML."
std::string MissingMapMarkersText();

// The forecast query: the service's search address with the code, percent-encoded, in place of
// its "*"; nothing when the address has no "*".
std::optional<std::string> ForecastQueryAddress(std::string_view searchAddress,
                                                std::string_view code);

// The radar page the forecast page links to: the service's site (scheme and host of the search
// address) + "/radar/radblast.asp?" + the query of the page's "Local Radar" link, cut before the
// first "\">".
std::string RadarPageAddress(std::string_view searchAddress, std::string_view forecastPage);

// The map image of the radar page: the "http://" address that holds
// "cgi-bin/radar/WUNIDS_map?station=", up to the next double quote, with "&amp;" read as "&";
// nothing when there is none.
std::optional<std::string> MapImageAddress(std::string_view radarPage);

// The layout with the map's image tag, and nothing else, between its two markers; nothing when
// the layout lacks them.
std::optional<std::string> LayoutWithMap(std::string_view layout, std::string_view mapAddress);

}  // namespace ostrel
