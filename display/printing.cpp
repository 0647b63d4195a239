// Printing texts and numbers at the cursor: the fit rule, wrapping, line ends and scrolling.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/screen.h"
#include "display/text_internal.h"
#include "platform/font.h"
#include "platform/machine.h"

namespace {

constexpr int ScrollRows = 24;  // rows 1 to 24 scroll; row 25 never does

// Writes the characters of a run into the cells of one text row, from the cursor on; the caller
// has made sure that they fit. In the graphics mode all 64 pixels of each cell change: glyph pixels
// take the foreground colour, the others colour 0. Every cell of the 40-column grid is byte-aligned,
// so a glyph row is one whole byte in each of the four planes.
void putRun(pc::Video& v, std::string_view run) {
    if (v.graphics()) {
        const int colour = v.foreground;
        const auto first = static_cast<size_t>((v.cursorRow - 1) * 8 * 40 + (v.cursorColumn - 1));
        uint8_t* plane[4];
        uint8_t mask[4];
        for (size_t p = 0; p < 4; ++p) {
            plane[p] = v.planes[p].data() + first;
            mask[p] = (colour >> p) & 1 ? 0xFF : 0x00;
        }
        for (const char ch : run) {
            // The glyph is copied out first: the stores into the planes could otherwise be taken
            // to change the font, and each of its rows would be read again for every plane.
            uint64_t glyph;
            std::memcpy(&glyph, pc::Font8x8[static_cast<uint8_t>(ch)], sizeof glyph);
            if constexpr (std::endian::native == std::endian::big) glyph = __builtin_bswap64(glyph);
            for (size_t line = 0; line < 8; ++line) {
                const auto bits = static_cast<uint8_t>(glyph >> (8 * line));
                for (size_t p = 0; p < 4; ++p) plane[p][line * 40] = bits & mask[p];
            }
            for (auto& at : plane) ++at;
        }
    } else {
        const uint8_t attr = display_detail::currentAttribute();
        pc::TextCell* cell = &v.cell(v.cursorRow, v.cursorColumn);
        for (const char ch : run) *cell++ = pc::TextCell{static_cast<uint8_t>(ch), attr};
    }
    v.cursorColumn += static_cast<int>(run.size());
}

// Moves rows 2 to 24 up by one row (8 pixel rows in the graphics mode) and blanks row 24.
void scrollUp() {
    auto& v = pc::machine().video;
    if (v.graphics()) {
        constexpr size_t rowBytes = 8 * 40;
        for (auto& plane : v.planes)
            std::memmove(plane.data(), plane.data() + rowBytes, rowBytes * (ScrollRows - 1));
    } else {
        for (int row = 1; row < ScrollRows; ++row)
            for (int c = 1; c <= v.columns; ++c) v.cell(row, c) = v.cell(row + 1, c);
    }
    display_detail::blankRow(ScrollRows);
}

}  // namespace

namespace display_detail {

void lineEnd() {
    auto& v = pc::machine().video;
    v.cursorColumn = 1;
    if (v.cursorRow < ScrollRows)
        ++v.cursorRow;
    else {
        // On row 24 the area scrolls; a line end on row 25 scrolls as well and lands on row 24.
        scrollUp();
        v.cursorRow = ScrollRows;
    }
    ++v.generation;
}

void writeItem(std::string_view text) {
    auto& v = pc::machine().video;
    const auto left = static_cast<size_t>(v.columns - v.cursorColumn + 1);
    // The fit rule: an item that does not fit in the rest of the row starts on the next row,
    // unless it already starts in column 1 (then it wraps).
    if (text.size() > left && v.cursorColumn != 1) lineEnd();
    if (text.empty()) return;
    // Row by row: what fits in the rest of the row, then a line end before the next character.
    while (!text.empty()) {
        if (v.cursorColumn > v.columns) lineEnd();
        const auto room = static_cast<size_t>(v.columns - v.cursorColumn + 1);
        const std::string_view run = text.substr(0, room);
        putRun(v, run);
        text.remove_prefix(run.size());
    }
    ++v.generation;
}

std::string numberText(float value) {
    std::string text = std::signbit(value) && value != 0 ? "-" : " ";
    const float magnitude = std::fabs(value);
    char digits[64];
    if (magnitude < 1e7f && magnitude == std::floor(magnitude))
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(magnitude));
    else
        std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(magnitude));
    // Like the PC's own number printing: no leading zero before the point (".5", not "0.5").
    std::string body = digits;
    if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
    return text + body + " ";
}

}  // namespace display_detail

void printText(std::string_view text, bool endLine) {
    stepBoundary();
    display_detail::writeItem(text);
    if (endLine) display_detail::lineEnd();
}

void printNumber(float value, bool endLine) {
    stepBoundary();
    display_detail::writeItem(display_detail::numberText(value));
    if (endLine) display_detail::lineEnd();
}

namespace {

void printCentered(int width, int row, std::string_view text) {
    const float length = static_cast<float>(text.size());
    const float centre = (static_cast<float>(width) - length) / 2.0f + 0.5f;
    // nearbyint rounds ties to the even neighbour, as the game's own rounding does.
    const float rounded = std::nearbyint(centre);
    // A text as long as the row or longer would start at column 0 or before: it starts at 1.
    const int column = rounded < 1.0f ? 1 : static_cast<int>(rounded);
    // A row outside the screen prints nothing rather than at some other place.
    if (!display_detail::moveCursor(row, column)) return;
    display_detail::writeItem(text);
}

}  // namespace

void printCentered40(int row, std::string_view text) {
    stepBoundary();
    printCentered(40, row, text);
}

void printCentered80(int row, std::string_view text) {
    stepBoundary();
    printCentered(80, row, text);
}
