#pragma once

#include <vector>

#include "core/workstation/admin/saver_catalog.h"

namespace ostrel {

// The screen-saver catalog behind the options dialog's ScreenSavers page: the page lists its
// entries and hands its buttons' work to it.
class SaverCatalogLink {
public:
    virtual ~SaverCatalogLink() = default;
    // The catalog's entries in file order.
    virtual std::vector<SaverEntry> Entries() const = 0;
    // "&Remove": takes the entry out of the catalog.
    virtual void Remove(const SaverEntry& entry) = 0;
    // "&Configure" and "&Preview" of the selected entry.
    virtual void Configure(const SaverEntry& entry) = 0;
    virtual void Preview(const SaverEntry& entry) = 0;
    // "Re-&Scan for ScreenSavers": asks, then searches again.
    virtual void Rescan() = 0;
};

}  // namespace ostrel
