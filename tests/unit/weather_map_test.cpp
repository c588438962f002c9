/*
 * These tests exercise pure string helpers for the weather map. They build a forecast search
 * address by putting the query in place of '*' in a template, then find the radar page link in
 * forecast HTML and the map image link in radar HTML. Last, they place an img tag between two
 * comment markers in a layout.
 */
#include "core/workstation/lock/weather_map.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The '*' marks where the query goes; the "&x=1" after it must survive unchanged.
constexpr const char* kSearch = "http://127.0.0.1:8090/cgi-bin/findweather?query=*&x=1";

TEST(WeatherMap, AddressesFromTheServicePages) {
    // The query is percent-encoded, so '&' becomes %26 and a space becomes %20, and a template
    // without '*' gives nullopt.
    EXPECT_EQ(ForecastQueryAddress(kSearch, "90210"),
              "http://127.0.0.1:8090/cgi-bin/findweather?query=90210&x=1");
    EXPECT_EQ(ForecastQueryAddress(kSearch, "a&b c"),
              "http://127.0.0.1:8090/cgi-bin/findweather?query=a%26b%20c&x=1");
    EXPECT_EQ(ForecastQueryAddress("http://h/no-star", "1"), std::nullopt);

    const char* forecast =
        "<p><a href=\"/radar/radblast.asp?ID=LAX&region=c4\">x</a>"
        "<a href=\"/radar/radblast.asp?ID=LAX&num=6\" class=\"br3\">Local Radar</a></p>";
    // The first link's query, cut at its end: the texts looked for bind the page, not the tags.
    EXPECT_EQ(RadarPageAddress(kSearch, forecast),
              "http://127.0.0.1:8090/radar/radblast.asp?ID=LAX&region=c4");

    const char* radar =
        "<img src=\"http://127.0.0.1:8090/cgi-bin/radar/WUNIDS_map?station=LAX&num=6\" alt=\"\">";
    EXPECT_EQ(MapImageAddress(radar),
              "http://127.0.0.1:8090/cgi-bin/radar/WUNIDS_map?station=LAX&num=6");
    // "&amp;" in the HTML is decoded to '&' in the returned address.
    EXPECT_EQ(MapImageAddress("<img src=\"http://h/cgi-bin/radar/WUNIDS_map?station=X&amp;n=6\">"),
              "http://h/cgi-bin/radar/WUNIDS_map?station=X&n=6");
    EXPECT_EQ(MapImageAddress("<p>no map</p>"), std::nullopt);
}

TEST(WeatherMap, TheImageTagGoesBetweenTheMarkersAndNowhereElse) {
    const std::string tag =
        "<img src=\"http://m/map.gif\" width=\"640\" height=\"480\" border=\"0\">";
    // Whatever lies between the markers is replaced. The tag always carries width 640, height 480
    // and border 0, and a missing end marker gives nullopt.
    EXPECT_EQ(
        LayoutWithMap("<a><!--OSTREL_MAP_START--><!--OSTREL_MAP_END--><b>", "http://m/map.gif"),
        "<a><!--OSTREL_MAP_START-->" + tag + "<!--OSTREL_MAP_END--><b>");
    EXPECT_EQ(LayoutWithMap("<!--OSTREL_MAP_START-->old<!--OSTREL_MAP_END-->", "http://m/map.gif"),
              "<!--OSTREL_MAP_START-->" + tag + "<!--OSTREL_MAP_END-->");
    EXPECT_EQ(LayoutWithMap("<!--OSTREL_MAP_START--> no end", "x"), std::nullopt);
    EXPECT_EQ(
        MissingMapMarkersText(),
        "<!--OSTREL_MAP_START--><!--OSTREL_MAP_END--> was not found in the layout file HTML.");
}

}  // namespace
}  // namespace ostrel
