// The 16 standard PC colours as RGB, and how a host shows them: as the PC did, or in high contrast.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

inline constexpr std::array<uint32_t, 16> Palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// How the hosts show the colours. Original: the PC's palette, as the game was made for it, in
// which the table's light grey leaves light red (the scores) at 1.35:1, light cyan ("UW BEURT")
// at 1.9:1 and yellow (the slot numbers) at 2.18:1. High: each colour made lighter or darker, as
// the ground it stands on asks, until it stands out from it by at least LeastTextContrast; the grey
// table is white and the menu's light red a dark red, so that the cards keep their own red and dark
// grey and the menu its yellow. The screen the game draws is the same in both: only its showing
// differs.
enum class Contrast { Original, High };

// The least contrast of a colour on its ground in high contrast: the web's accessibility
// guidelines' (WCAG 2) level for ordinary text.
inline constexpr double LeastTextContrast = 4.5;

// The relative luminance of a colour (0 black to 1 white) and the contrast ratio of two (1 to 21),
// as the web's accessibility guidelines define them.
double relativeLuminance(uint32_t rgb);
double contrastRatio(uint32_t a, uint32_t b);

// The RGB of each colour number on each ground: in the graphics mode the ground is the shade in
// which colour 0 is shown, in the text mode a cell's background. A colour on its own ground is the
// ground's RGB, so that a text written in the ground colour (out of view on purpose) stays out of
// view.
class ShownColours {
public:
    explicit ShownColours(Contrast contrast);
    uint32_t ground(int ground) const { return on_[static_cast<std::size_t>(ground & 15)][static_cast<std::size_t>(ground & 15)]; }
    uint32_t on(int colour, int ground) const {
        return on_[static_cast<std::size_t>(ground & 15)][static_cast<std::size_t>(colour & 15)];
    }

private:
    std::array<std::array<uint32_t, 16>, 16> on_{};   // [ground][colour]
};

// The colours of a contrast, made once.
const ShownColours& shownColours(Contrast contrast);

// "original" or "high", as the settings and the command line name them, and back: the original's
// for any other word.
const char* contrastWord(Contrast contrast);
Contrast contrastNamed(const char* word);

}  // namespace pc
