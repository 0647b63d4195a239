// Blinking text: the phase every drawing host follows, and whether the screen has any.
#include "platform/pc/blink.h"

#include <algorithm>
#include <cmath>

namespace pc {

bool blinkVisibleAt(double ms) { return static_cast<long long>(std::floor(ms / BlinkHalfMs)) % 2 == 0; }

double nextBlinkFlip(double ms) { return (std::floor(ms / BlinkHalfMs) + 1) * BlinkHalfMs; }

bool textBlinks(const Video& video) {
    if (video.graphics()) return false;
    const auto count = static_cast<std::ptrdiff_t>(video.columns * Rows);
    return std::any_of(video.cells.begin(), video.cells.begin() + count,
                       [](const TextCell& cell) { return (cell.attr & 0x80u) != 0; });
}

}  // namespace pc
