#pragma once

#include <functional>
#include <set>
#include <vector>

#include "core/platform/hot_keys.h"

namespace ostrel {

// Records the hot keys added; Activate registers every one. Press calls the handler as the
// desktop would.
class RecordingHotKeys : public HotKeys {
public:
    void SetPressedHandler(std::function<void(int number)> pressed) override {
        pressed_ = std::move(pressed);
    }
    void Clear() override {
        added.clear();
        registered_.clear();
    }
    void Add(const NumberedHotKey& hotKey) override { added.push_back(hotKey); }
    void Activate() override {
        for (const NumberedHotKey& hotKey : added) registered_.insert(hotKey.number);
    }
    bool Registered(int number) const override { return registered_.count(number) != 0; }

    void Press(int number) const {
        if (pressed_) pressed_(number);
    }

    std::vector<NumberedHotKey> added;

private:
    std::function<void(int)> pressed_;
    std::set<int> registered_;
};

}  // namespace ostrel
