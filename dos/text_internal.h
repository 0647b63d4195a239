// Pieces of the text screen shared by its services; none of them is a step boundary of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos_detail {

// The cell attribute of the current colours in the text mode (blink, background, foreground).
uint8_t currentAttribute();
// Blanks one text row: colour 0 in the graphics mode, spaces in the current colours otherwise.
void blankRow(int row);
// Clears all 25 rows without touching the cursor; the pointer map is emptied with them.
void blankAllRows();
// Moves the cursor when row and column lie within the screen's limits; false when ignored.
bool moveCursor(int row, int column);
// Writes text at the cursor with the fit rule and wrapping.
void writeItem(std::string_view text);
// Moves the cursor to column 1 of the next row, scrolling rows 1 to 24 when needed.
void lineEnd();
// The printed form of a number: sign position, digits, one trailing space.
std::string numberText(float value);

}  // namespace dos_detail
