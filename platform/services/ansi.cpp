// The text screen as UTF-8 with ANSI colours.
#include "platform/services/ansi.h"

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

std::string sgr(uint8_t attr) {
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

std::string textScreenAnsi(const Video& v, int firstRow, int lastRow) {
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
                out += sgr(c.attr);
                current = c.attr;
            }
            out += c.ch == 0 ? std::string(" ") : cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(&c.ch), 1));
        }
        out += "\x1b[0m\r\n";
    }
    return out;
}

std::string exitPanelAnsi(const Video& v) { return "\x1b[H\x1b[2J" + textScreenAnsi(v, 1, 23); }

}  // namespace pc
