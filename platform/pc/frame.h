// Turning the emulated screen into what a player sees: RGB pixels, and cells read back from pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/palette.h"
#include "platform/pc/pointer_map.h"

namespace pc {

// The displayed picture: 320x200 in the graphics mode (colour 0 in the current ground shade),
// 720x400 in the text mode (9x16 cells; 40-column text doubled in width). 0xRRGGBB per pixel.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
};

// blinkVisible: the phase of blinking text (true shows it); contrast: the colours it is shown in.
void renderFrame(const Video& video, bool blinkVisible, Frame& out, Contrast contrast = Contrast::Original);
// The size of the picture renderFrame makes of the video's mode.
int frameWidth(const Video& video);
int frameHeight(const Video& video);

// The text cell under a point of that picture, in its pixels (x across, y down; a pixel covers
// [x, x + 1)): 8x8 cells in the graphics mode, 9x16 in the 80-column text mode and 18x16 at 40
// columns. Nothing outside the picture.
std::optional<Cell> cellAtFramePoint(const Video& video, double x, double y);

// What a graphics-mode cell shows, read back from its 64 pixels: one glyph in one colour over
// colour 0 gives that code and colour; only colour 0 gives a space and colour -1 (shown "."); one
// colour everywhere gives code 219 (█) in it; anything else gives unreadable (shown "¤" and "?").
struct CellReading {
    uint8_t code = ' ';
    int colour = -1;         // -1: no colour (a blank cell)
    bool unreadable = false;
};
CellReading readCell(const Video& video, int row, int column);

}  // namespace pc
