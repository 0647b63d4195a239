// Printing texts and numbers at the cursor: the fit rule, wrapping, line ends and scrolling.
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

// Writes one character into the cell under the cursor. In the graphics mode all 64 pixels of the
// cell change: glyph pixels take the foreground colour, the others colour 0.
void putCharacter(uint8_t code) {
    auto& v = pc::machine().video;
    if (v.graphics()) {
        const int colour = v.foreground;
        const auto first = static_cast<size_t>((v.cursorRow - 1) * 8 * 40 + (v.cursorColumn - 1));
        const uint8_t* glyph = pc::Font8x8[code];
        for (size_t p = 0; p < 4; ++p) {
            uint8_t* plane = v.planes[p].data() + first;
            const uint8_t mask = (colour >> p) & 1 ? 0xFF : 0x00;
            for (size_t line = 0; line < 8; ++line) plane[line * 40] = glyph[line] & mask;
        }
    } else {
        v.cell(v.cursorRow, v.cursorColumn) = pc::TextCell{code, display_detail::currentAttribute()};
    }
    ++v.cursorColumn;
    ++v.generation;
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
    for (const char ch : text) {
        if (v.cursorColumn > v.columns) lineEnd();
        putCharacter(static_cast<uint8_t>(ch));
    }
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
