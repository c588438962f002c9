#pragma once

#include <cstdint>
#include <vector>

#include "core/platform/screen_saver_preview.h"

namespace ostrel {

// Records the windows it is asked to draw into; `drawing` is what Drawing answers.
class RecordingScreenSaverPreview : public ScreenSaverPreview {
public:
    bool Drawing() const override { return drawing; }
    bool Draw(std::uint32_t parentWindow) override {
        drawnInto.push_back(parentWindow);
        return true;
    }

    bool drawing = false;
    std::vector<std::uint32_t> drawnInto;
};

}  // namespace ostrel
