// Filled boxes of pixels on the graphics screen.
#include <algorithm>
#include <cmath>

#include "dos/screen.h"
#include "dos/step_internal.h"
#include "platform/pc/machine.h"

namespace {

// One axis of a box: both ends rounded to the nearest pixel (ties to even), put in order and
// clipped to 0..last. False when nothing of it lies on the screen.
bool span(float a, float b, int last, int& from, int& to) {
    if (std::isnan(a) || std::isnan(b)) return false;
    float lo = std::nearbyint(std::min(a, b));
    float hi = std::nearbyint(std::max(a, b));
    lo = std::max(lo, 0.0f);
    hi = std::min(hi, static_cast<float>(last));
    if (lo > hi) return false;
    from = static_cast<int>(lo);
    to = static_cast<int>(hi);
    return true;
}

}  // namespace

void fillBox(float x1, float y1, float x2, float y2, int colour) {
    dos_detail::passStep();
    auto& v = pc::machine().video;
    if (!v.graphics() || colour < 0 || colour > 15) return;
    int left = 0, right = 0, top = 0, bottom = 0;
    if (!span(x1, x2, pc::ScreenWidth - 1, left, right) || !span(y1, y2, pc::ScreenHeight - 1, top, bottom))
        return;
    const int firstByte = left / 8;
    const int lastByte = right / 8;
    for (int y = top; y <= bottom; ++y) {
        for (int j = firstByte; j <= lastByte; ++j) {
            // The pixels of this byte inside the box; bit 7 is the leftmost pixel.
            const int from = std::max(left, j * 8) - j * 8;
            const int to = std::min(right, j * 8 + 7) - j * 8;
            const auto mask = static_cast<uint8_t>((0xFFu >> from) & (0xFFu << (7 - to)));
            const auto offset = static_cast<size_t>(y * 40 + j);
            for (int p = 0; p < 4; ++p) {
                auto& byte = v.planes[static_cast<size_t>(p)][offset];
                byte = (colour >> p) & 1 ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
            }
        }
    }
    v.forgetPrinted(top / 8, bottom / 8, firstByte, lastByte);
    ++v.generation;
}
