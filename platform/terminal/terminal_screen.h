// The emulated screen as 80x25 terminal columns: characters where a cell reads back as one, block
// elements where it holds pixels, and the bytes that bring a terminal from one frame to the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/palette.h"
#include "platform/pc/pointer_map.h"

namespace pc {

inline constexpr int TerminalColumns = 80;
inline constexpr int TerminalRows = 25;
// The fewest rows a terminal may have: most open at 80x24, and tmux's status line takes the 25th
// row of an 80x25 window. There one row of the 25 gives way (rowGivingWay).
inline constexpr int LeastTerminalRows = 24;

// One terminal column: its text (UTF-8 of one character) and its colours as PC colour numbers
// 0-15, colour 0 of the graphics mode already replaced by the ground shade.
struct TerminalCell {
    std::string text = " ";
    uint8_t fg = 7;
    uint8_t bg = 0;
    bool blink = false;
    bool picture = false;   // a block element of a picture, not a character: its colours stay as they are
    bool operator==(const TerminalCell&) const = default;
};

// What the second terminal column of a graphics-mode character shows, so that frames stay closed:
// ─ after glyphs whose right edge has a single horizontal line, ═ after a double one, the glyph
// itself for the full and half blocks and the shades, otherwise a space.
char32_t secondColumnOf(uint8_t code);

// The 4x8 pixels at (x, y) (x a multiple of 4, y of 8) as one block-element column: the quadrant
// pattern and the two colours that match the most pixels.
TerminalCell blockCell(const Video& video, int x, int y);

// The whole screen, row-major, 80 columns by 25 rows: graphics and 40-column text cells take two
// columns each, 80-column text maps one to one.
std::vector<TerminalCell> terminalCells(const Video& video);

// The place of the game's 80x25 area (row 1 to 25, column 1 to 80) shown at a terminal column and
// row (1-based) of a terminal of that size, the row leftOut of a terminal of 24 rows left out;
// nothing outside the area, nor in a terminal smaller than 80x24.
std::optional<Cell> areaAtTerminalPosition(int column, int row, int terminalColumns, int terminalRows,
                                           int leftOut = 0);

// The text cell shown at a terminal column and row (1-based) of a terminal of that size, whose
// middle 80x25 the game fills (80x24 in a terminal of 24 rows, without the row leftOut): graphics
// and 40-column cells are two columns wide, 80-column text one. Nothing outside that area, nor in
// a terminal smaller than 80x24 (the game is not shown).
std::optional<Cell> cellAtTerminalPosition(const Video& video, int column, int row, int terminalColumns,
                                           int terminalRows, int leftOut = 0);

// In a terminal of 24 rows, the row of the 25 (1-based) that is not shown: the lowest that holds
// nothing (every column blank on one ground; on the table that is row 24, between the status line
// and the copyright line, unless the hand's thirteenth card is there), else row 25.
int rowGivingWay(const std::vector<TerminalCell>& cells);

// The 16 colours of the terminal's own palette (which many themes change, some so that yellow on
// grey nearly vanishes), the fixed 256-colour palette, or 24-bit colour.
enum class ColourDepth { Ansi16, Ansi256, TrueColour };

// The colours a terminal takes, from its COLORTERM and TERM (either may be null): 24-bit when
// COLORTERM is truecolor or 24bit; the 256-colour palette when TERM names a 256-colour terminal
// (xterm-256color, tmux-256color, screen-256color, ...); else the 16.
ColourDepth colourDepthOf(const char* colorTerm, const char* term);

// In a terminal of 16 colours, the ANSI colour (0-7, bright 8-15) that a character in PC colour fg
// takes on PC colour bg. The terminal's own 16 are dim and light where the PC's are not (yellow on
// the table's light grey all but vanishes with xterm's), so a pair whose contrast, with xterm's
// default palette, is under 3:1 takes the foreground nearest to the PC's colour that reaches it.
// The background stays, so a ground stays one colour; fg equal to bg (a text written in the ground
// colour, out of view on purpose) stays out of view.
int ansi16Foreground(int fg, int bg);
// The ANSI colour (0-7, bright 8-15) of a PC colour, as the 16-colour terminal shows it.
int ansi16Of(int colour);
// The contrast ratio, as the web's accessibility guidelines define it (1 to 21), of two ANSI colours
// in xterm's default palette.
double ansi16Contrast(int a, int b);

// The entry of the 256-colour palette nearest to a PC colour (0-15), from its fixed part (the
// 6x6x6 cube and the grey ramp, entries 16 to 255), never from the 16 the terminal may redefine.
int nearest256(int colour);

// The lines of text, broken between words, that fit in width columns (a word longer than the width
// is cut); for the request to make a terminal larger, which must be read at any width.
std::vector<std::string> wrapWords(const std::string& text, int width);

// The SGR parameters that select a cell's colours and blink. In high contrast a character's colour
// is the one nearest to its high-contrast colour (platform/pc/palette.h) that stands out from the
// background by 4.5:1 or more, in the colours the terminal has: xterm's default 16, the fixed part
// of the 256-colour palette, or 24-bit colour exactly; a picture's block cell takes the nearest to
// each of its two colours as they show on the screen's ground (screenGround: the graphics mode's
// ground shade; -1 in the text mode, where each cell's background is its ground).
std::string sgrOf(const TerminalCell& cell, ColourDepth depth, Contrast contrast = Contrast::Original,
                  int screenGround = -1);

// The bytes that change a terminal showing `shown` (empty: unknown, draw everything) into `next`,
// with the 80x25 area's upper left corner at terminal row top, column left (1-based). Only changed
// cells are written; cursor moves and colour changes are emitted only where needed. Autowrap is
// expected to be off. With leftOut (1-25), that row is not shown and the rows below it move up one;
// shown must then have been painted without the same row.
// In high contrast the colours are sgrOf's with the screen's ground given; a change of that ground
// changes the colours of picture cells that stay the same, so shown must then be empty.
std::string paintDifference(const std::vector<TerminalCell>& shown, const std::vector<TerminalCell>& next, int top,
                            int left, ColourDepth depth, int leftOut = 0, Contrast contrast = Contrast::Original,
                            int screenGround = -1);

}  // namespace pc
