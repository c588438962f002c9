/*
 * Keeps a mounted list that the test changes with Insert and Remove, calling the handlers from
 * StartWatching when they are set. Before StartWatching, changes only update the list.
 */
#pragma once

#include <algorithm>

#include "core/platform/removable_drives.h"

namespace ostrel {

// Drives a test inserts and removes.
class FakeRemovableDrives : public RemovableDrives {
public:
    std::vector<RemovableDrive> Mounted() const override { return mounted; }
    void StartWatching(Handler inserted, Handler removed) override {
        inserted_ = std::move(inserted);
        removed_ = std::move(removed);
    }

    void Insert(const RemovableDrive& drive) {
        mounted.push_back(drive);
        if (inserted_) inserted_(drive);
    }
    void Remove(const RemovableDrive& drive) {
        // Matches by mount point alone, so every entry at that point is removed, and the removed
        // handler runs even if nothing matched.
        std::erase_if(mounted, [&drive](const RemovableDrive& d) {
            return d.mountPoint == drive.mountPoint;
        });
        if (removed_) removed_(drive);
    }

    std::vector<RemovableDrive> mounted;

private:
    Handler inserted_;
    Handler removed_;
};

}  // namespace ostrel
