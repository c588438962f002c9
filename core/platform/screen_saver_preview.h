#pragma once

#include <cstdint>

namespace ostrel {

// The program's screen-saver preview, drawn into a window of the desktop's screen-saver settings.
class ScreenSaverPreview {
public:
    virtual ~ScreenSaverPreview() = default;

    // A preview of this program is drawing already. False without a display.
    virtual bool Drawing() const = 0;
    // Draws into the window until that window goes away; false when there is no display.
    virtual bool Draw(std::uint32_t parentWindow) = 0;
};

}  // namespace ostrel
