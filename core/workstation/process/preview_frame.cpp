/*
 * Works out the screen-saver preview's layout for one animation phase: a band across the parent
 * window, the text's corner, and two rows of icons that scroll in opposite directions.
 * NextPreviewPhase advances the phase and PreviewFrameAt places everything for it.
 */
#include "core/workstation/process/preview_frame.h"

namespace ostrel {

namespace {

constexpr int kBandTop = 43;
constexpr int kBandBottom = 65;
constexpr int kTextLeft = 45;
constexpr int kUpperRowY = 0;
constexpr int kLowerRowY = 76;
constexpr int kIconsPerRow = 6;

}  // namespace

int NextPreviewPhase(int phase) {
    // The phase wraps at the icon size, so each row has moved exactly one icon width when it
    // starts over and looks continuous.
    return (phase + 1) % kPreviewIconSize;
}

PreviewFrame PreviewFrameAt(int phase, int parentWidth) {
    PreviewFrame frame;
    frame.bandTopLeft = {0, kBandTop};
    frame.bandBottomRight = {parentWidth + kPreviewIconSize, kBandBottom};
    frame.textTopLeft = {kTextLeft, kBandTop};
    for (int i = 0; i < kIconsPerRow; ++i) {
        // Upper icon i sits at phase + (i - 1) * size, so the row starts one icon left of 0 and
        // moves right. Lower icon i sits at (5 - i) * size - phase and moves left.
        const int step = (i - 1) * kPreviewIconSize;
        frame.icons[static_cast<std::size_t>(i)] = {phase + step, kUpperRowY};
        frame.icons[static_cast<std::size_t>(kIconsPerRow + i)] = {
            (kIconsPerRow - 1 - i) * kPreviewIconSize - phase, kLowerRowY};
    }
    return frame;
}

}  // namespace ostrel
