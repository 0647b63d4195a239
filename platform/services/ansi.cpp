// The text screen as UTF-8 with ANSI colours.
#include "platform/services/ansi.h"

#include <array>
#include <string_view>

#include "platform/pc/cp437.h"

namespace pc {

int ansiColourIndex(int pcColour) {
    // PC order: black, blue, green, cyan, red, magenta, brown, light grey.
    // ANSI order: black, red, green, yellow, blue, magenta, cyan, white.
    static constexpr int Map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return Map[pcColour & 7];
}

namespace {

// xterm's default 16 colours, in ANSI order.
constexpr std::array<uint32_t, 16> Xterm16 = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The ANSI colour nearest to rgb; with against (not -1), among those that stand out from it.
int nearestAnsi16(uint32_t rgb, int against) {
    const auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    int best = -1, bestDistance = 0;
    for (int ansi = 0; ansi < 16; ++ansi) {
        const uint32_t have = Xterm16[static_cast<size_t>(ansi)];
        if (against >= 0 && contrastRatio(have, Xterm16[static_cast<size_t>(against)]) < LeastTextContrast) continue;
        int distance = 0;
        for (const int shift : {16, 8, 0}) distance += (channel(have, shift) - channel(rgb, shift)) * (channel(have, shift) - channel(rgb, shift));
        if (best < 0 || distance < bestDistance) {
            best = ansi;
            bestDistance = distance;
        }
    }
    return best;
}

// An ANSI colour 0-15 as SGR: 30-37 and 90-97 for a foreground, 40-47 and 100-107 for a background.
std::string ansi16Sgr(int ansi, bool background) {
    const int base = ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
    return std::to_string(base + (ansi & 7));
}

std::string highContrastSgr(uint8_t attr) {
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    const ShownColours& shown = shownColours(Contrast::High);
    const int ground = nearestAnsi16(shown.ground(bg), -1);
    const int text = fg == bg ? ground : nearestAnsi16(shown.on(fg, bg), ground);
    std::string out = "\x1b[0;" + ansi16Sgr(text, false) + ";" + ansi16Sgr(ground, true);
    if (attr & 0x80) out += ";5";
    out += 'm';
    return out;
}

std::string sgr(uint8_t attr, Contrast contrast) {
    if (contrast == Contrast::High) return highContrastSgr(attr);
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    std::string out = "\x1b[0;";
    out += std::to_string((fg < 8 ? 30 : 90) + ansiColourIndex(fg));
    out += ';';
    out += std::to_string(40 + ansiColourIndex(bg));
    if (attr & 0x80) out += ";5";
    out += 'm';
    return out;
}

bool blankOnBlack(const TextCell& c) { return (c.ch == ' ' || c.ch == 0) && (c.attr & 0xF0) == 0; }

}  // namespace

std::string textScreenAnsi(const Video& v, int firstRow, int lastRow, Contrast contrast) {
    std::string out;
    if (firstRow < 1) firstRow = 1;
    if (lastRow > Rows) lastRow = Rows;
    for (int row = firstRow; row <= lastRow; ++row) {
        int last = v.columns;
        while (last >= 1 && blankOnBlack(v.cell(row, last))) --last;
        int current = -1;
        for (int column = 1; column <= last; ++column) {
            const TextCell& c = v.cell(row, column);
            if (c.attr != current) {
                out += sgr(c.attr, contrast);
                current = c.attr;
            }
            out += c.ch == 0 ? std::string(" ") : cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&c.ch), 1));
        }
        out += "\x1b[0m\r\n";
    }
    return out;
}

std::string exitPanelAnsi(const Video& v, Contrast contrast) {
    return "\x1b[H\x1b[2J" + textScreenAnsi(v, 1, 23, contrast);
}

}  // namespace pc
