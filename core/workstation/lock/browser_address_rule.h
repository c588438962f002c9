#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// The local files a lock browser may show besides web pages, as absolute paths: whole files, and
// folders (ending with "/") admitting every file below them.
struct BrowserPlaces {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// The lock screen's places: the layout's folder (none for a layout at the root of the file
// system), its substituted copy, and the program folder's shipped pages (the mini-browser's page,
// the help pages, the layout guide, the readme), never the rest of the program folder.
BrowserPlaces LockPagePlaces(std::string_view layoutFile, std::string_view copyPath,
                             std::string_view programFolder);

// Whether a lock browser may show or load the address: an http or https page, about:blank, a
// blob made by an http or https page, or a file address (no host but "localhost") whose path,
// percent-decoded and with its "." and ".." steps taken, is one of the places. Every other
// address is refused, the scheme's letter case ignored: other schemes (data, javascript,
// view-source, the engine's own chrome, devtools and qrc pages, about pages but about:blank),
// file addresses elsewhere or naming another host, and texts that are no address.
bool BrowserMayShow(std::string_view address, const BrowserPlaces& places);

// What a page asks its browser to fetch besides pages and frames.
enum class PageFetch { kImage, kOther };

// Whether a page shown from `pageAddress` may fetch `address`: an address a lock browser may
// show, and none on the web for a page shown from a local file (the layout reaches no host),
// images aside (a weather map in the layout).
bool PageMayFetch(std::string_view pageAddress, std::string_view address, PageFetch kind,
                  const BrowserPlaces& places);

// The daily log line of an address a lock browser refused.
std::string RefusedAddressLine(std::string_view address);
// The daily log line of a page's file chooser that a lock browser did not open.
std::string RefusedFileChooserLine(std::string_view pageAddress);

}  // namespace ostrel
